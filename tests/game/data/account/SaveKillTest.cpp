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
// After its first save it writes one byte to `ready`.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int ready) {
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
    ++me.level;
    save->DoSave();
    if (write(ready, "s", 1) != 1) _exit(4);
    for (;;) {
        ++me.level;
        save->DoSave();
    }
}

TEST(SaveKillTest, AKilledSaveLeavesTheOldOrTheNewRecord) {
    testsupport::TempDir dir;
    std::mt19937 random(20261228);
    std::uniform_int_distribution<int> pause(0, 4000);
    int last = 0;
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveForever(dir.path(), pipeFds[1]);
        }
        close(pipeFds[1]);
        char byte = 0;
        ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "round " << round << ": the child did not start saving";
        close(pipeFds[0]);
        // Somewhere inside the loop of saves: a write, an fsync or a rename.
        usleep(static_cast<useconds_t>(pause(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "round " << round << ": the child ended by itself, status " << status;

        auto level = SavedLevel(dir.path());
        ASSERT_TRUE(level) << "round " << round << ": the saved record no longer loads";
        EXPECT_GT(*level, last) << "round " << round << ": the record saved before the kill was lost";
        last = *level;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "data"))
            ASSERT_EQ(entry.path().string().find(".damaged"), std::string::npos)
                << "round " << round << ": the store was found damaged";
    }
}

} // namespace
