/*
 * Keeps preferences as four typed key and value lists in memory, backed by one JSON file in the
 * runtime's data directory. Reads and changes go through Content(), which loads the file on first
 * use; a change then calls Changed(), which rewrites the whole file when autosave is on. Every
 * write passes through WriteText, which scrambles the text if a codeword is set and refuses once a
 * bad file could not be moved away. Initialize has to come before any other access when the file
 * is scrambled, because the first load needs the codeword.
 */
#include "game/core/PrefsManager.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace game {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

struct PrefsManager::State {
    bool scramble = false;
    std::optional<std::string> codeword;
    bool autoSave = true;
    // Empty until Content() loads the file; resetting it makes the next access read the file
    // again.
    std::optional<PrefsModel> latest;
    // The file on disk could not be read nor set aside: it is left alone and nothing is saved.
    bool refuseSave = false;
};

namespace {

PrefsManager::State& S() {
    return engine::Runtime::Current().Singleton<PrefsManager::State>();
}

fs::path FilePath() {
    return engine::Runtime::Current().dataDir() / PrefsManager::SaveFileName;
}

template <class T>
void ItemsToJson(ordered_json& out, const std::vector<PrefsModel::Item<T>>& items) {
    // Made an array first, so that an empty list is written as [] and not null.
    out = ordered_json::array();
    for (auto& i : items)
        out.push_back({{"Key", i.Key}, {"Value", i.Value}});
}

// Strict about types: a number under StringData is not turned into text but throws, and through
// FromJson that rejects the whole file.
template <class T>
T ItemValue(const ordered_json& v, const char* name) {
    std::optional<T> out;
    if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) out = v.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) out = v.get<bool>();
    } else {
        out = engine::JsonNumber<T>(v);
    }
    if (!out) throw std::runtime_error(std::string("a value in ") + name + " has the wrong type or range");
    return *out;
}

template <class T>
std::vector<PrefsModel::Item<T>> ItemsFromJson(const ordered_json& doc, const char* name) {
    std::vector<PrefsModel::Item<T>> out;
    auto it = doc.find(name);
    // An absent or null member is an empty list, so a file without one of the four lists still
    // loads.
    if (it == doc.end() || it->is_null()) return out;
    if (!it->is_array()) throw std::runtime_error(std::string(name) + " is not an array");
    for (auto& e : *it) {
        // find on a value that is not an object gives end(), so both lookups may come before the
        // is_object test. The order of the tests below keeps key from being dereferenced at end().
        auto key = e.find("Key");
        auto value = e.find("Value");
        if (!e.is_object() || key == e.end() || !key->is_string() || value == e.end())
            throw std::runtime_error(std::string("an entry of ") + name + " is not a key and a value");
        out.push_back({key->get<std::string>(), ItemValue<T>(*value, name)});
    }
    return out;
}

// Serves both directions: the XOR in Scramble undoes itself, so Content() decodes with the same
// call that WriteText encodes with.
std::string Encode(const std::string& text) {
    auto& s = S();
    return s.scramble && s.codeword ? PrefsManager::Scramble(text, *s.codeword) : text;
}

bool WriteText(const std::string& text) {
    // Nothing in this file clears the flag again, so once set it blocks every save for as long as
    // this state lives.
    if (S().refuseSave) {
        engine::LogError(std::string(PrefsManager::SaveFileName) +
                         " not saved: the file there could not be set aside and is kept as it is");
        return false;
    }
    return engine::WriteFileAtomic(FilePath(), Encode(text));
}

// Loads the file once. One that cannot be read or is damaged is set aside before a new one is
// written in its place; one that cannot be set aside is never written over.
PrefsModel& Content() {
    auto& s = S();
    if (s.latest) return *s.latest;
    fs::path file = FilePath();
    engine::FileText read = engine::ReadFileText(file, engine::PlayerPrefs::kMaxFileBytes);
    // An empty model is in place before anything can fail, so each path below returns a usable
    // one.
    s.latest = PrefsModel{};
    if (read.missing) {
        // A missing file is created at once, whatever the autosave setting.
        WriteText(s.latest->ToJson());
        return *s.latest;
    }
    std::string why = read.error;
    if (read.text) {
        try {
            // If parsing throws, the assignment never happens and latest stays the empty model.
            s.latest = PrefsModel::FromJson(Encode(*read.text));
            return *s.latest;
        } catch (const std::exception& e) {
            why = e.what();
        }
    }
    engine::LogError("SAVE FILE IN WRONG FORMAT, CREATING NEW SAVE FILE : " + why);
    if (engine::SetFileAside(file, "save file", why))
        WriteText(s.latest->ToJson());
    else
        s.refuseSave = true;
    return *s.latest;
}

// With autosave off, changes stay in memory until ManualySave or another direct write.
void Changed() {
    if (S().autoSave) WriteText(Content().ToJson());
}

// Replaces in place, so an existing key keeps its position and setting it again adds no second
// entry. If a loaded file holds a key twice, the first entry is the one updated here and found by
// FindItem, while EraseItem removes both.
template <class T>
void SetItem(std::vector<PrefsModel::Item<T>>& items, const std::string& key, T value) {
    for (auto& i : items)
        if (i.Key == key) {
            i.Value = std::move(value);
            return;
        }
    items.push_back({key, std::move(value)});
}

template <class T>
const T* FindItem(const std::vector<PrefsModel::Item<T>>& items, const std::string& key) {
    for (auto& i : items)
        if (i.Key == key) return &i.Value;
    return nullptr;
}

template <class T>
bool EraseItem(std::vector<PrefsModel::Item<T>>& items, const std::string& key) {
    auto n = items.size();
    std::erase_if(items, [&](auto& i) { return i.Key == key; });
    return items.size() != n;
}

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, ','))
        out.push_back(part);
    // getline yields nothing after a final comma, so the last empty part is added by hand: "a,b,"
    // gives "a", "b" and "".
    if (!s.empty() && s.back() == ',') out.emplace_back();
    return out;
}

template <class T>
std::string Join(const std::vector<T>& values) {
    std::ostringstream out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out << ',';
        // Text matches what GetBoolArray looks for.
        if constexpr (std::is_same_v<T, bool>) {
            out << (values[i] ? "True" : "False");
        } else if constexpr (std::is_same_v<T, float>) {
            // The stream's default of six digits would lose precision: 16777216 would come out as
            // 1.67772e+07, while to_chars writes 16777216.
            char buf[32];
            auto r =
                std::to_chars(buf, buf + sizeof buf, values[i]); // shortest text that reads back the same
            out << std::string_view(buf, static_cast<size_t>(r.ptr - buf));
        } else
            out << values[i];
    }
    return out.str();
}

} // namespace

std::string PrefsModel::ToJson() const {
    ordered_json doc;
    ItemsToJson(doc["StringData"], StringData);
    ItemsToJson(doc["IntData"], IntData);
    ItemsToJson(doc["FloatData"], FloatData);
    ItemsToJson(doc["BoolData"], BoolData);
    // These cannot overwrite the four lists, because FromJson leaves those names out of others.
    for (auto& [name, value] : others.items())
        doc[name] = value;
    // dump throws on strings that are not valid UTF-8.
    return doc.dump();
}

// Throws on any malformed part instead of returning a partial model; Content() catches that and
// sets the file aside.
PrefsModel PrefsModel::FromJson(const std::string& text) {
    auto doc = engine::ParseJsonText<ordered_json>(text);
    if (!doc.is_object()) throw std::runtime_error("the save file is not an object");
    PrefsModel m;
    for (auto& [name, value] : doc.items())
        if (name != "StringData" && name != "IntData" && name != "FloatData" && name != "BoolData") {
            // A member we do not know (a damaged name, or a later version's) is written back as it is.
            engine::LogWarning(std::string(PrefsManager::SaveFileName) + ": unknown member \"" + name +
                               "\" kept as it is");
            m.others[name] = value;
        }
    m.StringData = ItemsFromJson<std::string>(doc, "StringData");
    m.IntData = ItemsFromJson<int>(doc, "IntData");
    m.FloatData = ItemsFromJson<float>(doc, "FloatData");
    m.BoolData = ItemsFromJson<bool>(doc, "BoolData");
    return m;
}

std::string PrefsManager::Scramble(const std::string& text, const std::string& codeword) {
    // Also keeps the modulo below from dividing by zero.
    if (codeword.empty()) return text;
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ codeword[i % codeword.size()]);
    return out;
}

// A codeword without a value turns scrambling off.
void PrefsManager::Initialize(bool autoSave, std::optional<std::string> codeword) {
    auto& s = S();
    s.autoSave = autoSave;
    s.scramble = codeword.has_value();
    s.codeword = std::move(codeword);
    // Comes last, since loading decodes with these settings and may write a new file. If the
    // content is already loaded this does nothing, and the settings apply from the next save.
    Content();
}

bool PrefsManager::AutoSaveData() {
    return S().autoSave;
}
bool PrefsManager::ScrambleSaveData() {
    return S().scramble;
}

void PrefsManager::SetString(const std::string& key, const std::string& value) {
    SetItem(Content().StringData, key, value);
    Changed();
}
void PrefsManager::SetInt(const std::string& key, int value) {
    SetItem(Content().IntData, key, value);
    Changed();
}
void PrefsManager::SetFloat(const std::string& key, float value) {
    SetItem(Content().FloatData, key, value);
    Changed();
}
void PrefsManager::SetBool(const std::string& key, bool value) {
    SetItem(Content().BoolData, key, value);
    Changed();
}

// The optional fallback lets a caller tell an absent key from a stored empty string.
std::optional<std::string> PrefsManager::GetString(const std::string& key,
                                                   std::optional<std::string> fallback) {
    if (auto* v = FindItem(Content().StringData, key)) return *v;
    return fallback;
}
// A string literal as fallback picks this overload; a null one counts as "".
std::string PrefsManager::GetString(const std::string& key, const char* fallback) {
    if (auto* v = FindItem(Content().StringData, key)) return *v;
    return fallback ? fallback : "";
}
int PrefsManager::GetInt(const std::string& key, int fallback) {
    auto* v = FindItem(Content().IntData, key);
    return v ? *v : fallback;
}
float PrefsManager::GetFloat(const std::string& key, float fallback) {
    auto* v = FindItem(Content().FloatData, key);
    return v ? *v : fallback;
}
bool PrefsManager::GetBool(const std::string& key, bool fallback) {
    auto* v = FindItem(Content().BoolData, key);
    return v ? *v : fallback;
}

// Arrays share StringData with plain strings: SetIntArray("k", {1, 2}) stores "1,2", which
// GetString("k") returns and DeleteString("k") removes.
void PrefsManager::SetStringArray(const std::string& key, const std::vector<std::string>& v) {
    SetString(key, Join(v));
}
void PrefsManager::SetIntArray(const std::string& key, const std::vector<int>& v) {
    SetString(key, Join(v));
}
void PrefsManager::SetFloatArray(const std::string& key, const std::vector<float>& v) {
    SetString(key, Join(v));
}
void PrefsManager::SetBoolArray(const std::string& key, const std::vector<bool>& v) {
    SetString(key, Join(v));
}

// An absent key and a stored empty string both give an empty array.
std::vector<std::string> PrefsManager::GetStringArray(const std::string& key) {
    std::string s = GetString(key, "");
    return s.empty() ? std::vector<std::string>{} : Split(s);
}
std::vector<int> PrefsManager::GetIntArray(const std::string& key) {
    std::vector<int> out;
    for (auto& s : GetStringArray(key))
        out.push_back(std::atoi(s.c_str()));
    return out;
}
std::vector<float> PrefsManager::GetFloatArray(const std::string& key) {
    std::vector<float> out;
    for (auto& s : GetStringArray(key))
        out.push_back(std::strtof(s.c_str(), nullptr));
    return out;
}
std::vector<bool> PrefsManager::GetBoolArray(const std::string& key) {
    std::vector<bool> out;
    for (auto& s : GetStringArray(key))
        out.push_back(s == "True" || s == "true" || s == "1");
    return out;
}

bool PrefsManager::HasKeyForString(const std::string& key) {
    return FindItem(Content().StringData, key);
}
bool PrefsManager::HasKeyForInt(const std::string& key) {
    return FindItem(Content().IntData, key);
}
bool PrefsManager::HasKeyForFloat(const std::string& key) {
    return FindItem(Content().FloatData, key);
}
bool PrefsManager::HasKeyForBool(const std::string& key) {
    return FindItem(Content().BoolData, key);
}
// The four lists are independent, so one key can hold an int and a string at the same time; a hit
// in one is enough.
bool PrefsManager::HasKey(const std::string& key) {
    return HasKeyForString(key) || HasKeyForInt(key) || HasKeyForFloat(key) || HasKeyForBool(key);
}

// Clears the key from all four lists before the single save, so an autosave writes the file once
// and not four times.
void PrefsManager::DeleteKey(const std::string& key) {
    auto& c = Content();
    EraseItem(c.StringData, key);
    EraseItem(c.IntData, key);
    EraseItem(c.FloatData, key);
    EraseItem(c.BoolData, key);
    Changed();
}
void PrefsManager::DeleteString(const std::string& key) {
    EraseItem(Content().StringData, key);
    Changed();
}
void PrefsManager::DeleteInt(const std::string& key) {
    EraseItem(Content().IntData, key);
    Changed();
}
void PrefsManager::DeleteFloat(const std::string& key) {
    EraseItem(Content().FloatData, key);
    Changed();
}
void PrefsManager::DeleteBool(const std::string& key) {
    EraseItem(Content().BoolData, key);
    Changed();
}

void PrefsManager::DeleteAll() {
    // Loads first, so that a damaged file is set aside, or saving refused, before the empty model
    // is written.
    Content();
    S().latest = PrefsModel{};
    // Written even with autosave off.
    WriteText(S().latest->ToJson());
}

void PrefsManager::ManualySave() {
    WriteText(Content().ToJson());
}

// Takes unscrambled JSON, as WriteText does the encoding. The text is not checked here; the next
// access parses it.
void PrefsManager::OverwriteLocalSaveFile(const std::string& text) {
    WriteText(text);
    // Drops the loaded model, along with any unsaved changes, so that the next access reads the
    // new file.
    S().latest.reset();
}

std::string PrefsManager::GetSaveFileAsJson() {
    // Loading first creates a missing file. The result comes from disk, so changes not yet saved
    // are not in it, and a failed read gives "".
    Content();
    return engine::ReadFile(FilePath(), engine::PlayerPrefs::kMaxFileBytes).value_or("");
}

// Does not load anything itself, but any earlier access, Initialize included, will have tried to
// create a missing file.
bool PrefsManager::DoesSaveFileExist() {
    return fs::exists(FilePath());
}

} // namespace game
