#include "game/data/player/SavedText.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace game::SavedText {

std::string SetAsideDamaged(const std::string& key, const std::string& text, std::string_view reason) {
    using engine::PlayerPrefs;
    std::string aside = key + ".damaged";
    for (int n = 2; PlayerPrefs::HasKey(aside) && PlayerPrefs::GetString(aside) != text; ++n)
        aside = key + ".damaged." + std::to_string(n);
    PlayerPrefs::SetString(aside, text);
    PlayerPrefs::Save();
    engine::LogError("saved \"" + key + "\" cannot be read (" + std::string(reason) + "); kept aside as \"" +
                     aside + "\", using defaults");
    return aside;
}

std::optional<Json> Read(const std::string& key, const std::string& fallback) {
    std::string text = engine::PlayerPrefs::GetString(key, fallback);
    std::string error;
    auto j = ParseJson(text, &error);
    if (!j) SetAsideDamaged(key, text, error);
    return j;
}

} // namespace game::SavedText
