#pragma once
// The one error type of the data tools: a message fit to print as it is.

#include <stdexcept>

namespace tools {

struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace tools
