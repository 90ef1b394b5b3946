// The pieces the guides stand on: the bubble's text and line breaks, the dim layer's hole, the
// triggers armed from the player's state, and the guides' window files.

#include "tests/game/puzzle/guide/GuideScene.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/LocalSetting.h"
#include "game/puzzle/TipBubble.h"
#include "game/puzzle/guide/GuideFinishToHome.h"
#include "game/puzzle/guide/GuideMask.h"
#include "game/puzzle/guide/GuidePlayIdle.h"
#include "game/puzzle/guide/Windows.h"
#include "tests/support/DeclaredWindows.h"

using namespace guidetest;
using Guide = game::PlayGuideMonitor::Guide;

namespace {

// Lines are counted in characters, not bytes, and a mark that would open a line joins the one
// before it. With 4 per line, "一二三四，五六七八" puts the comma fifth on the first line and breaks after
// it.
TEST(TipBubbleTest, LinesBreakByCharacterAndAMarkNeverOpensALine) {
    struct Case {
        const char* text;
        // Zero turns breaking off, so the text comes back whole.
        int perLine;
        const char* lines;
        // This can be true without a line break: "一二三四。" at 4 per line stays one line of five
        // characters, its last mark pulled.
        bool pulled;
    } cases[] = {
        {"一二三四五六七八九十", 4, "一二三四\n五六七八\n九十", false},
        {"一二三四，五六七八", 4, "一二三四，\n五六七八", true},
        {"一二三四 五六", 4, "一二三四 \n五六", true}, // the space is one of the marks
        {"一二三四—五", 4, "一二三四—\n五", true},
        {"ab~cd", 2, "ab~\ncd", true},
        {"一二三四。", 4, "一二三四。", true},
        // "Ｌ" shares its first two bytes with "，": a test of bytes would take it for a mark.
        {"一二三四Ｌ五", 4, "一二三四\nＬ五", false},
        {"一二三", 0, "一二三", false},
        {"", 4, "", false},
    };
    for (const auto& c : cases) {
        // Starting from true makes a call that leaves the flag untouched fail in the rows that
        // expect false.
        bool pulled = true;
        EXPECT_EQ(game::TipBubble::BreakLines(c.text, c.perLine, pulled), c.lines) << c.text;
        EXPECT_EQ(pulled, c.pulled) << c.text;
    }
}

class GuideFrameworkTest : public GuideScene {
protected:
    // The bubble of a guide's window, looked at before the guide runs.
    game::TipBubble* Bubble() {
        // The window is shown directly, not through a trigger, and the search includes inactive
        // objects, so the bubble is found even while hidden.
        auto* w = game::UIManager::ShowUISync("Guide/PlayIdle");
        return w ? w->GetComponentInChildren<game::TipBubble>(true) : nullptr;
    }
};

// SetText changes only the height and the alignment: one line gets a fixed height and centred
// text, while longer text gets its preferred height plus padding and starts at the upper left.
// Widening belongs to SetTextAndAutoWidth alone.
TEST_F(GuideFrameworkTest, TheBubbleGrowsWithItsTextAndWidensForAPulledMark) {
    auto* tip = Bubble();
    ASSERT_NE(tip, nullptr);
    tip->SetText("点提示");
    EXPECT_EQ(tip->transform()->sizeDelta.y, game::TipBubble::kOneLineHeight);
    EXPECT_EQ(tip->tipLabel->alignment, engine::TextAnchor::MiddleCenter);
    const float width = tip->transform()->sizeDelta.x;
    tip->SetText("想不出来的时候，点一下提示按钮，就会帮你填上一个字，再想不出来就再点一下");
    const float preferred = tip->tipLabel->preferredHeight();
    // More than one and a half font sizes means the text really wrapped, so the checks below
    // concern a bubble of several lines.
    EXPECT_GT(preferred, 1.5f * tip->tipLabel->fontSize);
    EXPECT_EQ(tip->transform()->sizeDelta.y, preferred + game::TipBubble::kPadding);
    EXPECT_EQ(tip->tipLabel->alignment, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(tip->transform()->sizeDelta.x, width);

    const engine::Vector2 laidOut = tip->defaultSize;
    // The comma is the tenth character at nine per line, so it is pulled up to the first line, and
    // the label widens to make room for it.
    tip->SetTextAndAutoWidth("一二三四五六七八九，十", 9, 2);
    EXPECT_EQ(tip->tipLabel->text(), "一二三四五六七八九，\n十");
    EXPECT_EQ(tip->tipLabel->transform()->sizeDelta.x, laidOut.x + game::TipBubble::kPunctuationRoom);
    // Ten characters without a mark break after the ninth with nothing pulled. The label must
    // return to its laid-out size, so the extra room of the previous call may not build up.
    tip->SetTextAndAutoWidth("一二三四五六七八九十", 9, 2);
    EXPECT_EQ(tip->tipLabel->transform()->sizeDelta, laidOut);
}

// Whether any triangle of the mesh covers the point (the mask's own coordinates).
bool Covers(const engine::VertexHelper& vh, engine::Vector2 p) {
    auto& v = vh.vertices();
    auto& idx = vh.indices();
    // The sign tells on which side of the line from a to b the point c lies, and zero means it is
    // on the line.
    auto cross = [](engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        engine::Vector2 a = v[idx[i]].position.xy(), b = v[idx[i + 1]].position.xy(), c = v[idx[i + 2]].position.xy();
        float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        // A point is outside only when the signs are mixed, which holds for either winding and
        // counts edges as covered. For (0,0), (10,0), (0,10), the point (2,2) gives 20, 60, 20 and
        // is inside, while (8,8) gives 80, -60, 80 and is outside.
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST_F(GuideFrameworkTest, TheHoleFollowsItsTargetAndTouchesPassOnlyThroughIt) {
    auto* under = engine::GameObject::Create("Target", gameUI());
    under->layer = 5;
    under->transform()->sizeDelta = {100, 50};
    under->transform()->anchoredPosition = {50, 80};
    under->AddComponent<engine::Image>();
    // Created after the target under the same parent, the dim layer lies above it and catches its
    // touches.
    auto* layer = engine::GameObject::Create("Dim", gameUI());
    layer->layer = 5;
    layer->transform()->FillParent();
    auto* mask = layer->AddComponent<game::GuideMask>();
    mask->color = {0, 0, 0, 0.6f};
    mask->TargetItem = under->transform();
    rt().RunFrames(2);
    // The target is 100 by 50 around (50, 80), so it spans x from 0 to 100 and y from 55 to 105.
    EXPECT_EQ(mask->targetMin, (engine::Vector2{0, 55}));
    EXPECT_EQ(mask->targetMax, (engine::Vector2{100, 105}));
    const auto& mesh = mask->GetMesh();
    EXPECT_FALSE(Covers(mesh, {50, 80})) << "the hole stays undrawn";
    EXPECT_TRUE(Covers(mesh, {50, 120}));
    EXPECT_TRUE(Covers(mesh, {-200, -400}));

    const auto at = testsupport::ScreenCenterOf(under);
    EXPECT_FALSE(testsupport::HitsObject(under, at)) << "caught unless the hole lets touches through";
    mask->IsRaycast = true;
    EXPECT_TRUE(testsupport::HitsObject(under, at));
    EXPECT_FALSE(testsupport::HitsObject(under, {at.x, at.y - 60})) << "outside the target: caught";

    under->transform()->anchoredPosition = {-100, -200};
    // The mask follows its target as frames run, so one must pass after each change before the
    // corners or the mesh are read.
    rt().RunFrames(1);
    EXPECT_EQ(mask->targetMin, (engine::Vector2{-150, -225}));
    EXPECT_TRUE(Covers(mask->GetMesh(), {50, 80})) << "the old place is dimmed again";
    EXPECT_FALSE(Covers(mask->GetMesh(), {-100, -200}));

    // The target is still assigned but inactive, which counts as having none: both corners fall to
    // zero and the hole closes.
    under->SetActive(false);
    rt().RunFrames(1);
    EXPECT_EQ(mask->targetMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(mask->targetMax, (engine::Vector2{0, 0}));
    EXPECT_TRUE(Covers(mask->GetMesh(), {0, 10})) << "no target: the whole screen is dimmed";
}

// As the rows show, Play and FinishToHome need level 1, RoleUp needs role level 1 and a level of
// at most 2, and IdiomDetail goes up to level 3. PlayError and PlayIdle depend only on their done
// flags, whatever the level.
TEST_F(GuideFrameworkTest, TheTriggersArmedFollowThePlayersState) {
    struct Case {
        int level, roleLvl;
        bool wrongDone, idleDone;
        std::vector<Guide> armed;
    } cases[] = {
        {1, 1, false, false, {Guide::Play, Guide::FinishToHome, Guide::PlayError, Guide::RoleUp, Guide::PlayIdle, Guide::IdiomDetail}},
        {2, 1, false, false, {Guide::PlayError, Guide::RoleUp, Guide::PlayIdle, Guide::IdiomDetail}},
        {2, 2, true, true, {Guide::IdiomDetail}},
        {3, 1, false, true, {Guide::PlayError, Guide::IdiomDetail}},
        {4, 1, true, false, {Guide::PlayIdle}},
    };
    const Guide all[] = {Guide::Play, Guide::FinishToHome, Guide::PlayError, Guide::RoleUp, Guide::PlayIdle, Guide::IdiomDetail};
    for (const auto& c : cases) {
        auto& player = game::PlayerData::Instance();
        player.level = c.level;
        player.roleLvl = c.roleLvl;
        // Both flags are written for every row, since the settings would otherwise carry over from
        // the row before.
        game::LocalSetting::Instance().set_wrongTileGuideDone(c.wrongDone);
        game::LocalSetting::Instance().set_idleGuideDone(c.idleDone);
        // A new monitor for each row starts with nothing armed. Its Init reads the player and the
        // settings, so they must be set first.
        game::PlayGuideMonitor m(game::GameGlobal::Instance().EventManager());
        m.Init();
        for (Guide g : all) {
            // Each guide is checked both ways, so one armed without being listed fails as well as
            // one missing.
            const bool expected = std::find(c.armed.begin(), c.armed.end(), g) != c.armed.end();
            EXPECT_EQ(m.Armed(g), expected) << "level " << c.level << " guide " << static_cast<int>(g);
        }
    }
}

TEST_F(GuideFrameworkTest, AnIdleGuideAlreadyDoneLetsGoOfItsEventAndLeavesTheOthers) {
    auto& player = game::PlayerData::Instance();
    player.level = 2;
    player.roleLvl = 1;
    game::PlayGuideMonitor m(game::GameGlobal::Instance().EventManager());
    m.Init();
    // The flag changes after Init, so the trigger is still armed when the event arrives. It has to
    // look at the flag again then, and disarm without showing the guide.
    game::LocalSetting::Instance().set_idleGuideDone(true); // done since, in another way
    game::GameGlobal::Instance().EventManager().OnInGameShowing.Invoke(nullptr);
    EXPECT_FALSE(m.Armed(Guide::PlayIdle));
    EXPECT_EQ(CountOnScreen<game::GuidePlayIdle>(), 0);
    EXPECT_TRUE(m.Armed(Guide::RoleUp));
    // A finish screen of another level leaves the way-home trigger waiting.
    player.level = 1;
    game::PlayGuideMonitor first(game::GameGlobal::Instance().EventManager());
    first.Init();
    // The trigger was armed at level 1, but at the real finish of that level the player is already
    // on 2. Level 5 therefore does not match, and the trigger must neither fire nor be spent.
    player.level = 5;
    game::GameGlobal::Instance().EventManager().OnFinishShowing.Invoke(nullptr);
    EXPECT_TRUE(first.Armed(Guide::FinishToHome));
    EXPECT_EQ(CountOnScreen<game::GuideFinishToHome>(), 0);
}

TEST(GuideWindowsTest, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<game::GuideWindows>(uitest::ProjectRoot());
}

} // namespace
