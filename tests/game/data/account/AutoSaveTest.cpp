/*
 * Puts a live AutoSave component through scripted host answers, stored preferences, a test server
 * and hand-stepped frames, then looks at what reached the preferences and the screen. The clock
 * check weighs the saved boot mark against the current one and stops saving when they disagree.
 * The other tests cover when a save runs: after a change, a pause or a ping, but not before
 * OnDataVerified. State such as PlayerPrefs, InitMark and SyncLocal is shared by the process, so
 * the order of events, frames and clearing the mark decides what a check proves.
 */
#include "game/data/account/AutoSave.h"

#include "game/app/native/NativeInterface.h"
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/data/player/SavedText.h"
#include "game/data/player/SyncLocal.h"
#include "game/ui/dialogs/ErrorBox.h"
#include "game/ui/dialogs/Waiting.h"
#include "tests/game/data/account/AccountScene.h"

#include "engine/PlayerPrefs.h"

#include <filesystem>

using namespace game;
using engine::PlayerPrefs;

namespace {

class AutoSaveTest : public accounttest::AccountScene {
protected:
    AutoSaveTest() {
        LoadScript(R"({"calls": {"SystemElapsedTime": {"return": "1000"}}})");
        // The UI root carries one once the account has registered it (the registry is per process).
        save = AutoSave::Find();
        if (!save) save = root->gameObject()->AddComponent<AutoSave>();
        rt().RunFrame();
    }
    GameEvents& events() { return GameGlobal::Instance().EventManager(); }
    // Saves are held back until this event is raised, so a test that expects one calls this first.
    void Verify() { events().OnDataVerified.Invoke(); }
    // Each save writes the boot mark: its presence after a frame tells whether one ran.
    bool SavedSinceCleared() { return PlayerPrefs::HasKey(AutoSave::PassCheckKey); }
    // Saving and the clock check both write this key, so a test clears it right before the step it
    // wants to observe.
    void ClearSaved() { PlayerPrefs::DeleteKey(AutoSave::PassCheckKey); }

    AutoSave* save = nullptr;
};

// The limit is 50 seconds in either direction: a mark 49 s off passes and one 50 s off fails.
// Outside the native app even 86400 s off passes, and with no saved mark there is nothing to
// compare.
TEST_F(AutoSaveTest, ClockCheckAgainstTheSavedBootMark) {
    struct Case {
        const char* name;
        std::optional<int64_t> offset; // saved mark minus the current one; none: never saved
        bool native;
        bool right;
    } cases[] = {
        {"first run", std::nullopt, true, true}, {"49 s later", -49, true, true},
        {"49 s earlier", 49, true, true},        {"50 s later", -50, true, false},
        {"50 s earlier", 50, true, false},       {"a day away, outside the native app", 86400, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InitMark::Instance().isNativeApp = c.native;
        if (c.offset)
            PlayerPrefs::SetString(AutoSave::PassCheckKey, std::to_string(AutoSave::BootMark() + *c.offset));
        else
            ClearSaved();
        // The cases share one component, so the last one, which passes right after a failure, also
        // proves that a good check resets the flag and takes the error box down.
        save->CheckTimeRight();
        rt().RunFrames(5);
        EXPECT_EQ(save->isTimeRight(), c.right);
        EXPECT_EQ(ErrorBox::isShowing(), !c.right);
    }
}

// A boot id that differs from the saved one excuses a moved mark if the new boot began after the
// last save. A save time of 0 lies before the current boot and passes; one at mark + 7200 lies two
// hours after the boot's start and fails. An equal or missing boot id leaves the plain 50 s limit,
// so mark + 60 fails.
TEST_F(AutoSaveTest, ARebootTakesTheMarkAfreshWhileAMovedClockIsStillCaught) {
    // The host names its boot; this run's is "boot-2" and the uptime 1000 s.
    LoadScript(R"({"calls": {"SystemElapsedTime": {"return": "1000"}, "SystemBootId": {"return": "boot-2"}}})");
    InitMark::Instance().isNativeApp = true;
    const int64_t now = TimeUtil::ClientTime(), mark = AutoSave::BootMark();
    struct Case {
        const char* name;
        const char* savedBoot;
        int64_t savedMark, savedAt; // the mark and client time of the last save
        bool right;
    } cases[] = {
        // Off for three hours: the boot began after the save, hours later than the saved mark.
        {"reboot", "boot-1", mark - 3 * 3600 - 5000, now - 3 * 3600 - 1000, true},
        {"reboot saved by an older version (no time)", "boot-1", mark - 7200, 0, true},
        {"same boot, clock moved an hour on", "boot-2", mark - 3600, now - 3600, false},
        {"same boot, clock moved back a minute", "boot-2", mark + 60, now - 10, false},
        {"no boot saved, the mark moved", "", mark - 7200, now - 60, false},
        // The clock was put two hours back after the reboot: the new boot seems to start before the save.
        {"reboot with the clock moved back", "boot-1", mark + 3600, mark + 7200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString(AutoSave::PassCheckKey, std::to_string(c.savedMark));
        PlayerPrefs::SetString(AutoSave::PassCheckBootKey, c.savedBoot);
        PlayerPrefs::SetString(AutoSave::PassCheckAtKey, std::to_string(c.savedAt));
        save->CheckTimeRight();
        rt().RunFrames(5);
        EXPECT_EQ(save->isTimeRight(), c.right);
        EXPECT_EQ(ErrorBox::isShowing(), !c.right);
        if (c.right) {
            EXPECT_EQ(PlayerPrefs::GetString(AutoSave::PassCheckKey), std::to_string(mark)) << "taken afresh";
            EXPECT_EQ(PlayerPrefs::GetString(AutoSave::PassCheckBootKey), "boot-2");
            // So the next start in this boot passes on its own.
            save->CheckTimeRight();
            EXPECT_TRUE(save->isTimeRight());
        } else {
            // A failed check must leave the old mark in place; if it took the current one, simply
            // starting again would make the moved clock pass.
            EXPECT_EQ(PlayerPrefs::GetString(AutoSave::PassCheckKey), std::to_string(c.savedMark));
        }
    }
}

TEST_F(AutoSaveTest, ExtremeMarksAndUptimesAreNoneRatherThanAnOverflow) {
    InitMark::Instance().isNativeApp = true;
    // The first two uptimes are the limits of int64_t, where plain subtraction could overflow; the
    // third is ordinary, so there just the stored values are extreme.
    for (const char* uptime : {"-9223372036854775808", "9223372036854775807", "1000"}) {
        SCOPED_TRACE(uptime);
        LoadScript(std::string(R"({"calls": {"SystemElapsedTime": {"return": ")") + uptime + R"("}}})");
        EXPECT_GE(NativeInterface::GetSystemUptimeInSecond(), 0);
        for (const char* mark : {"-9223372036854775808", "9223372036854775807"}) {
            PlayerPrefs::SetString(AutoSave::PassCheckKey, mark);
            PlayerPrefs::SetString(AutoSave::PassCheckAtKey, mark);
            save->CheckTimeRight();
            EXPECT_TRUE(save->isTimeRight()) << mark << " is no mark: as on a first run";
        }
    }
}

TEST_F(AutoSaveTest, AFailedCheckStopsSavingUntilAPingReachesTheServer) {
    Verify();
    // The mark lies 3600 s ahead of the current one, far past the 50 s limit, so the local check
    // is bound to fail once the ping does.
    PlayerPrefs::SetString(AutoSave::PassCheckKey, std::to_string(AutoSave::BootMark() + 3600));
    server.SetFault("handshake", testsupport::FaultSpec(testsupport::Fault::Http500));
    auto offline = save->CheckTimeRightOnNoNet();
    ASSERT_TRUE(Finish(offline, 3000));
    EXPECT_FALSE(offline.Result()) << "a failed ping falls back to the local check";
    EXPECT_TRUE(ErrorBox::isShowing());

    std::string mark = PlayerPrefs::GetString(AutoSave::PassCheckKey);
    // A pending change and a pause are two routes to a save, and both must be stopped. An
    // untouched mark proves it, since a save would have replaced the value 3600 s ahead.
    SyncLocal::SetDataChanged(true);
    save->OnApplicationPause(true);
    rt().RunFrames(3);
    EXPECT_EQ(PlayerPrefs::GetString(AutoSave::PassCheckKey), mark)
        << "nothing is saved while the clock is wrong";

    server.ClearFaults();
    server.SetPingTime(nlohmann::ordered_json(1798770000));
    auto online = save->CheckTimeRightOnNoNet();
    ASSERT_TRUE(Finish(online, 3000));
    EXPECT_TRUE(online.Result());
    EXPECT_NEAR(static_cast<double>(TimeUtil::ServerTime()), 1798770000, 2) << "the server's clock from the ping";
    rt().RunFrames(3);
    EXPECT_FALSE(ErrorBox::isShowing());
    save->DoSave();
    EXPECT_EQ(PlayerPrefs::GetString(AutoSave::PassCheckKey), std::to_string(AutoSave::BootMark()));
}

TEST_F(AutoSaveTest, OneSavePerChangeAndOnlyAfterTheDataWasVerified) {
    InitMark::Instance().hasNetwork = false;
    SyncLocal::SetDataChanged(true);
    rt().RunFrames(3);
    EXPECT_FALSE(SavedSinceCleared()) << "nothing is saved before the record was verified";

    Verify();
    rt().RunFrames(2);
    ClearSaved();
    SyncLocal::SetDataChanged(true);
    rt().RunFrame();
    EXPECT_TRUE(SavedSinceCleared());
    ClearSaved();
    rt().RunFrames(5);
    EXPECT_FALSE(SavedSinceCleared()) << "the offline save's own mark is not a second change";
    // The flag is lowered by hand so that the check after the pause shows the save raising it, not
    // a leftover from the change above.
    SyncLocal::SetDataChanged(false);
    save->OnApplicationPause(true);
    EXPECT_TRUE(SyncLocal::DataChanged()) << "a save made offline leaves the record to be pushed";
    // This frame uses up the change the offline save has just flagged; without it a late save
    // could rewrite the mark after it is cleared.
    rt().RunFrame();
    ClearSaved();

    events().OnClearUserData.Invoke();
    SyncLocal::SetDataChanged(true);
    rt().RunFrames(2);
    save->OnApplicationPause(true);
    save->OnApplicationQuit();
    EXPECT_FALSE(SavedSinceCleared()) << "data the developer panel cleared is not written back";
}

TEST_F(AutoSaveTest, ARefusedSaveIsToldToThePlayerAndMadeAgainAtTheNextChange) {
    std::vector<std::string> toasts;
    RuleHooks::Instance().showToast.Substitute([&](const std::string& text, int) { toasts.push_back(text); });
    InitMark::Instance().hasNetwork = true;
    Verify();
    rt().RunFrame();
    // A folder where the store writes its new file: the disk refuses every save.
    auto tmp = PlayerPrefs::Get().file();
    tmp += ".tmp";
    std::filesystem::create_directories(tmp);
    // Level 17 belongs to the refused save. Finding it in the file later shows that the next save
    // carries the earlier change along with its own.
    PlayerData::Instance().level = 17;
    SyncLocal::SetDataChanged(true);
    rt().RunFrames(2);
    EXPECT_EQ(toasts, std::vector<std::string>{SavedText::SaveFailedToast});

    std::filesystem::remove_all(tmp);
    PlayerData::Instance().energy = 3;
    SyncLocal::SetDataChanged(true);
    rt().RunFrames(2);
    // A second store opened on the same file reads what reached the disk, whereas the shared
    // instance would show its values in memory.
    PlayerPrefs onDisk(PlayerPrefs::Get().file());
    auto* record = onDisk.Find(PlayerData::SaveKey);
    ASSERT_NE(record, nullptr) << "saved at the next change";
    EXPECT_NE(std::get<std::string>(*record).find(R"("level":17)"), std::string::npos);
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(AutoSaveTest, PauseSavesAtOnceAndResumePingsUnderTheWaitMask) {
    Verify();
    rt().RunFrame();
    ClearSaved();
    rt().SetPaused(true);
    EXPECT_TRUE(SavedSinceCleared());

    // The hanging reply keeps the ping open until Release, which gives the test a stretch in which
    // the syncing flag, the mask and the held save can be observed.
    server.SetFault("handshake", testsupport::FaultSpec(testsupport::Fault::Hang));
    std::vector<bool> syncing;
    auto sub = events().OnApplicationFocusSync.Subscribe(save, [&](bool s) { syncing.push_back(s); });
    rt().SetPaused(false);
    rt().RunUntil([&] { return server.ReceivedCount() > 0; }, 600);
    ClearSaved();
    SyncLocal::SetDataChanged(true);
    rt().RunFrames(3);
    EXPECT_TRUE(save->isSyncing());
    EXPECT_TRUE(Waiting::isShowing());
    EXPECT_FALSE(SavedSinceCleared()) << "a due save waits for the ping";
    server.Release();
    ASSERT_TRUE(rt().RunUntil([&] { return !save->isSyncing(); }, 600));
    rt().RunFrame();
    EXPECT_TRUE(SavedSinceCleared()) << "and runs on the first frame after it";
    EXPECT_FALSE(Waiting::isShowing());
    EXPECT_EQ(syncing, (std::vector<bool>{true, false}));
}

} // namespace
