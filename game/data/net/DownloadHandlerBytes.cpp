#include "game/data/net/DownloadHandlerBytes.h"

#include <algorithm>
#include <limits>

namespace game {

bool DownloadHandlerBytes::ReceiveData(std::string_view chunk) {
    ms_.append(chunk);
    return true;
}

void DownloadHandlerBytes::ReceiveContentLengthHeader(uint64_t length) {
    if (length == 0) return;
    // A reply this client reads is small; a header beyond int range only caps the share.
    totalBytes = static_cast<int>(std::min<uint64_t>(length, std::numeric_limits<int>::max()));
    ms_.reserve(std::min<size_t>(static_cast<size_t>(totalBytes), DefaultTotalBytes));
}

float DownloadHandlerBytes::GetProgress() const {
    if (totalBytes == 0) return 0;
    return std::clamp(static_cast<float>(static_cast<double>(ms_.size()) / totalBytes), 0.0f, 1.0f);
}

} // namespace game
