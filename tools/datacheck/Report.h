#pragma once
// The problems one checker run found, each naming its table and record.

#include <string>
#include <string_view>
#include <vector>

namespace tools {

class Report {
public:
    void Fail(std::string_view table, std::string_view key, std::string_view message);
    void Fail(std::string_view table, std::string_view message) { Fail(table, {}, message); }

    bool Ok() const { return problems_.empty(); }
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

} // namespace tools
