// The background skin while it is shown: the boat rocking, at most three clouds drifting, each
// reused once it has crossed; and the title ladders.

#include "tests/game/home/HomeScene.h"

#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/assets/AssetsManager.h"
#include "game/home/HomeBG.h"
#include "game/home/NamePanel.h"
#include "game/home/NamePanelItem.h"
#include "game/ui/window/UIManager.h"

using namespace hometest;

namespace {

class HomeBackgroundTest : public HomeScene {
protected:
    game::HomeBG* Skin(const std::string& path) {
        auto prefab = game::AssetsManager::Load<engine::PrefabAsset>(path);
        EXPECT_NE(prefab, nullptr) << path;
        if (!prefab) return nullptr;
        return engine::Instantiate(*prefab, gameUI())->GetComponent<game::HomeBG>();
    }
};

TEST_F(HomeBackgroundTest, AtMostThreeCloudsMadeOnceAndReused) {
    // The first start draws its look, its height, its place in the view and its speed.
    engine::Random::Get().Script({0.5, 0.25, 1.0, 0.0});
    auto* bg = Skin("Assets/Res/UI/Home/HomeBG/HomeBG1.prefab");
    ASSERT_NE(bg, nullptr);
    rt().RunFrames(3);
    ASSERT_EQ(bg->m_arrFloatingCloud.size(), 1u);
    auto* first = bg->m_arrFloatingCloud.front()->transform();
    EXPECT_NEAR(first->anchoredPosition.x, 320, 1) << "the first cloud starts inside the view";
    EXPECT_NEAR(first->anchoredPosition.y, bg->farImg->transform()->anchoredPosition.y + 60 + 40, 0.01);
    size_t most = 0;
    for (int s = 0; s < 600; ++s) {
        rt().RunFor(1);
        most = std::max(most, bg->m_arrFloatingCloud.size());
    }
    EXPECT_EQ(most, 3u);
    EXPECT_EQ(bg->cloudsMade(), 3) << "finished clouds are reused, not made again";
    EXPECT_EQ(bg->m_arrFloatingCloud.size() + bg->m_arrWaitingCloud.size(), 3u);
}

TEST_F(HomeBackgroundTest, BoatRocksWhileShownAndASkinWithoutBoatLoadsNone) {
    auto* bg = Skin("Assets/Res/UI/Home/HomeBG/HomeBG2.prefab");
    rt().RunFrames(3);
    ASSERT_TRUE(bg->m_armatureBoat);
    EXPECT_EQ(bg->m_armatureBoat->currentAnimation(), "idle");
    bg->gameObject()->SetActive(false);
    EXPECT_EQ(bg->m_armatureBoat->currentAnimation(), "");
    EXPECT_FALSE(bg->m_bInAnim);
    bg->gameObject()->SetActive(true);
    rt().RunFrames(2);
    EXPECT_EQ(bg->m_armatureBoat->currentAnimation(), "idle");
    EXPECT_EQ(assets().loads(game::HomeBG::BoatPath), 1) << "the boat is made once";

    assets().AddWindow("Assets/Res/UI/Test/NoBoat.prefab", R"({"name": "NoBoat", "components": [
        {"type": "HomeBG", "fields": {"farImg": {"node": "Far", "component": "Image"}}}],
        "children": [{"name": "Far", "rect": {"sizeDelta": [640, 320]}, "components": [{"type": "Image"}]}]})");
    auto* plain = Skin("Assets/Res/UI/Test/NoBoat.prefab");
    rt().RunFrames(3);
    EXPECT_FALSE(plain->m_armatureBoat);
    EXPECT_EQ(assets().loads(game::HomeBG::BoatPath), 1);
    EXPECT_EQ(plain->m_arrFloatingCloud.size(), 1u) << "clouds without a boat all the same";
}

TEST(TitleLadderRules, TipsDelaysAndScroll) {
    const std::vector<int> keys = {2, 12, 25};
    EXPECT_EQ(game::NamePanel::TipOf(0, keys), "");
    EXPECT_EQ(game::NamePanel::TipOf(1, keys), "完成第1关");
    EXPECT_EQ(game::NamePanel::TipOf(3, keys), "完成第24关");
    // Twenty titles with the player on the tenth: rows 1 to 16 pop in, from 0.58 s to 0.13 s.
    EXPECT_LT(game::NamePanel::PopDelayOf(0, 10), 0);
    EXPECT_FLOAT_EQ(game::NamePanel::PopDelayOf(1, 10), 0.58f);
    EXPECT_FLOAT_EQ(game::NamePanel::PopDelayOf(16, 10), 0.13f);
    EXPECT_LT(game::NamePanel::PopDelayOf(17, 10), 0);
    EXPECT_FLOAT_EQ(game::NamePanel::ScrollYOf(20, 10), 7 * 86.8f);
    // A new player: the first twelve rows pop in, the list scrolled to its bottom eight.
    EXPECT_FLOAT_EQ(game::NamePanel::PopDelayOf(0, 1), 0.46f);
    EXPECT_FLOAT_EQ(game::NamePanel::PopDelayOf(11, 1), 0.13f);
    EXPECT_LT(game::NamePanel::PopDelayOf(12, 1), 0);
    EXPECT_FLOAT_EQ(game::NamePanel::ScrollYOf(20, 1), 12 * 86.8f);
}

TEST_F(HomeBackgroundTest, RankLadderShowsEveryTitleWithTheCurrentOneMarked) {
    PlayerAt(30, 4, 3, 5);
    ShowHome();
    ASSERT_TRUE(testsupport::Tap(Find("Role/btnRole")));
    rt().RunFor(1);
    auto* panel = gameUI()->GetComponentInChildren<game::NamePanel>();
    ASSERT_NE(panel, nullptr);
    const auto names = game::ConfigMgr::Instance().GetRoleNames();
    std::vector<game::NamePanelItem*> rows;
    for (auto* item : panel->content->gameObject()->GetComponentsInChildren<game::NamePanelItem>())
        rows.push_back(item);
    ASSERT_EQ(rows.size(), names.size()) << "the template stays hidden";
    // The last title at the top, the first at the bottom.
    auto shownName = [](game::NamePanelItem* row, int look) {
        return row->nameLabels[static_cast<size_t>(look)]->text();
    };
    EXPECT_EQ(shownName(rows.back(), 0), names.front());
    EXPECT_EQ(shownName(rows.front(), 2), names.back());
    auto* current = rows[names.size() - 4];
    EXPECT_TRUE(current->stateGroup[1]->activeSelf());
    EXPECT_EQ(shownName(current, 1), names[3]);
    EXPECT_EQ(current->tipLabels[1]->text(),
              "完成第" + std::to_string(game::ConfigMgr::Instance().GetHeroUpgradeKeyLevels()[2] - 1) + "关");
    EXPECT_EQ(rows.back()->tipLabels[0]->text(), "");
    // Scrolled toward the bottom of the list (as far as the list goes), the current title in view.
    const auto view = engine::ScreenRectOf(panel->scrollView->viewport.Get());
    const auto row = engine::ScreenRectOf(current->transform());
    EXPECT_GE(row.y, view.y);
    EXPECT_LE(row.y + row.height, view.y + view.height);
    EXPECT_GT(panel->content->anchoredPosition.y, 0);
    // The close control takes the window away.
    ASSERT_TRUE(testsupport::Tap(panel->closeBtn->gameObject()));
    rt().RunFrames(2);
    EXPECT_EQ(gameUI()->GetComponentInChildren<game::NamePanel>(), nullptr);
}

} // namespace
