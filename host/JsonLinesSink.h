#pragma once
// Appends each record as one line of JSON to a file, flushed at once, so a crash loses nothing
// already tracked. A file grown past its bound is rolled over to "<file>.1" (the one before that
// is dropped), so that the events of years of play do not fill the disk.

#include "host/AnalyticsSink.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace host {

class JsonLinesSink final : public AnalyticsSink {
public:
    static constexpr uint64_t kMaxFileBytes = 2u << 20;
    explicit JsonLinesSink(std::filesystem::path file, uint64_t maxBytes = kMaxFileBytes);
    void Write(const nlohmann::ordered_json& record) override;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::ofstream out_;
    uint64_t maxBytes_ = kMaxFileBytes;
    uint64_t bytes_ = 0;
    bool reported_ = false;
};

} // namespace host
