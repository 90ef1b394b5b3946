#pragma once
// Appends each record as one line of JSON to a file, flushed at once, so a crash loses nothing
// already tracked.

#include "host/AnalyticsSink.h"

#include <filesystem>
#include <fstream>

namespace host {

class JsonLinesSink final : public AnalyticsSink {
public:
    explicit JsonLinesSink(std::filesystem::path file);
    void Write(const nlohmann::ordered_json& record) override;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::ofstream out_;
    bool reported_ = false;
};

} // namespace host
