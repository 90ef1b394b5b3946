#pragma once
// Keeps the player record on disk and the device clock honest. It lives on the UI root for the
// whole run: it saves on the frame after a change and whenever the app pauses or quits, steps the
// energy refill once a second, pings the server when the app comes back, and compares the boot
// time implied by the device clock with the one saved last time. While the clock looks moved it
// neither saves nor refills and keeps the error box up.

#include "engine/Component.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <cstdint>

namespace game {

class AutoSave : public engine::Component {
public:
    // The boot time (client time minus the time since boot) at the last save.
    static constexpr const char* PassCheckKey = "pass_check";
    // The host's name of the boot and the client time, at the same save.
    static constexpr const char* PassCheckBootKey = "pass_check_boot";
    static constexpr const char* PassCheckAtKey = "pass_check_at";
    // Two marks this far apart (or more) mean the clock was moved or the device rebooted.
    static constexpr int64_t kClockTolerance = 50;

    // The one on the UI root; none before the scene is built.
    static AutoSave* Find();

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void DoSave();
    engine::Task<void> SyncWhenAppFocus(bool needShowLoading);
    void CheckTimeRight();
    // Pings without the wait mask and yields whether the clock can be trusted.
    engine::Task<bool> CheckTimeRightOnNoNet();
    void OnTimeError();

    bool isSyncing() const { return _isSyncing; }
    void setIsSyncing(bool syncing);
    bool isTimeRight() const { return isTimeRight_; }
    bool startHandleData() const { return startHandleData_; }
    bool hasClearUserData() const { return hasClearUserData_; }

    // Client time minus the time since boot, as saved under PassCheckKey.
    static int64_t BootMark();
    // Stores the boot mark, the boot's name and the client time of now.
    static void StoreMark();

private:
    float nextSecondUpdateTime_ = 0;
    bool needHandleData_ = false;
    bool isTimeRight_ = true;
    bool startHandleData_ = false;
    bool _isSyncing = false;
    bool hasClearUserData_ = false;

    engine::Subscription onChanged_, onVerified_, onTimeError_, onClear_;
};

} // namespace game
