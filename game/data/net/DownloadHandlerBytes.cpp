/*
 * Collects a reply body up to a byte limit and reports progress; once the limit is passed, the
 * refusal is permanent.
 */
#include "game/data/net/DownloadHandlerBytes.h"

#include <algorithm>
#include <limits>

namespace game {

bool DownloadHandlerBytes::ReceiveData(std::string_view chunk) {
    // Subtracting avoids overflow in a sum: with a limit of 100 and 90 held, a chunk of 11 exceeds
    // the remaining 10.
    if (tooLarge_ || chunk.size() > maxBytes_ - std::min(ms_.size(), maxBytes_)) {
        tooLarge_ = true;
        return false;
    }
    ms_.append(chunk);
    return true;
}

void DownloadHandlerBytes::ReceiveContentLengthHeader(uint64_t length) {
    // An unknown length keeps the default total for progress.
    if (length == 0) return;
    if (length > maxBytes_) {
        tooLarge_ = true; // the first chunk stops it
        return;
    }
    totalBytes = static_cast<int>(std::min<uint64_t>(length, std::numeric_limits<int>::max()));
    ms_.reserve(static_cast<size_t>(totalBytes));
}

float DownloadHandlerBytes::GetProgress() const {
    if (totalBytes == 0) return 0;
    return std::clamp(static_cast<float>(static_cast<double>(ms_.size()) / totalBytes), 0.0f, 1.0f);
}

std::string DownloadHandlerBytes::StopReason() const {
    return tooLarge_ ? "the reply is larger than " + std::to_string(maxBytes_) + " bytes" : std::string();
}

} // namespace game
