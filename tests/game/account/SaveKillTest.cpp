// Ends a saving game process with SIGKILL at random moments and checks that the preference file it
// leaves always loads and holds a whole record, the last one saved or the one before.

#include "game/core/GameGlobal.h"
#include "game/data/account/AutoSave.h"
#include "game/data/player/PlayerData.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace game;

namespace {

engine::RuntimeOptions Options(const std::filesystem::path& dir) {
    engine::RuntimeOptions o;
    o.dataDir = dir / "data";
    o.cacheDir = dir / "cache";
    return o;
}

// The level of the saved record; none when the file or the record does not load.
std::optional<int> SavedLevel(const std::filesystem::path& dir) {
    engine::Runtime rt(Options(dir));
    std::string text = engine::PlayerPrefs::GetString(PlayerData::SaveKey);
    if (text.empty()) return std::nullopt;
    PlayerData record;
    if (!record.Deserialize(text)) return std::nullopt;
    return record.level;
}

// The child: loads the record, then saves it with the level counting up until it is killed.
[[noreturn]] void SaveForever(const std::filesystem::path& dir) {
    // Thousands of saves a second would flood the test's output.
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    engine::Runtime rt(Options(dir));
    auto* go = engine::GameObject::Create("UIRoot");
    auto* save = go->AddComponent<AutoSave>();
    rt.RunFrame();
    GameGlobal::Instance().EventManager().OnDataVerified.Invoke();
    auto& me = PlayerData::Instance();
    std::string text = engine::PlayerPrefs::GetString(PlayerData::SaveKey);
    if (!text.empty() && !me.Deserialize(text)) _exit(3);
    for (;;) {
        ++me.level;
        save->DoSave();
    }
}

TEST(SaveKillTest, AKilledSaveLeavesTheOldOrTheNewRecord) {
    testsupport::TempDir dir;
    std::mt19937 random(20261228);
    std::uniform_int_distribution<int> pause(0, 4000);
    int last = 0, progressed = 0;
    for (int round = 0; round < 200; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(dir.path());
        usleep(static_cast<useconds_t>(500 + pause(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself, status " << status;

        auto level = SavedLevel(dir.path());
        if (!level) {
            // Killed before its first save of the first round: nothing was there to lose.
            ASSERT_EQ(last, 0) << "round " << round << ": the saved record no longer loads";
            continue;
        }
        EXPECT_GE(*level, last) << "round " << round << ": an older record came back";
        progressed += *level > last;
        last = *level;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "data"))
            ASSERT_EQ(entry.path().string().find(".damaged"), std::string::npos)
                << "round " << round << ": the store was found damaged";
    }
    EXPECT_GT(progressed, 100) << "most rounds saved something before the kill";
}

} // namespace
