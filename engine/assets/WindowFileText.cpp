/*
 * Lays out a JSON tree as text that people can read and compare. Block decides for each value
 * whether it goes on one line or is split, and calls itself for the members of a split one. Inline
 * writes a whole value without breaks, and both leave keys and plain values to Scalar.
 */
#include "engine/assets/PrefabAsset.h"

#include <cmath>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Lines stay readable in a side-by-side diff.
constexpr size_t kLineWidth = 100;

void Scalar(const Json& j, std::string& out) {
    if (j.is_number_float()) {
        // Below 1e15 a double holds whole numbers exactly and the cast to long long cannot
        // overflow; 2.5 falls through to dump.
        double d = j.get<double>();
        // 1 rather than 1.0: the readers take either for a float.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
            out += std::to_string(static_cast<long long>(d));
            return;
        }
    }
    // Strict handling throws on text that is not valid UTF-8.
    out += j.dump(-1, ' ', false, Json::error_handler_t::strict);
}

// On one line, with a space after each comma and colon.
void Inline(const Json& j, std::string& out) {
    if (j.is_object()) {
        out += '{';
        bool first = true;
        for (auto& [key, value] : j.items()) {
            if (!first) out += ", ";
            first = false;
            Scalar(Json(key), out);
            out += ": ";
            Inline(value, out);
        }
        out += '}';
    } else if (j.is_array()) {
        out += '[';
        for (size_t i = 0; i < j.size(); ++i) {
            if (i) out += ", ";
            Inline(j[i], out);
        }
        out += ']';
    } else {
        Scalar(j, out);
    }
}

bool IsNumberArray(const Json& j) {
    if (!j.is_array()) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    return true;
}

// `column` is where the value starts, after padding and key. Under "rect" at the top level that is
// 2 + 6 + 2 = 10, so up to 90 characters stay on the line.
void Block(const Json& j, size_t indent, size_t column, std::string& out) {
    if (!j.is_structured() || j.empty() || IsNumberArray(j)) {
        Inline(j, out);
        return;
    }
    std::string line;
    Inline(j, line);
    if (column + line.size() <= kLineWidth) {
        out += line;
        return;
    }
    const std::string pad(indent + 2, ' ');
    out += j.is_object() ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += pad;
        size_t start = out.size();
        if (j.is_object()) {
            Scalar(Json(it.key()), out);
            out += ": ";
        }
        Block(*it, indent + 2, pad.size() + (out.size() - start), out);
        if (i + 1 < j.size()) out += ',';
        out += '\n';
    }
    out += std::string(indent, ' ');
    out += j.is_object() ? '}' : ']';
}

} // namespace

std::string WindowFileText(const Json& tree) {
    std::string out;
    Block(tree, 0, 0, out);
    out += '\n';
    return out;
}

} // namespace engine
