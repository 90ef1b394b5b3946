#pragma once
// Where an analytics stand-in puts its records: one JSON object per record.

#include <nlohmann/json.hpp>

namespace host {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const nlohmann::ordered_json& record) = 0;
};

} // namespace host
