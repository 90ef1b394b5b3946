// A player put at a level with every gain up to it, as the developer's level start and the home
// benchmark put one: the ladder rows of that level and a retinue of a new face per draw.

#include "game/data/config/ConfigMgr.h"
#include "game/data/player/LevelGains.h"
#include "game/data/player/PlayerData.h"
#include "tests/game/data/DataTestSupport.h"

#include <algorithm>
#include <set>

using namespace game;

namespace {

class LevelGainsTest : public datatest::DataTest {
protected:
    LevelGainsTest() { EXPECT_TRUE(testsupport::Await(ConfigMgr::Instance().Init())); }
};

TEST_F(LevelGainsTest, EveryDrawUpToTheLevelBringsANewRetainerWhileAnyIsLeft) {
    struct Case {
        int level;
        size_t retainers; // the draws of the level, or every retainer drawable there when fewer
    } cases[] = {
        {1, 0},    // no draw yet
        {30, 5},   // five draws, eleven retainers open by then
        {300, 25}, // 26 draws, 25 retainers drawable at all: the last draw gave hints
    };
    auto& cfg = ConfigMgr::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto& player = PlayerData::Instance();
        player.Init();
        player.wives = {99};
        ASSERT_TRUE(LevelGains::PutPlayerAt(player, c.level));
        const ConfLvl* row = cfg.GetRelatedLvlConfByLevel(c.level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(player.level, c.level);
        EXPECT_EQ(player.roleLvl, row->hero);
        EXPECT_EQ(player.houseLvl, row->house);
        EXPECT_EQ(player.marryCnt, row->Wife_number);
        EXPECT_EQ(player.wives.size(), c.retainers);
        EXPECT_EQ(std::set<int>(player.wives.begin(), player.wives.end()).size(), player.wives.size())
            << "each once";
        for (int id : player.wives) {
            const ConfWifeInfo* wife = cfg.GetWifeConf(id);
            ASSERT_NE(wife, nullptr) << id;
            EXPECT_LE(wife->openlevel, c.level) << id;
            EXPECT_GT(wife->pro, 0) << id << " is never drawn";
        }
    }
    // In the order they open, the first ones first.
    const auto open = LevelGains::DrawableWives(30);
    ASSERT_GE(open.size(), 5u);
    EXPECT_TRUE(std::is_sorted(open.begin(), open.end(), [&](int a, int b) {
        return cfg.GetWifeConf(a)->openlevel < cfg.GetWifeConf(b)->openlevel;
    }));
}

TEST_F(LevelGainsTest, ALevelOutsideTheLadderLeavesThePlayerAlone) {
    auto& player = PlayerData::Instance();
    player.Init();
    player.level = 12;
    player.wives = {3};
    EXPECT_FALSE(LevelGains::PutPlayerAt(player, 0));
    EXPECT_EQ(player.level, 12);
    EXPECT_EQ(player.wives, std::vector<int>{3});
}

} // namespace
