#pragma once
// A typed preference store of its own, kept as one JSON file ("prefsData.txt") in the data
// folder, with optional scrambling of the file text.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

struct PrefsModel {
    template <class T>
    struct Item {
        std::string Key;
        T Value;
    };
    std::vector<Item<std::string>> StringData;
    std::vector<Item<int>> IntData;
    std::vector<Item<float>> FloatData;
    std::vector<Item<bool>> BoolData;
    // Members of the file this model does not know, written back unchanged.
    nlohmann::ordered_json others = nlohmann::ordered_json::object();

    std::string ToJson() const;
    // Throws on a text that is not a model.
    static PrefsModel FromJson(const std::string& text);
};

class PrefsManager {
public:
    static constexpr const char* SaveFileName = "prefsData.txt";
    static constexpr const char* String_Empty = "";

    static void Initialize(bool autoSave, std::optional<std::string> codeword);

    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetBool(const std::string& key, bool value);
    // The default of none yields none.
    static std::optional<std::string> GetString(const std::string& key, std::optional<std::string> fallback);
    static std::string GetString(const std::string& key, const char* fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static bool GetBool(const std::string& key, bool fallback = false);

    static void SetStringArray(const std::string& key, const std::vector<std::string>& values);
    static void SetIntArray(const std::string& key, const std::vector<int>& values);
    static void SetFloatArray(const std::string& key, const std::vector<float>& values);
    static void SetBoolArray(const std::string& key, const std::vector<bool>& values);
    static std::vector<std::string> GetStringArray(const std::string& key);
    static std::vector<int> GetIntArray(const std::string& key);
    static std::vector<float> GetFloatArray(const std::string& key);
    static std::vector<bool> GetBoolArray(const std::string& key);

    static bool HasKey(const std::string& key);
    static bool HasKeyForString(const std::string& key);
    static bool HasKeyForInt(const std::string& key);
    static bool HasKeyForFloat(const std::string& key);
    static bool HasKeyForBool(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteString(const std::string& key);
    static void DeleteInt(const std::string& key);
    static void DeleteFloat(const std::string& key);
    static void DeleteBool(const std::string& key);
    static void DeleteAll();
    static void ManualySave();
    static void OverwriteLocalSaveFile(const std::string& text);
    static std::string GetSaveFileAsJson();
    static bool DoesSaveFileExist();

    static bool AutoSaveData();
    static bool ScrambleSaveData();
    // The same operation scrambles and restores.
    static std::string Scramble(const std::string& text, const std::string& codeword);

    struct State;
};

// Key names of the device's key-value store.
namespace LocalStorage {
inline constexpr const char* ChallengeNoEnergyTip = "ChallengeNoEnergyTip";
inline constexpr const char* WatchHintVideo = "WatchHintVideo";
inline constexpr const char* NullValue = "null";
} // namespace LocalStorage

} // namespace game
