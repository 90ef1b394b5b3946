// Rank, house and the upgrade state under the figure: which button or hint is shown, one step per
// tap up to the cap of the player's level, each step reported to the server; the house with its
// decoration and the background skin it chooses.

#include "tests/game/home/HomeScene.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/Png.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/data/net/HttpClient.h"
#include "game/home/HomeBG.h"
#include "game/home/wife/HomeWifeScroll.h"
#include "game/puzzle/TipBubble.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/RuleHooks.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

#include <cstdlib>
#include <optional>

using namespace hometest;

namespace {

using game::HomeState;

class HomeProgressTest : public HomeScene {
protected:
    std::string Tip() const { return Find("Upgrade/TipLabel")->GetComponent<engine::Text>()->text(); }
    std::string Title() const { return Find("Role/TitleBg/Title")->GetComponent<engine::Text>()->text(); }
    // Which of the four stands under the figure.
    std::string Under() const {
        std::string s;
        if (Shown("Upgrade/btnRoleUp")) s += "role ";
        if (Shown("Upgrade/btnHouseUp")) s += "house ";
        if (Shown("Upgrade/btnWifeUp")) s += "wife ";
        if (Shown("Upgrade/TipLabel")) s += "tip ";
        return s;
    }
};

class HomeServerTest : public HomeProgressTest {
protected:
    HomeServerTest() {
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        game::InitMark::Instance().hasNetwork = true;
        game::InitMark::Instance().userId = "777";
    }
    size_t Reports(const std::string& path) {
        rt().RunUntil([&] { return false; }, 20);
        return server.Received(path).size();
    }
    testsupport::FakeGameServer server;
};

TEST(HomeTipText, LevelsLeftAndTheFirstGainOfTheRow) {
    game::ConfLvl row;
    row.levelup = 15;
    row.id = 6; // our rows count in level order: the level is what counts
    row.hero = 3;
    row.house = 2;
    row.Wife_number = 4;
    const std::string three = "还差 <size=60><color=#66cc66>3</color></size> 关可";
    EXPECT_EQ(game::Home::TipText(&row, 12, 2, 2, 4), three + "升官");
    EXPECT_EQ(game::Home::TipText(&row, 12, 3, 1, 4), three + "换房");
    EXPECT_EQ(game::Home::TipText(&row, 12, 3, 2, 3), three + "招纳门客");
    EXPECT_EQ(game::Home::TipText(&row, 14, 2, 2, 4), "还差 <size=60><color=#66cc66>1</color></size> 关可升官");
    EXPECT_FALSE(game::Home::TipText(&row, 15, 2, 2, 4)) << "no levels left";
    EXPECT_FALSE(game::Home::TipText(&row, 12, 3, 2, 4)) << "nothing to gain";
    EXPECT_FALSE(game::Home::TipText(nullptr, 12, 2, 2, 4));
}

TEST(HomeSkins, ByHouseLevel) {
    const std::pair<int, int> cases[] = {{1, 1}, {3, 1}, {4, 2}, {11, 2}, {12, 3}, {23, 3}, {24, 4}, {40, 4}};
    for (auto [house, skin] : cases)
        EXPECT_EQ(game::Home::SkinOf(house), skin) << "house " << house;
}

TEST_F(HomeProgressTest, RankBeforeHouseBeforeDrawThenTheHint) {
    // Level 8 allows rank 2 and house 2 in one row; the player has the draw of level 5 but neither.
    PlayerAt(8, 1, 1, 1);
    game::PlayerData::Instance().nextUpdateLvl = 8;
    ShowHome();
    EXPECT_EQ(home->state, HomeState::RoleUpAble);
    EXPECT_EQ(Under(), "role ");
    game::PlayerData::Instance().roleLvl = 2;
    home->UpdateBtnState();
    EXPECT_EQ(Under(), "house ");
    game::PlayerData::Instance().houseLvl = 2;
    home->UpdateBtnState();
    EXPECT_EQ(Under(), "tip ");
    EXPECT_EQ(Tip(), "还差 <size=60><color=#66cc66>2</color></size> 关可招纳门客");
    // Level 10 allows a second draw: the button, and the strip's empty slot while it stands.
    game::PlayerData::Instance().level = 10;
    strip->calls.clear();
    home->UpdateBtnState();
    EXPECT_EQ(Under(), "wife ");
    EXPECT_EQ(strip->calls, std::vector<std::string>{"SetLastOne(true)"});
    game::PlayerData::Instance().marryCnt = 2;
    strip->calls.clear();
    home->UpdateBtnState();
    EXPECT_EQ(Under(), "tip ");
    EXPECT_EQ(Tip(), "还差 <size=60><color=#66cc66>2</color></size> 关可升官");
    EXPECT_EQ(strip->calls, std::vector<std::string>{"SetLastOne(false)"});

    // The same outcome again changes nothing and says so.
    log.clear();
    home->UpdateBtnState();
    EXPECT_TRUE(Logged("Re-enter the same state, state=NothingUpAble"));
    EXPECT_EQ(Under(), "tip ");
}

TEST_F(HomeProgressTest, HintAtLevelTwelveAndNoHintPastTheLastGain) {
    PlayerAt(12, 3, 2, 2); // everything of level 12 taken; level 16 allows a third draw
    ShowHome();
    EXPECT_EQ(Tip(), "还差 <size=60><color=#66cc66>4</color></size> 关可招纳门客");
    // The top level lowered by the server hides the hint; raised again, the hint comes back.
    auto* conf = game::ConfigMgr::Instance().GetOnlineConf();
    conf->topLvl = 15;
    home->RefreshAll();
    EXPECT_EQ(Under(), "");
    conf->topLvl = 7200;
    home->RefreshAll();
    EXPECT_EQ(Under(), "tip ");
    EXPECT_EQ(Tip(), "还差 <size=60><color=#66cc66>4</color></size> 关可招纳门客");
    PlayerAt(390, 14, 9, 31); // the top row taken: nothing is ahead
    home->RefreshAll();
    EXPECT_EQ(home->state, HomeState::NothingUpAble);
    EXPECT_EQ(Under(), "");
}

TEST_F(HomeProgressTest, TheRetainersSpeechBubbleLeavesTheHintLineAndTheStepButtonsClear) {
    PlayerAt(12, 3, 2, 2);
    game::PlayerData::Instance().wives = {1, 2, 3, 4, 5};
    ShowHome(false);
    ASSERT_TRUE(Shown("Upgrade/TipLabel"));
    auto* scroll = home->gameObject()->GetComponentInChildren<game::HomeWifeScroll>();
    ASSERT_TRUE(scroll && scroll->WifeBubble);
    auto* bubble = scroll->WifeBubble->transform();
    ASSERT_TRUE(rt().RunUntil([&] { return bubble->localScale.x > 0.99f; }, 60 * 20)) << "nobody spoke";
    const auto overlap = [](engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    engine::Rect box = engine::ScreenRectOf(bubble);
    if (scroll->WifeBubble->arrImg) {
        const engine::Rect arrow = engine::ScreenRectOf(scroll->WifeBubble->arrImg->transform());
        box.height = std::max(box.y + box.height, arrow.y + arrow.height) - box.y;
    }
    // The hint's line: its rectangle's middle, as tall as the text.
    auto* tip = Find("Upgrade/TipLabel")->GetComponent<engine::Text>();
    engine::Rect line = engine::ScreenRectOf(tip->transform());
    line.y += (line.height - tip->preferredHeight()) / 2;
    line.height = tip->preferredHeight();
    EXPECT_FALSE(overlap(box, line)) << "the bubble covers the hint line";
    for (const char* button : {"Upgrade/btnRoleUp", "Upgrade/btnHouseUp", "Upgrade/btnWifeUp"})
        EXPECT_FALSE(overlap(box, engine::ScreenRectOf(Find(button)->transform()))) << button;
}

TEST_F(HomeServerTest, RankAndHouseTapsOneStepEachUpToTheCapEachReported) {
    // Level 60 allows rank 6 and house 4.
    PlayerAt(60, 1, 1, 8);
    ShowHome();
    auto& player = game::PlayerData::Instance();
    // The first row with something left decides: the steps alternate as the rows raise them.
    std::string steps;
    for (int taps = 0; taps < 20; ++taps) {
        const bool role = Shown("Upgrade/btnRoleUp"), house = Shown("Upgrade/btnHouseUp");
        if (!role && !house) break;
        EXPECT_NE(role, house) << "one button at a time";
        const int roleBefore = player.roleLvl, houseBefore = player.houseLvl;
        ASSERT_TRUE(testsupport::Tap(Find(role ? "Upgrade/btnRoleUp" : "Upgrade/btnHouseUp")));
        rt().RunFor(0.9); // the effect, the new title after 0.4 s or house after 0.7 s, the guard
        EXPECT_EQ(player.roleLvl, roleBefore + (role ? 1 : 0));
        EXPECT_EQ(player.houseLvl, houseBefore + (house ? 1 : 0));
        EXPECT_EQ(Title(), game::ConfigMgr::Instance().GetRoleNameByLvl(player.roleLvl));
        steps += role ? 'R' : 'H';
    }
    EXPECT_EQ(steps, "RHRRHRRH");
    EXPECT_EQ(player.roleLvl, 6);
    EXPECT_EQ(player.houseLvl, 4);
    EXPECT_TRUE(Shown("groupBtnLeft/btnRank")) << "the leaderboard from rank 2 on";
    EXPECT_EQ(Reports("game/player/uRole"), 5u);
    for (auto& r : server.Received("game/player/uRole"))
        EXPECT_EQ(r.Field("uid"), "777");

    // A tap at the cap changes nothing and reports nothing.
    rt().RunFor(2);
    auto tap = home->OnClickRoleUpBtn();
    ASSERT_TRUE(Finish(tap));
    EXPECT_EQ(player.roleLvl, 6);
    home->OnClickHouseUpBtn();
    EXPECT_EQ(player.houseLvl, 4);
    rt().RunFrames(2);
    EXPECT_EQ(home->gameObject()->FindChild("roleUpEffect(Clone)"), nullptr) << "no effect played";
    EXPECT_EQ(Reports("game/player/uHouse"), 3u);
    EXPECT_EQ(Reports("game/player/uRole"), 5u);
    EXPECT_EQ(home->state, HomeState::NothingUpAble) << "level 60 allows eight draws, all taken";

    // The skin follows the house at the next refresh, not at once.
    EXPECT_EQ(home->skinIdx, 1);
    game::GameGlobal::Instance().EventManager().OnUserDataChange.Invoke();
    rt().RunFrames(5);
    EXPECT_EQ(home->skinIdx, 2);
    ASSERT_TRUE(home->CurrentBG);
    EXPECT_EQ(home->CurrentBG->gameObject()->name(), "HomeBG2(Clone)");
    EXPECT_EQ(home->gameObject()->GetChild(0), home->CurrentBG->gameObject()) << "drawn behind all";
}

TEST_F(HomeServerTest, GiftsQueuedSkipTheOtherAlertsAndEventsDoNotAskAgain) {
    int notices = 0, popups = 0;
    game::HomeModes::Instance().showNotifyPanel = [&]() -> engine::Task<bool> {
        ++notices;
        co_return false;
    };
    game::RuleHooks::Instance().showRewards.Substitute(
        [&](std::vector<game::ItemReceiveData> items, engine::Vector3) -> engine::Task<void> {
            popups += static_cast<int>(items.size());
            co_return;
        });
    server.SetGifts(nlohmann::ordered_json::array({{{"gtype", 1}, {"gid", -1}, {"count", 3}}}));
    PlayerAt(5, 2, 1, 1);
    game::PlayerData::Instance().hasGift = true;
    auto shown = game::Home::Show(false);
    ASSERT_TRUE(Finish(shown));
    home = game::Home::instance();
    EXPECT_TRUE(home->alertRunning()) << "the gift request is on its way";
    // A retainer joins meanwhile: the screen redraws and asks the server nothing more.
    game::GameGlobal::Instance().EventManager().OnUserDataChange.Invoke();
    rt().RunUntil([&] { return !home->alertRunning(); }, 3000);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(notices, 0) << "no notice board over the gift popups";
    EXPECT_EQ(server.Received("game/gift/take").size(), 1u);
    EXPECT_FALSE(game::PlayerData::Instance().hasGift);
    // The next show has no gift flagged: the notice board is tried.
    auto again = game::Home::Show(false);
    ASSERT_TRUE(Finish(again));
    rt().RunFrames(3);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(server.Received("game/gift/take").size(), 1u);
}

TEST_F(HomeProgressTest, OfflineStepsStayLocal) {
    PlayerAt(2, 1, 1, 0);
    ShowHome();
    ASSERT_TRUE(testsupport::Tap(Find("Upgrade/btnRoleUp")));
    rt().RunFor(0.6);
    EXPECT_EQ(game::PlayerData::Instance().roleLvl, 2);
    EXPECT_EQ(Title(), "秀才");
    EXPECT_TRUE(Logged("SetState:NothingUpAble"));
}

// Where a label's glyphs are drawn, on the screen.
std::optional<engine::Rect> InkOf(engine::Text* text) {
    auto* rt = text->transform();
    const engine::Rect screen = engine::ScreenRectOf(rt);
    const engine::Rect local = rt->rect();
    if (local.width <= 0 || local.height <= 0) return std::nullopt;
    const float sx = screen.width / local.width, sy = screen.height / local.height;
    const engine::Vector2 pivot{screen.x + rt->pivot.x * screen.width, screen.y + (1 - rt->pivot.y) * screen.height};
    std::optional<engine::Rect> ink;
    for (const auto& q : text->cachedTextGenerator().quads()) {
        if (q.empty()) continue;
        const engine::Rect r{pivot.x + q.min.x * sx, pivot.y - q.max.y * sy, (q.max.x - q.min.x) * sx,
                             (q.max.y - q.min.y) * sy};
        if (!ink) {
            ink = r;
            continue;
        }
        const float x0 = std::min(ink->x, r.x), y0 = std::min(ink->y, r.y);
        const float x1 = std::max(ink->x + ink->width, r.x + r.width), y1 = std::max(ink->y + ink->height, r.y + r.height);
        ink = engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return ink;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(HomeProgressTest, UpgradeEffectsDrawOverNoLabel) {
    PlayerAt(8, 1, 1, 1);
    game::PlayerData::Instance().nextUpdateLvl = 8;
    ShowHome();
    auto effectsCoverNoText = [&](std::initializer_list<const char*> effects) {
        std::vector<engine::Graphic*> drawn;
        for (const char* name : effects) {
            engine::GameObject* effect = nullptr;
            for (auto* go : home->gameObject()->GetComponentsInChildren<engine::RectTransform>())
                if (go->gameObject()->name() == name) effect = go->gameObject();
            ASSERT_NE(effect, nullptr) << name;
            for (auto* g : effect->GetComponentsInChildren<engine::Graphic>())
                if (g->color.a > 0) drawn.push_back(g);
        }
        ASSERT_FALSE(drawn.empty());
        for (auto* label : home->gameObject()->GetComponentsInChildren<engine::Text>()) {
            if (label->text().empty() || label->color.a <= 0) continue;
            const auto ink = InkOf(label);
            if (!ink) continue;
            for (auto* g : drawn)
                EXPECT_FALSE(Overlap(engine::ScreenRectOf(g->transform()), *ink))
                    << g->gameObject()->name() << " over \"" << label->text() << "\"";
        }
    };
    ASSERT_TRUE(testsupport::Tap(Find("Upgrade/btnRoleUp")));
    rt().RunFor(0.6); // the new figure and its effect are in
    effectsCoverNoText({"roleUpEffect(Clone)", "upgrade(Clone)"});
    // Kept for a look: IC_SHOT_DIR=folder.
    if (const char* dir = std::getenv("IC_SHOT_DIR")) {
        engine::OffscreenRenderDevice device;
        engine::UISystem::Get().SetDevice(&device);
        rt().RunFrames(1);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (device.ReadPixels(rgba, w, h)) engine::SavePng(std::string(dir) + "/rank_up_effect.png", rgba, w, h);
        engine::UISystem::Get().SetDevice(nullptr);
    }
    rt().RunFor(1.5);
    ASSERT_TRUE(Shown("Upgrade/btnHouseUp"));
    ASSERT_TRUE(testsupport::Tap(Find("Upgrade/btnHouseUp")));
    rt().RunFor(0.3);
    effectsCoverNoText({"houseUpEffect(Clone)"});
}

TEST_F(HomeProgressTest, DecorationFollowsTheHouseAndComesBack) {
    auto decoration = [&]() -> std::string {
        auto* img = Find("House/HouseImg");
        for (int i = 0; i < img->childCount(); ++i) {
            auto* child = img->GetChild(i);
            if (!child->IsDestroyPending()) return child->name();
        }
        return "";
    };
    PlayerAt(1, 1, 1, 0);
    ShowHome();
    EXPECT_EQ(decoration(), "chicken(Clone)");
    EXPECT_EQ(home->desAnim->currentAnimation(), "idle");
    // Two refreshes while the fish loads make one fish.
    game::PlayerData::Instance().houseLvl = 2;
    home->RefreshAll();
    home->RefreshAll();
    rt().RunFrames(5);
    EXPECT_EQ(decoration(), "fish(Clone)");
    EXPECT_EQ(Find("House/HouseImg")->childCount(), 1);
    game::PlayerData::Instance().houseLvl = 3;
    home->RefreshAll();
    rt().RunFrames(5);
    EXPECT_EQ(decoration(), "");
    // A house back on level 1 (a reset record) gets its chicken again.
    game::PlayerData::Instance().houseLvl = 1;
    home->RefreshAll();
    rt().RunFrames(5);
    EXPECT_EQ(decoration(), "chicken(Clone)");
}

TEST_F(HomeProgressTest, RankTitleAndFigure) {
    PlayerAt(300, 13, 8, 26);
    ShowHome();
    EXPECT_EQ(Title(), "尚书");
    auto* bg = Find("Role/TitleBg")->transform();
    EXPECT_FLOAT_EQ(bg->sizeDelta.x, 32 * 2 + 70);
    ASSERT_TRUE(home->roleAnim);
    EXPECT_EQ(home->roleAnim->name(), "hero_13(Clone)");
    auto* skeleton = home->roleAnim->GetComponentInChildren<engine::SkeletonAnimation>();
    EXPECT_EQ(skeleton->currentAnimation(), "idle");
    // A rank without a name shows an empty title on a backing 70 wide; a rank without a figure
    // keeps the figure shown.
    game::PlayerData::Instance().roleLvl = 15;
    home->RefresRole();
    EXPECT_EQ(Title(), "");
    EXPECT_FLOAT_EQ(bg->sizeDelta.x, 70);
    EXPECT_TRUE(Logged("Error: Can't load the hero prefab, path=Assets/Res/UI/Home/Heroes/hero_15.prefab"));
    EXPECT_EQ(home->roleAnim->name(), "hero_13(Clone)");
}

} // namespace
