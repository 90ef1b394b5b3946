/*
 * Checks how LocalSetting keeps its values as one JSON text under a single PlayerPrefs key. A test
 * stores a text, asks for the instance and compares the members, or calls a setter and reads the
 * file back. The damage cases add that an unreadable text is logged and copied to a second key
 * before defaults take over.
 */
#include "game/data/player/LocalSetting.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/RuntimeFixture.h"

using engine::PlayerPrefs;
using game::LocalSetting;

namespace {

class LocalSettingTest : public testsupport::RuntimeTest {
protected:
    // What is on disk, read through a second store over the same file.
    std::string OnDisk(const std::string& key) {
        // There is no Save here, so a setter that failed to flush would show up as an old or
        // absent text.
        PlayerPrefs reread(PlayerPrefs::Get().file());
        auto* v = reread.Find(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
    }
};

TEST_F(LocalSettingTest, EmptyObjectGivesDefaults) {
    PlayerPrefs::SetString("local_setting", "{}");
    auto& s = LocalSetting::Instance();
    EXPECT_EQ(s.chall_title_idx(), 0);
    EXPECT_FALSE(s.wrongTileGuideDone());
    EXPECT_EQ(s.fakeID(), 0);
}

TEST_F(LocalSettingTest, EverySetSavesAndFlushesBothNamesOfTheId) {
    auto& s = LocalSetting::Instance();
    s.set_fakeID(10019);
    EXPECT_EQ(OnDisk("local_setting"),
              R"({"_fakeID":10019,"chall_title_idx":0,"wrongTileGuideDone":false,)"
              R"("idleGuideDone":false,"lastNotifyTime":0,"lastJudgeNotifyTime":0,"fakeID":10019})");
    // The foreign text makes a skipped save visible, since it holds no idleGuideDone member to
    // find.
    PlayerPrefs::SetString("local_setting", "stale");
    s.set_idleGuideDone(false); // unchanged value: still saved
    EXPECT_NE(OnDisk("local_setting").find(R"("idleGuideDone":false)"), std::string::npos);
}

TEST_F(LocalSettingTest, ReadsEveryMemberAndTheLaterIdNameWins) {
    PlayerPrefs::SetString("local_setting",
                           R"({"_fakeID":5,"chall_title_idx":3,"lastNotifyTime":77,"fakeID":9})");
    auto& s = LocalSetting::Instance();
    EXPECT_EQ(s.fakeID(), 9);
    EXPECT_EQ(s.chall_title_idx(), 3);
    EXPECT_EQ(s.lastNotifyTime(), 77);
}

class LocalSettingDamageTest : public LocalSettingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LocalSettingDamageTest, UnreadableTextIsKeptAsideAndDefaultsUsed) {
    PlayerPrefs::SetString("local_setting", GetParam());
    engine::LogCapture log;
    auto& s = LocalSetting::Instance();
    // Only the second text contains this word. It is valid JSON, so fakeID 4 is taken before the
    // text value stops the read.
    const bool typeError = std::string(GetParam()).find("three") != std::string::npos;
    EXPECT_EQ(s.fakeID(), typeError ? 4 : 0) << "the members before a wrong one are kept";
    EXPECT_EQ(s.chall_title_idx(), 0);
    EXPECT_EQ(s.lastNotifyTime(), 0) << "the members after it are not read";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "local_setting"));
    EXPECT_EQ(OnDisk("local_setting.damaged"), GetParam())
        << "kept aside on disk before anything overwrites it";
    // This save rewrites the main key and must leave the copy alone.
    s.set_chall_title_idx(2);
    EXPECT_EQ(OnDisk("local_setting.damaged"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, LocalSettingDamageTest,
                         ::testing::Values("{not json", R"({"fakeID":4,"chall_title_idx":"three","lastNotifyTime":5})",
                                           "[1,2]"));

} // namespace
