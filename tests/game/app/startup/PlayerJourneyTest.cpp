// A player's first minutes through the real start-up, board, guides and home screen, tapped as a
// finger would: level 1 under its guide, the way home, the first rank-up under its guide; and from
// the home screen a round that ends in the first marriage draw and the new retainer on the strip.

#include "tests/game/data/account/AccountScene.h"
#include "tests/game/app/startup/StartupScene.h"
#include "tests/support/BoardDriver.h"
#include "tests/support/UiDriver.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/player/InitMark.h"
#include "game/home/HomeStartBtn.h"
#include "game/home/NamePanel.h"
#include "game/home/marry/MarryLayer.h"
#include "game/home/marry/MarrySedan.h"
#include "game/home/wife/HomeWife.h"
#include "game/home/wife/HomeWifeScroll.h"
#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/FinishLayer.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TileData.h"
#include "game/puzzle/TilesManager.h"
#include "game/puzzle/TipBubble.h"
#include "game/puzzle/guide/GuideComponents.h"
#include "game/puzzle/guide/GuideFinishToHome.h"
#include "game/puzzle/guide/GuideMask.h"
#include "game/puzzle/guide/GuidePlay.h"
#include "game/puzzle/guide/GuidePlayIdle.h"
#include "game/puzzle/guide/GuideRoleUp.h"
#include "game/ui/widgets/OnlyOneClickButton.h"

#include <string>

using namespace game;
using testsupport::Fault;
using testsupport::FaultSpec;

namespace {

class PlayerJourneyTest : public accounttest::AccountScene {
protected:
    PlayerJourneyTest() {
        // As the launcher: the guides' monitor on the hub too.
        startuptest::PrepareFirstScene(true);
    }

    // The start-up from the loading screen to the player's first screen.
    void Enter(Loading::Entry expected) {
        LoadScript(startuptest::HostScript(false));
        auto* loading = startuptest::OpenLoading();
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(rt().RunUntil([&] { return loading->stage() == Loading::Stage::Done; }, 3000));
        ASSERT_EQ(loading->entry(), expected);
    }

    TilesManager* Board() const {
        auto* window = InGame::Instance();
        return window ? window->gameObject()->GetComponentInChildren<TilesManager>() : nullptr;
    }
    // The board running `level` with its pool risen in.
    void WaitForBoard(int level) {
        ASSERT_TRUE(rt().RunUntil([&] { return startuptest::BoardRunning() && Board()->SelectedTile(); }, 600));
        ASSERT_EQ(InGame::Instance()->gameController->level, level);
        rt().RunFrames(45);
    }
    AnswerTile* Pool(const std::string& word) const { return testsupport::PoolTile(Board(), word); }
    void PlayToTheEnd() {
        testsupport::PlayToTheEnd(Board());
        ASSERT_EQ(Board()->SelectedTile(), nullptr);
    }
    FinishLayer* WaitForFinish() {
        FinishLayer* finish = nullptr;
        rt().RunUntil(
            [&] {
                finish = OnScreen<FinishLayer>();
                return finish && finish->homeBtn;
            },
            600);
        rt().RunFor(1); // the buttons pop in
        return finish;
    }
    // The real home screen up, with the board put away.
    Home* WaitForHome() {
        rt().RunUntil([] { return Home::instance() && Home::instance()->gameObject()->activeInHierarchy(); }, 600);
        Home* home = Home::instance();
        if (!home || !home->gameObject()->activeInHierarchy()) return nullptr;
        rt().RunFor(1); // the fade-in
        return home;
    }

    template <class T>
    T* OnScreen() const {
        for (T* c : root->gameObject()->template GetComponentsInChildren<T>())
            if (!c->gameObject()->IsDestroyPending()) return c;
        return nullptr;
    }
    // The paths of the text bubbles on screen apart from the retinue strip's and the level-2 idle
    // guide's (which waits for 10 s without a press).
    std::string LooseBubbles() const {
        std::string paths;
        for (TipBubble* b : root->gameObject()->GetComponentsInChildren<TipBubble>()) {
            auto* go = b->gameObject();
            if (go->IsDestroyPending() || go->GetComponentInParent<HomeWifeScroll>(true) ||
                go->GetComponentInParent<GuidePlayIdle>(true))
                continue;
            std::string path;
            for (auto* o = go; o; o = o->parent())
                path = o->name() + "/" + path;
            paths += path + " (scale " + std::to_string(go->transform()->localScale.x) + ") ";
        }
        return paths;
    }
    std::string BubbleText(GuideRoleUp* guide) const {
        return guide->tip && guide->tip->tipLabel ? guide->tip->tipLabel->text() : "";
    }
};

enum class RankUpEnd { ByTheStartButton, ByAServerResync };

class FirstMinutes : public PlayerJourneyTest, public ::testing::WithParamInterface<RankUpEnd> {};

TEST_P(FirstMinutes, NewPlayerOffLineThroughLevelOneHomeAndTheFirstRankUp) {
    server.SetFault("handshake", FaultSpec(Fault::Http500));
    auto& player = PlayerData::Instance();
    ASSERT_NO_FATAL_FAILURE(Enter(Loading::Entry::Puzzle));
    ASSERT_FALSE(InitMark::Instance().hasNetwork);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(1));

    // Level 1 under its guide: only the pointed tile takes taps.
    auto* play = OnScreen<GuidePlay>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->step(), 1);
    TileActor* first = Board()->SelectedTile();
    ASSERT_EQ(first->data->Word(), "腾");
    AnswerTile* other = nullptr;
    for (auto& t : Board()->answers)
        if (t && t->Isvalid() && t->data->Word() != "腾") other = t.Get();
    ASSERT_NE(other, nullptr);
    const std::string otherWord = other->data->Word();
    EXPECT_FALSE(testsupport::Tap(other->gameObject()));
    EXPECT_FALSE(testsupport::Tap(InGame::Instance()->gameObject()->FindChild("Bg")));
    EXPECT_EQ(Board()->SelectedTile(), first) << "a tap beside the pointed tile does nothing";
    EXPECT_EQ(first->data->state, TileState::Empty);
    EXPECT_NE(Pool(otherWord), nullptr);

    ASSERT_TRUE(testsupport::Tap(Pool("腾")->gameObject()));
    EXPECT_EQ(first->AnswerWord(), "腾");
    EXPECT_EQ(play->step(), 2);
    EXPECT_FALSE(play->mask->gameObject()->activeSelf());
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());

    // The level-complete screen points the way home.
    FinishLayer* finish = WaitForFinish();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(player.level, 2);
    EXPECT_EQ(OnScreen<GuidePlay>(), nullptr);
    auto* toHome = OnScreen<GuideFinishToHome>();
    ASSERT_NE(toHome, nullptr);
    EXPECT_TRUE(toHome->hand->gameObject()->activeSelf());
    ASSERT_TRUE(testsupport::Tap(finish->homeBtn->gameObject()));

    // The real home screen, under the rank-up guide.
    Home* home = WaitForHome();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(InGame::Instance()->gameObject()->activeInHierarchy()) << "the board is put away";
    EXPECT_EQ(OnScreen<FinishLayer>(), nullptr);
    EXPECT_EQ(OnScreen<GuideFinishToHome>(), nullptr);
    EXPECT_EQ(home->state, HomeState::RoleUpAble);
    auto* guide = OnScreen<GuideRoleUp>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->step(), 1);
    EXPECT_TRUE(guide->hand->gameObject()->activeSelf());
    EXPECT_FALSE(home->cg->blocksRaycasts);
    testsupport::Tap(home->startBtn->gameObject());
    rt().RunFor(0.5);
    EXPECT_TRUE(home->gameObject()->activeInHierarchy()) << "the start button waits for the rank-up";
    EXPECT_FALSE(InGame::Instance()->gameObject()->activeInHierarchy());

    ASSERT_TRUE(testsupport::Tap(home->roleUpBtn->gameObject()));
    EXPECT_EQ(player.roleLvl, 2);
    // The effect, then the praise over a full-screen catcher.
    ASSERT_TRUE(rt().RunUntil([&] { return guide->full->gameObject()->activeSelf(); }, 60 * 5));
    EXPECT_EQ(BubbleText(guide), GuideRoleUp::kPraiseText);
    testsupport::TapAt({320, 200});
    rt().RunFor(0.4);
    ASSERT_EQ(guide->step(), 3);
    EXPECT_EQ(BubbleText(guide), GuideRoleUp::kLadderText);
    EXPECT_TRUE(home->cg->blocksRaycasts);
    engine::Handle<TipBubble> bubble = guide->tip;
    engine::Handle<GuideRoleUp> held(guide);

    if (GetParam() == RankUpEnd::ByAServerResync) {
        GameGlobal::Instance().EventManager().OnResyncFromServer.Invoke();
        rt().RunFrames(2);
        EXPECT_FALSE(held && !held->gameObject()->IsDestroyPending()) << "a resync ends the guide";
    } else {
        // The rank figure opens the ladder and drops the bubble; the guide stays for the start button.
        ASSERT_TRUE(testsupport::Tap(home->roleBtn->gameObject()));
        NamePanel* ladder = nullptr;
        ASSERT_TRUE(rt().RunUntil([&] { return (ladder = OnScreen<NamePanel>()) != nullptr; }, 300));
        rt().RunFor(1);
        EXPECT_FALSE(bubble && bubble->gameObject()->activeInHierarchy());
        EXPECT_EQ(OnScreen<GuideRoleUp>(), guide);
        ASSERT_TRUE(testsupport::Tap(ladder->closeBtn->gameObject()));
        rt().RunFor(1);
        EXPECT_EQ(OnScreen<NamePanel>(), nullptr);
    }
    EXPECT_FALSE(bubble && !bubble->gameObject()->IsDestroyPending() && bubble->gameObject()->activeInHierarchy())
        << "the guide's bubble is not left behind";

    // Input is the player's again: the start button plays level 2, and the guide is gone with all
    // it put up.
    ASSERT_TRUE(testsupport::Tap(home->startBtn->gameObject()));
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(2));
    EXPECT_EQ(OnScreen<GuideRoleUp>(), nullptr);
    EXPECT_EQ(OnScreen<GuideMask>(), nullptr);
    EXPECT_EQ(LooseBubbles(), "");
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(player.roleLvl, 2);
}

INSTANTIATE_TEST_SUITE_P(Ends, FirstMinutes,
                         ::testing::Values(RankUpEnd::ByTheStartButton, RankUpEnd::ByAServerResync),
                         [](const auto& info) {
                             return std::string(info.param == RankUpEnd::ByTheStartButton ? "ByTheStartButton"
                                                                                          : "ByAServerResync");
                         });

TEST_F(PlayerJourneyTest, FromHomeARoundEndsInTheFirstMarriageDrawAndTheRetainerJoinsTheStrip) {
    // A player back on line at level 4, one level short of the first draw, still at the first rank.
    startuptest::SaveEarlierRecord(4, 7);
    constexpr int kRetainer = 4;
    // The server grants the held retainer and deals energy as the next draw.
    server.SetFault("game/player/mWife", {Fault::Body, 0, R"({"errcode":0,"data":{"success":0,"cnt":-102}})"});
    auto& player = PlayerData::Instance();
    ASSERT_NO_FATAL_FAILURE(Enter(Loading::Entry::Home));
    ASSERT_TRUE(InitMark::Instance().hasNetwork);
    Home* home = WaitForHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(OnScreen<GuideRoleUp>(), nullptr) << "the rank-up guide is for the first home only";
    ASSERT_TRUE(player.wives.empty());

    ASSERT_TRUE(testsupport::Tap(home->startBtn->gameObject()));
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(4));
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    FinishLayer* finish = WaitForFinish();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(player.level, 5);
    ASSERT_TRUE(testsupport::Tap(finish->homeBtn->gameObject()));
    ASSERT_EQ(WaitForHome(), home);

    ASSERT_EQ(home->state, HomeState::RoleUpAble);
    ASSERT_TRUE(testsupport::Tap(home->roleUpBtn->gameObject()));
    rt().RunFor(2);
    EXPECT_EQ(player.roleLvl, 2);
    ASSERT_EQ(home->state, HomeState::WifeUpAble) << "level 5 offers the first retainer";
    ASSERT_TRUE(home->wifeUpBtn->gameObject()->activeInHierarchy());

    player.nextWife = kRetainer; // the retainer the record holds for the next draw
    ASSERT_TRUE(testsupport::Tap(home->wifeUpBtn->gameObject()));
    MarryLayer* layer = nullptr;
    ASSERT_TRUE(rt().RunUntil([&] { return (layer = OnScreen<MarryLayer>()) != nullptr; }, 300));
    rt().RunFor(0.6);
    EXPECT_FALSE(home->gameObject()->activeInHierarchy()) << "the draw covers the home screen";
    ASSERT_TRUE(testsupport::Tap(layer->SedanAt(2)->gameObject()));
    rt().RunFor(2.5);
    EXPECT_EQ(player.wives, (std::vector<int>{kRetainer}));
    EXPECT_EQ(player.marryCnt, 1);
    EXPECT_EQ(player.nextWife, -102);
    EXPECT_EQ(server.Received("game/player/mWife").size(), 1u);
    EXPECT_TRUE(layer->GetWife->activeSelf());
    rt().RunFor(0.5);
    ASSERT_TRUE(testsupport::Tap(layer->OutBtn->gameObject()));

    ASSERT_EQ(WaitForHome(), home);
    rt().RunFor(2); // the newcomer is scrolled to and presented
    EXPECT_EQ(OnScreen<MarryLayer>(), nullptr);
    auto* strip = dynamic_cast<HomeWifeScroll*>(home->WifeStrip());
    ASSERT_NE(strip, nullptr);
    int slots = 0;
    for (auto& wife : strip->AllWifeList)
        if (wife && wife->WifeID == kRetainer && wife->gameObject()->activeInHierarchy()) ++slots;
    EXPECT_EQ(slots, 1) << "the strip shows the new retainer once";
    EXPECT_NE(home->state, HomeState::WifeUpAble);
    EXPECT_TRUE(InputOn());
}

} // namespace
