#pragma once
// Keeps every record in memory, for tests.

#include "host/AnalyticsSink.h"

#include <vector>

namespace host {

class RecordingSink final : public AnalyticsSink {
public:
    void Write(const nlohmann::ordered_json& record) override { records.push_back(record); }
    std::vector<nlohmann::ordered_json> records;
};

} // namespace host
