/*
 * Reads JSON texts from the preference store and rescues the ones that cannot be used. Read parses
 * and, on failure, hands the raw text to SetAsideDamaged, which copies it to a spare key and calls
 * Flush; callers that find the wrong shape in a parsed text call SetAsideDamaged themselves. The
 * original key is left as it is until its owner stores again.
 */
#include "game/data/player/SavedText.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/data/player/RuleHooks.h"

namespace game::SavedText {

namespace {
struct SaveFailureNotice {
    bool shown = false;
};
} // namespace

bool Flush() {
    if (engine::PlayerPrefs::Save()) return true;
    engine::LogError("the game cannot be saved to " + engine::PlayerPrefs::Get().file().string() +
                     "; progress of this run may be lost");
    auto& notice = engine::Runtime::Current().Singleton<SaveFailureNotice>();
    // The singleton keeps this flag for the run: each failure is logged, but the toast is tried
    // once. The flag is set before the call, so a flush from within the handler cannot repeat it.
    if (!notice.shown) {
        notice.shown = true;
        if (auto& toast = RuleHooks::Instance().showToast) toast(SaveFailedToast, 3000);
    }
    return false;
}

std::string SetAsideDamaged(const std::string& key, const std::string& text, std::string_view reason) {
    using engine::PlayerPrefs;
    std::string aside = key + ".damaged";
    // Stops at a free key or at one already holding the same text, so reading one damaged text at
    // every start does not pile up copies. If "redDot.damaged" holds another text,
    // "redDot.damaged.2" is tried next.
    for (int n = 2; PlayerPrefs::HasKey(aside) && PlayerPrefs::GetString(aside) != text; ++n)
        aside = key + ".damaged." + std::to_string(n);
    PlayerPrefs::SetString(aside, text);
    if (!Flush()) {
        // The copy is held in memory and goes out with the next save that succeeds.
        engine::LogError("saved \"" + key + "\" cannot be read (" + std::string(reason) +
                         "); its copy under \"" + aside + "\" is not on disk yet: the store cannot be saved");
        return aside;
    }
    engine::LogError("saved \"" + key + "\" cannot be read (" + std::string(reason) + "); kept aside as \"" +
                     aside + "\"");
    return aside;
}

std::optional<Json> Read(const std::string& key, const std::string& fallback) {
    std::string text = engine::PlayerPrefs::GetString(key, fallback);
    std::string error;
    auto j = ParseJson(text, &error);
    // The fallback goes through the parser too, so it must be valid JSON itself.
    if (!j) SetAsideDamaged(key, text, error);
    return j;
}

} // namespace game::SavedText
