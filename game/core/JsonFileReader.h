#pragma once
// Records from JSON text and files. Types read from an ordered document see members in document
// order; others go through the plain document. The record is changed only when the whole read
// succeeds; failures are logged as errors and answer false.

#include "engine/JsonText.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

template <class T>
concept OrderedJsonReadable = requires(const nlohmann::ordered_json& j, T& value) {
    j.get_to(value);
};

class JsonFileReader {
public:
    // False for the empty text, and (logged) for text that is not JSON of a T.
    template <class T>
    static bool ReadFromString(T& data, std::string_view text) {
        if (text.empty()) return false;
        try {
            T value{};
            if constexpr (OrderedJsonReadable<T>)
                engine::ParseJsonText<nlohmann::ordered_json>(text).get_to(value);
            else
                engine::ParseJsonText<nlohmann::json>(text).get_to(value);
            data = std::move(value);
            return true;
        } catch (const std::exception& e) {
            LogFailure("ReadFromString", e.what());
            return false;
        }
    }

    // False, without a log, for no file name or no such file; other failures are logged.
    template <class T>
    static bool ReadFromFile(T& data, const std::filesystem::path& fileName) {
        std::optional<std::string> text = ReadText(fileName);
        return text && ReadFromString(data, *text);
    }

private:
    static std::optional<std::string> ReadText(const std::filesystem::path& fileName);
    static void LogFailure(std::string_view operation, std::string_view what);
};

} // namespace game
