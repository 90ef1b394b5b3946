#pragma once
// The reply body of a server call: presized from the length header, and its progress is the
// share of that length (or of 10 MiB before the header arrives). A body past `maxBytes`, or a
// length header past it, stops the transfer.

#include "engine/net/WebRequest.h"

#include <cstddef>
#include <string>

namespace game {

class DownloadHandlerBytes final : public engine::DownloadHandler {
public:
    static constexpr int DefaultTotalBytes = 10485760;

    explicit DownloadHandlerBytes(size_t maxBytes) : maxBytes_(maxBytes) {}

    int totalBytes = DefaultTotalBytes;

    const std::string& GetData() const { return ms_; }
    const std::string& GetText() const { return ms_; }
    bool TooLarge() const { return tooLarge_; }

    bool ReceiveData(std::string_view chunk) override;
    void ReceiveContentLengthHeader(uint64_t length) override;
    float GetProgress() const override;
    std::string StopReason() const override;

private:
    std::string ms_;
    size_t maxBytes_;
    bool tooLarge_ = false;
};

} // namespace game
