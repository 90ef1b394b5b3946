#include "game/data/player/LocalSetting.h"

#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/core/JsonRecord.h"
#include "game/data/player/SavedText.h"

namespace game {

namespace {
// Loads on construction, so the singleton is read once per run.
struct LocalSettingHolder {
    LocalSetting setting;
    LocalSettingHolder() {
        std::string text = engine::PlayerPrefs::GetString(LocalSetting::SAVE_KEY, "{}");
        std::string error;
        auto j = ParseJson(text, &error);
        // A member of the wrong type stops there with the members before it kept; the text
        // is kept aside all the same.
        if (!j || !Populate(setting, *j, &error))
            SavedText::SetAsideDamaged(LocalSetting::SAVE_KEY, text, error);
    }
};
} // namespace

LocalSetting& LocalSetting::Instance() {
    return engine::Runtime::Current().Singleton<LocalSettingHolder>().setting;
}

void LocalSetting::Save() {
    engine::PlayerPrefs::SetString(SAVE_KEY, game::Serialize(*this));
    SavedText::Flush();
}

void LocalSetting::set_chall_title_idx(int v) {
    _chall_title_idx = v;
    Save();
}
void LocalSetting::set_wrongTileGuideDone(bool v) {
    _wrongTileGuideDone = v;
    Save();
}
void LocalSetting::set_idleGuideDone(bool v) {
    _idleGuideDone = v;
    Save();
}
void LocalSetting::set_lastNotifyTime(int64_t v) {
    _lastNotifyTime = v;
    Save();
}
void LocalSetting::set_lastJudgeNotifyTime(int64_t v) {
    _lastJudgeNotifyTime = v;
    Save();
}
void LocalSetting::set_fakeID(int64_t v) {
    _fakeID = v;
    Save();
}

} // namespace game
