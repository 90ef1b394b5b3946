#include "game/data/account/AutoSave.h"

#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/player/SyncLocal.h"
#include "game/ui/ErrorBox.h"
#include "game/ui/Waiting.h"
#include "tests/game/account/AccountScene.h"

#include "engine/PlayerPrefs.h"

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
    void Verify() { events().OnDataVerified.Invoke(); }
    // Each save writes the boot mark: its presence after a frame tells whether one ran.
    bool SavedSinceCleared() { return PlayerPrefs::HasKey(AutoSave::PassCheckKey); }
    void ClearSaved() { PlayerPrefs::DeleteKey(AutoSave::PassCheckKey); }

    AutoSave* save = nullptr;
};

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
        save->CheckTimeRight();
        rt().RunFrames(5);
        EXPECT_EQ(save->isTimeRight(), c.right);
        EXPECT_EQ(ErrorBox::isShowing(), !c.right);
    }
}

TEST_F(AutoSaveTest, AFailedCheckStopsSavingUntilAPingReachesTheServer) {
    Verify();
    PlayerPrefs::SetString(AutoSave::PassCheckKey, std::to_string(AutoSave::BootMark() + 3600));
    server.SetFault("handshake", testsupport::FaultSpec(testsupport::Fault::Http500));
    auto offline = save->CheckTimeRightOnNoNet();
    ASSERT_TRUE(Finish(offline, 3000));
    EXPECT_FALSE(offline.Result()) << "a failed ping falls back to the local check";
    EXPECT_TRUE(ErrorBox::isShowing());

    std::string mark = PlayerPrefs::GetString(AutoSave::PassCheckKey);
    SyncLocal::SetDataChanged(true);
    save->OnApplicationPause(true);
    rt().RunFrames(3);
    EXPECT_EQ(PlayerPrefs::GetString(AutoSave::PassCheckKey), mark)
        << "nothing is saved while the clock is wrong";

    server.ClearFaults();
    server.SetServerTime(1798770000);
    auto online = save->CheckTimeRightOnNoNet();
    ASSERT_TRUE(Finish(online, 3000));
    EXPECT_TRUE(online.Result());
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
    SyncLocal::SetDataChanged(false);
    save->OnApplicationPause(true);
    EXPECT_TRUE(SyncLocal::DataChanged()) << "a save made offline leaves the record to be pushed";
    rt().RunFrame();
    ClearSaved();

    events().OnClearUserData.Invoke();
    SyncLocal::SetDataChanged(true);
    rt().RunFrames(2);
    save->OnApplicationPause(true);
    save->OnApplicationQuit();
    EXPECT_FALSE(SavedSinceCleared()) << "data the developer panel cleared is not written back";
}

TEST_F(AutoSaveTest, PauseSavesAtOnceAndResumePingsUnderTheWaitMask) {
    Verify();
    rt().RunFrame();
    ClearSaved();
    rt().SetPaused(true);
    EXPECT_TRUE(SavedSinceCleared());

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
