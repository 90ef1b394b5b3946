#include "game/data/account/AutoSave.h"

#include "game/app/native/NativeInterface.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/net/Requets.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/SavedText.h"
#include "game/data/player/SyncLocal.h"
#include "game/ui/dialogs/ErrorBox.h"
#include "game/ui/dialogs/Waiting.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace game {

namespace {

// Seconds either side of 1970 a device clock can sensibly show (about 3000 years); the marks are
// compared by subtraction, which stays in range within this window.
constexpr int64_t kSaneSeconds = 100'000'000'000;

// A saved time; a text that is not a whole number within the sane window counts as none (0), as
// on a first run.
int64_t SavedTime(const char* key) {
    std::string text = engine::PlayerPrefs::GetString(key, "0");
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < -kSaneSeconds || value > kSaneSeconds) {
        engine::LogWarning(std::string("the saved ") + key + " is not a time; taken as none");
        return 0;
    }
    return value;
}

} // namespace

AutoSave* AutoSave::Find() {
    auto* root = engine::GameObject::FindRoot("UIRoot");
    return root ? root->GetComponent<AutoSave>() : nullptr;
}

int64_t AutoSave::BootMark() {
    return TimeUtil::ClientTime() - NativeInterface::GetSystemUptimeInSecond();
}

void AutoSave::StoreMark() {
    engine::PlayerPrefs::SetString(PassCheckKey, std::to_string(BootMark()));
    engine::PlayerPrefs::SetString(PassCheckBootKey, NativeInterface::GetSystemBootId());
    engine::PlayerPrefs::SetString(PassCheckAtKey, std::to_string(TimeUtil::ClientTime()));
}

void AutoSave::Start() {
    auto& events = GameGlobal::Instance().EventManager();
    onChanged_ = events.OnLocalDataChanged.Subscribe(this, [this] { needHandleData_ = true; });
    onVerified_ = events.OnDataVerified.Subscribe(this, [this] { startHandleData_ = true; });
    onTimeError_ = events.OnTimeError.Subscribe(this, [this] { OnTimeError(); });
    onClear_ = events.OnClearUserData.Subscribe(this, [this] { hasClearUserData_ = true; });
    hasClearUserData_ = false;
}

void AutoSave::Update() {
    if (_isSyncing || !startHandleData_) return;
    float t = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (t > nextSecondUpdateTime_ && isTimeRight_) {
        nextSecondUpdateTime_ = t + 1;
        PlayerData::Instance().UpdateEnergy();
    }
    if (needHandleData_) {
        DoSave();
        // A save made offline marks the record changed again; that is not a new change.
        needHandleData_ = false;
    }
}

void AutoSave::OnApplicationPause(bool paused) {
    if (paused)
        DoSave();
    else
        SyncWhenAppFocus(true).Forget();
}

void AutoSave::OnApplicationQuit() {
    DoSave();
}

void AutoSave::DoSave() {
    if (!isTimeRight_ || !startHandleData_ || hasClearUserData_) return;
    PlayerData::Instance().SaveToLocal();
    StoreMark();
    // Offline, whatever was saved still has to reach the server at the next login.
    if (!InitMark::Instance().hasNetwork) SyncLocal::SetDataChanged(true);
    // A refused write is told to the player (once a run); the whole store goes out again with
    // the next change.
    SavedText::Flush();
}

void AutoSave::setIsSyncing(bool syncing) {
    _isSyncing = syncing;
    GameGlobal::Instance().EventManager().OnApplicationFocusSync.Invoke(syncing);
}

engine::Task<void> AutoSave::SyncWhenAppFocus(bool needShowLoading) {
    engine::Handle<AutoSave> self(this);
    setIsSyncing(true);
    if (needShowLoading) Waiting::ShowWaiting();
    auto sent = Requets::Ping{}.Send();
    auto ctx = co_await sent->WaitForResponseAsync();
    if (!self) {
        if (needShowLoading) Waiting::HideWaiting();
        co_return;
    }
    if (ctx->code == ResponseCode::OK) {
        if (ctx->response.is_object() && ctx->response.contains("time")) {
            if (auto time = engine::JsonNumber<int64_t>(ctx->response["time"]))
                TimeUtil::SetServerTime(*time);
            else
                engine::LogWarning("the ping's time is not a whole number of seconds; ignored");
        }
        isTimeRight_ = true;
        ErrorBox::Hide();
    } else {
        CheckTimeRight();
    }
    setIsSyncing(false);
    if (needShowLoading) Waiting::HideWaiting();
}

void AutoSave::CheckTimeRight() {
    int64_t saved = SavedTime(PassCheckKey);
    if (saved != 0 && InitMark::Instance().isNativeApp) {
        int64_t uptime = NativeInterface::GetSystemUptimeInSecond();
        int64_t client = std::clamp(TimeUtil::ClientTime(), -kSaneSeconds, kSaneSeconds);
        int64_t now = client - uptime;
        engine::LogInfo("now: " + std::to_string(client));
        engine::LogInfo("time long: " + std::to_string(uptime));
        engine::LogInfo("pass time long: " + std::to_string(now));
        const std::string savedBoot = engine::PlayerPrefs::GetString(PassCheckBootKey, "");
        const std::string boot = NativeInterface::GetSystemBootId();
        bool moved;
        if (!savedBoot.empty() && !boot.empty() && savedBoot != boot) {
            // A reboot moves the boot time by however long the device was off; the new boot still
            // began after the last save, so only a boot time before that save means the clock went back.
            int64_t savedAt = SavedTime(PassCheckAtKey);
            moved = savedAt != 0 && now < savedAt - kClockTolerance;
            engine::LogInfo(std::string("the device was rebooted since the last save") +
                            (moved ? ", and its clock was moved back" : "; the boot mark is taken afresh"));
            if (!moved) {
                StoreMark();
                engine::PlayerPrefs::Save();
            }
        } else {
            int64_t diff = now > saved ? now - saved : saved - now;
            moved = diff >= kClockTolerance;
        }
        if (moved) {
            isTimeRight_ = false;
            ErrorBox::Show();
            return;
        }
    }
    isTimeRight_ = true;
    ErrorBox::Hide();
}

engine::Task<bool> AutoSave::CheckTimeRightOnNoNet() {
    engine::Handle<AutoSave> self(this);
    SyncWhenAppFocus(false).Forget();
    // Polled in place: a capturing lambda's std::function temporary inside a co_await is released
    // twice by this compiler.
    while (self && self->isSyncing())
        co_await engine::Delay(20);
    co_return self && self->isTimeRight();
}

void AutoSave::OnTimeError() {
    engine::LogError("time error!");
    ErrorBox::Show();
}

} // namespace game
