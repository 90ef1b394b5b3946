/*
 * Checks the red-dot store through its public calls, its two saved strings in PlayerPrefs and the
 * events it raises, then the small state rules of a wall task record. Counters and string lists
 * are saved under separate keys, and a type that has a list reports the list's length instead of
 * its counter. The fixture reaches the store through one accessor that also records the raised
 * types, so a test can compare both the stored result and the notifications.
 */
#include "game/data/player/RedDotMgr.h"
#include "engine/PlayerPrefs.h"
#include "game/data/player/WallTaskData.h"
#include "tests/game/data/DataTestSupport.h"

using namespace game;
using engine::PlayerPrefs;

namespace {

class RedDotTest : public datatest::DataTest {
protected:
    // Subscribes on the first access after a start, so each store instance gets one listener and
    // `raised` holds one entry per event.
    RedDotMgr& mgr() {
        if (!subscribed) {
            RedDotMgr::Instance().Changed.AddListener([this](RedDotType k) { raised.push_back(k); });
            subscribed = true;
        }
        return RedDotMgr::Instance();
    }
    // Drops the manager but leaves PlayerPrefs alone, as a new run of the game would find them.
    // Clearing `subscribed` makes the next mgr() listen to the new instance.
    void Restart() {
        rt().ResetSingleton<RedDotMgr>();
        subscribed = false;
        raised.clear();
    }
    bool subscribed = false;
    std::vector<RedDotType> raised;
};

TEST_F(RedDotTest, CountersDropTheirEntryAtZeroOrBelow) {
    for (int i = 0; i < 3; ++i)
        mgr().Add(RedDotType::GetStoryChip, 1);
    EXPECT_EQ(mgr().Get(RedDotType::GetStoryChip), 3);
    EXPECT_EQ(PlayerPrefs::GetString("redDot"), R"({"GetStoryChip":3})");
    mgr().Use(RedDotType::GetStoryChip, 5);
    EXPECT_EQ(mgr().Get(RedDotType::GetStoryChip), 0);
    EXPECT_TRUE(mgr().redDots.empty()) << "not a negative counter";
    mgr().Add(RedDotType::GetStoryChip, 1);
    EXPECT_EQ(mgr().Get(RedDotType::GetStoryChip), 1) << "counts from 0 again";

    mgr().Set(RedDotType::NewJudge, 1);
    mgr().Set(RedDotType::NewJudge, 0);
    mgr().Set(RedDotType::PlayerCanUpgrade, -2);
    EXPECT_EQ(mgr().Get(RedDotType::NewJudge), 0);
    EXPECT_EQ(mgr().Get(RedDotType::PlayerCanUpgrade), -2) << "Set keeps any non-zero value; unlit";
    mgr().Clear(RedDotType::PlayerCanUpgrade);
    mgr().Clear(RedDotType::Shop);
    EXPECT_EQ(PlayerPrefs::GetString("redDot"), R"({"GetStoryChip":1})");
    // Three Adds, a Use and another Add make 5, three Sets make 8, and two Clears make 10. The
    // last Clear names Shop, which never had an entry.
    EXPECT_EQ(raised.size(), 10u) << "every operation raises, even one that changed nothing";
    EXPECT_EQ(raised.back(), RedDotType::Shop);
}

TEST_F(RedDotTest, ListsOfTheIdiomBook) {
    mgr().AddInfo(RedDotType::AddIdiom, "万马奔腾");
    mgr().AddInfo(RedDotType::AddIdiom, "一丝不苟");
    EXPECT_EQ(mgr().Get(RedDotType::AddIdiom), 2);
    raised.clear();
    mgr().UseInfo(RedDotType::AddIdiom, "画龙点睛");
    mgr().UseInfo(RedDotType::NewChallenge, "x");
    EXPECT_TRUE(raised.empty()) << "nothing removed: nothing at all";
    // The counter is stored beside the list of two, hidden until the list is gone; that is why Get
    // returns 9 once both idioms are used.
    mgr().Set(RedDotType::AddIdiom, 9);
    EXPECT_EQ(mgr().Get(RedDotType::AddIdiom), 2) << "the list wins over the counter";
    mgr().UseInfo(RedDotType::AddIdiom, "万马奔腾");
    EXPECT_EQ(PlayerPrefs::GetString("redDotInof"), R"({"AddIdiom":["一丝不苟"]})");
    mgr().UseInfo(RedDotType::AddIdiom, "一丝不苟");
    EXPECT_FALSE(mgr().redDotInfos.contains("AddIdiom")) << "an emptied list goes";
    EXPECT_EQ(mgr().Get(RedDotType::AddIdiom), 9);
    mgr().SetInfo(RedDotType::AddIdiom, std::vector<std::string>{"守株待兔"});
    EXPECT_EQ(mgr().Get(RedDotType::AddIdiom), 1);
    mgr().SetInfo(RedDotType::AddIdiom, std::nullopt);
    EXPECT_EQ(PlayerPrefs::GetString("redDotInof"), "{}");
}

TEST_F(RedDotTest, StoresSurviveARestartAndUnreadableOnesAreKeptAside) {
    // 100000 nested arrays: a parser without a depth limit could exhaust the stack here. The
    // string must outlive `cases`, which keeps only its c_str() pointer.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* dots;
        const char* infos;
        int vip, idioms;
        bool dotsDamaged, infosDamaged;
    } cases[] = {
        {R"({"VIP":1})", R"({"AddIdiom":["万马奔腾"]})", 1, 1, false, false},
        {R"({"VIP":"1"})", R"({"AddIdiom":"万马奔腾"})", 0, 0, true, true},
        {"{oops", "[]", 0, 0, true, true},
        {R"({"VIP":1e300})", R"({"AddIdiom":[1]})", 0, 0, true, true},
        {R"({"VIP":4294967296})", "{}", 0, 0, true, false},
        {deep.c_str(), "{}", 0, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dots);
        Restart();
        PlayerPrefs::DeleteKey("redDot.damaged");
        PlayerPrefs::DeleteKey("redDotInof.damaged");
        // Both strings have to be in place before the next mgr() call, the first one to reach the
        // store after the reset.
        PlayerPrefs::SetString("redDot", c.dots);
        PlayerPrefs::SetString("redDotInof", c.infos);
        EXPECT_EQ(mgr().Get(RedDotType::VIP), c.vip);
        EXPECT_EQ(mgr().Get(RedDotType::AddIdiom), c.idioms);
        EXPECT_EQ(PlayerPrefs::GetString("redDot.damaged", "<none>"), c.dotsDamaged ? c.dots : "<none>");
        EXPECT_EQ(PlayerPrefs::GetString("redDotInof.damaged", "<none>"), c.infosDamaged ? c.infos : "<none>");
        mgr().Clear(RedDotType::VIP);
        EXPECT_EQ(PlayerPrefs::GetString("redDot"), "{}") << "the next change writes the fresh store";
        EXPECT_EQ(PlayerPrefs::GetString("redDot.damaged", "<none>"), c.dotsDamaged ? c.dots : "<none>");
    }
}

TEST(WallTaskDataTest, DefaultsStatusAndTheRewardTakenOnce) {
    WallTaskData task;
    EXPECT_EQ(task.actionName(), "去玩");
    EXPECT_FALSE(task.isAwarded());
    EXPECT_FALSE(task.isAwardAuto());
    EXPECT_FALSE(task.isFinished());
    task.setActionName("领取");
    EXPECT_EQ(task.actionName(), "领取");
    task.status = 1;
    EXPECT_FALSE(task.isFinished());
    task.status = 2;
    EXPECT_TRUE(task.isFinished());
    task.awareAccpetType = 1;
    EXPECT_TRUE(task.isAwardAuto());
    task.awareValue = 30;
    EXPECT_EQ(task.getAward(), 30);
    EXPECT_TRUE(task.isAwarded());
    // Taking the reward marks the task but leaves its value, so a caller that must pay once has to
    // check isAwarded() first.
    EXPECT_EQ(task.getAward(), 30) << "the record itself does not refuse a second take";
}

} // namespace
