#include "tools/datacheck/Report.h"

namespace tools {

void Report::Fail(std::string_view table, std::string_view key, std::string_view message) {
    std::string line(table);
    if (!key.empty()) line += " [" + std::string(key) + "]";
    line += ": ";
    line += message;
    problems_.push_back(std::move(line));
}

} // namespace tools
