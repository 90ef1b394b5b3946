#pragma once
// The reply body of a server call: presized from the length header, and its progress (the
// share of that length, or of 10 MiB before the header arrives) is what moves the deadline.

#include "engine/net/WebRequest.h"

#include <string>

namespace game {

class DownloadHandlerBytes final : public engine::DownloadHandler {
public:
    static constexpr int DefaultTotalBytes = 10485760;

    int totalBytes = DefaultTotalBytes;

    const std::string& GetData() const { return ms_; }
    const std::string& GetText() const { return ms_; }

    bool ReceiveData(std::string_view chunk) override;
    void ReceiveContentLengthHeader(uint64_t length) override;
    float GetProgress() const override;

private:
    std::string ms_;
};

} // namespace game
