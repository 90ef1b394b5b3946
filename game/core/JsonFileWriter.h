#pragma once
// Records to JSON text and files. Types that convert to an ordered document keep their member
// order; others go through the plain document. Failures are logged as errors and answer false.

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

template <class T>
concept OrderedJsonWritable = requires(nlohmann::ordered_json& j, const T& value) {
    j = value;
};

class JsonFileWriter {
public:
    // The object's compact JSON text; none (and false) on a failure, such as text that is not UTF-8.
    template <class T>
    static bool WriteToString(const T& object, std::optional<std::string>& text) {
        try {
            if constexpr (OrderedJsonWritable<T>) {
                nlohmann::ordered_json doc = object;
                text = doc.dump();
            } else {
                nlohmann::json doc = object;
                text = doc.dump();
            }
            return true;
        } catch (const std::exception& e) {
            text.reset();
            LogFailure("WriteToString", e.what());
            return false;
        }
    }

    // Creates the file's folder when missing and replaces the file with the object's JSON text.
    template <class T>
    static bool WriteToFile(const T& object, const std::filesystem::path& fileName) {
        std::optional<std::string> text;
        if (!WriteToString(object, text)) return false;
        return WriteText(fileName, *text);
    }

private:
    static bool WriteText(const std::filesystem::path& fileName, const std::string& text);
    static void LogFailure(std::string_view operation, std::string_view what);
};

} // namespace game
