// The home screen as a player meets it: which buttons the progress shows, the red dots over a day
// change, the one alert step of a show, the start button and the ID label.

#include "tests/game/home/HomeScene.h"

#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/TimeUtil.h"
#include "game/core/GameGlobal.h"
#include "game/data/player/LocalSetting.h"
#include "game/data/player/RedDotMgr.h"
#include "game/data/player/RuleHooks.h"
#include "game/home/stories/IdiomCollLayer.h"
#include "game/home/HomeStartBtn.h"
#include "game/home/IDentifyLabel.h"
#include "game/home/Windows.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/WordMenuPannel.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/dialogs/EvaluationGameLayer.h"
#include "game/ui/settings/OptionLayer.h"
#include "game/ui/window/UiHooks.h"
#include "tests/support/DeclaredWindows.h"

using namespace hometest;

namespace {

using HomeScreenTest = HomeScene;

TEST(HomeWindows, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<game::HomeWindows>(uitest::ProjectRoot());
}

TEST_F(HomeScreenTest, ButtonsFollowTheProgress) {
    ShowHome();
    struct Case {
        int level, role;
        bool challengeOpen;
        int poemGame;
        const char* shop;
        // rank, option, collect, challenge, judge, festival, shop
        bool shown[7];
    } cases[] = {
        {1, 1, true, 1, "false", {false, false, false, false, false, false, false}},
        {2, 1, true, 1, "false", {false, false, false, false, false, false, false}},
        {2, 2, true, 1, "false", {true, false, false, false, false, false, false}},
        {3, 1, true, 1, "false", {false, true, false, false, true, false, false}},
        {4, 1, true, 1, "false", {false, true, false, false, true, false, false}},
        {5, 1, true, 1, "false", {false, true, false, false, true, true, false}},
        {5, 1, true, 0, "false", {false, true, false, false, true, false, false}},
        {6, 1, true, 1, "false", {false, true, false, false, true, true, false}},
        {7, 3, true, 1, "true", {true, true, true, true, true, true, true}},
        {7, 3, false, 1, "true", {true, true, true, false, true, true, true}},
        {300, 13, true, 0, "TRUE", {true, true, true, true, true, false, false}},
    };
    const char* paths[7] = {"groupBtnLeft/btnRank",      "btnOption",   "groupBtnLeft/btnCollect",
                            "groupBtnLeft/btnChallenge", "groupBtnRight/btnJudge", "groupBtnRight/btnFestival",
                            "groupBtnRight/btnShop"};
    auto* conf = game::ConfigMgr::Instance().GetOnlineConf();
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " rank " + std::to_string(c.role));
        PlayerAt(c.level, c.role, 1, 0);
        game::HomeModes::Instance().challengeIsOpen = [&] { return c.challengeOpen; };
        conf->poemGame.gameID = c.poemGame;
        conf->openItemIAP = c.shop;
        home->RefreshAll();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Shown(paths[i]), c.shown[i]) << paths[i];
        EXPECT_TRUE(Shown("btnStart"));
    }
}

TEST_F(HomeScreenTest, ChallengeAndJudgeDotsRiseOnceADayThePoemDotWhileGamesAreLeft) {
    auto& dots = game::RedDotMgr::Instance();
    auto& modes = game::HomeModes::Instance();
    bool challengeStarted = false;
    modes.challengeIsOpenTime = [] { return true; };
    modes.challengeHasStarted = [&] { return challengeStarted; };
    modes.judgeIsInOpenTime = [] { return true; };
    modes.judgeRemainChances = [] { return 1; };
    auto* conf = game::ConfigMgr::Instance().GetOnlineConf();
    conf->poemGame.timeLeft = 3600;
    conf->poemGame.gameID = 0; // the festival button hidden; its dot is tested all the same
    PlayerAt(11, 3, 2, 2);
    game::PlayerData::Instance().poemGameLeft = 2;
    ShowHome();
    EXPECT_GT(dots.Get(game::RedDotType::NewChallenge), 0);
    EXPECT_GT(dots.Get(game::RedDotType::NewJudge), 0);
    EXPECT_GT(dots.Get(game::RedDotType::PoemGame), 0);

    // The windows clear their dots; later refreshes that day raise only the poem dot again.
    for (auto k : {game::RedDotType::NewChallenge, game::RedDotType::NewJudge, game::RedDotType::PoemGame}) dots.Clear(k);
    home->RefreshAll();
    EXPECT_EQ(dots.Get(game::RedDotType::NewChallenge), 0);
    EXPECT_EQ(dots.Get(game::RedDotType::NewJudge), 0);
    EXPECT_GT(dots.Get(game::RedDotType::PoemGame), 0);

    // The next local day: both rise again, unless the challenge has been started; a player below
    // level 11 gets no judge dot, one without poem games left no poem dot.
    dots.Clear(game::RedDotType::PoemGame);
    rt().virtualWallClock()->Advance(24LL * 3600 * 1000);
    challengeStarted = true;
    game::PlayerData::Instance().level = 10;
    game::PlayerData::Instance().poemGameLeft = 0;
    home->RefreshAll();
    EXPECT_EQ(dots.Get(game::RedDotType::NewChallenge), 0);
    EXPECT_EQ(dots.Get(game::RedDotType::NewJudge), 0);
    EXPECT_EQ(dots.Get(game::RedDotType::PoemGame), 0);
    challengeStarted = false;
    game::PlayerData::Instance().level = 11;
    home->RefreshAll();
    EXPECT_GT(dots.Get(game::RedDotType::NewChallenge), 0);
    EXPECT_GT(dots.Get(game::RedDotType::NewJudge), 0);
    EXPECT_EQ(game::LocalSetting::Instance().lastNotifyTime(), game::TimeUtil::ClientTime());
}

TEST_F(HomeScreenTest, OneAlertStepAShowAndNoneOverQueuedGifts) {
    int notices = 0, rates = 0, popups = 0;
    game::HomeModes::Instance().showNotifyPanel = [&]() -> engine::Task<bool> {
        ++notices;
        co_return false;
    };
    game::UiHooks::Instance().presentRate.Substitute([&] { ++rates; });
    game::RuleHooks::Instance().showRewards.Substitute(
        [&](std::vector<game::ItemReceiveData>, engine::Vector3) -> engine::Task<void> {
            ++popups;
            co_return;
        });
    PlayerAt(5, 2, 1, 1);
    game::PlayerData::Instance().createAt = game::TimeUtil::ServerTime() - 3 * 24 * 3600;
    ShowHome();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(rates, 1) << "the rating step at level 5, on a day after the account was made";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::EvaluationGameLayer::ShownKey, 0), 1);

    // Refreshes from events redraw the screen and open nothing.
    auto& events = game::GameGlobal::Instance().EventManager();
    events.OnUserDataChange.Invoke();
    events.OnResyncFromServer.Invoke();
    rt().RunFrames(3);
    EXPECT_EQ(notices, 1);

    // A show runs it again; the rating was asked once and is not asked again.
    ShowHome();
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(rates, 1);
    EXPECT_EQ(popups, 0) << "no gift flagged, none asked for";
}

TEST_F(HomeScreenTest, HiddenScreenIgnoresRefreshes) {
    PlayerAt(3, 1, 1, 0);
    ShowHome();
    home->gameObject()->SetActive(false);
    strip->calls.clear();
    PlayerAt(300, 13, 8, 26);
    game::GameGlobal::Instance().EventManager().OnUserDataChange.Invoke();
    EXPECT_TRUE(strip->calls.empty());
    EXPECT_EQ(home->skinIdx, 1);
    ShowHome();
    EXPECT_EQ(home->skinIdx, 2) << "the next show redraws everything";
    EXPECT_GE(strip->Count("UpdateInfo"), 1);
}

TEST_F(HomeScreenTest, ShowPresentsTheNewRetainerToTheStrip) {
    ShowHome();
    strip->calls.clear();
    auto shown = game::Home::Show(false, 3);
    ASSERT_TRUE(Finish(shown));
    EXPECT_EQ(strip->Count("ShowNewWife(3)"), 1);
    // Without a strip the screen does without one and says so once.
    log.clear();
    engine::Destroy(strip);
    strip = nullptr;
    rt().RunFrames(1);
    home->RefreshAll();
    home->RefreshAll();
    int said = 0;
    for (auto& l : log)
        said += l.find("no retinue strip") != std::string::npos;
    EXPECT_LE(said, 1);
}

TEST_F(HomeScreenTest, StartButtonSpendsEnergyOnlyForALevelNotPaidFor) {
    auto& player = game::PlayerData::Instance();
    player.energy = 1;
    player.round = 0;
    ShowHome();
    auto* startBtn = Find("btnStart")->GetComponent<game::HomeStartBtn>();
    EXPECT_TRUE(startBtn->energyImage->gameObject()->activeSelf()) << "starting costs one energy";
    ASSERT_TRUE(testsupport::Tap(Find("btnStart")));
    rt().RunFor(2);
    EXPECT_EQ(player.energy, 0);
    EXPECT_EQ(player.round, 1);
    ASSERT_NE(game::InGame::Instance(), nullptr);
    EXPECT_TRUE(game::InGame::Instance()->gameObject()->activeSelf());
    EXPECT_FALSE(home->gameObject()->activeSelf()) << "the screen hides behind the board";

    // Back home: the level is paid for, the mark is gone and a start spends nothing.
    game::InGame::Instance()->End();
    ShowHome();
    EXPECT_FALSE(startBtn->energyImage->gameObject()->activeSelf());
    ASSERT_TRUE(testsupport::Tap(Find("btnStart")));
    rt().RunFor(1);
    EXPECT_EQ(player.energy, 0);
    EXPECT_FALSE(home->gameObject()->activeSelf());

    // A level not paid for and no energy: the record's dialog, and the screen stays.
    game::InGame::Instance()->End();
    player.round = 0;
    int noEnergy = 0;
    game::RuleHooks::Instance().openGetCoinDialog.Substitute([&] { ++noEnergy; });
    ShowHome();
    ASSERT_TRUE(testsupport::Tap(Find("btnStart")));
    rt().RunFor(1);
    EXPECT_EQ(noEnergy, 1);
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_TRUE(InputOn());
}

TEST_F(HomeScreenTest, TheChallengeAndCollectionButtonsOpenTheirWindows) {
    PlayerAt(7, 2, 1, 0);
    game::HomeModes::Instance().challengeIsOpen = [] { return true; };
    ShowHome();
    // The daily challenge is built: its button opens the entry window and gives touch back.
    log.clear();
    ASSERT_TRUE(testsupport::Tap(Find("groupBtnLeft/btnChallenge")));
    rt().RunFor(0.6); // the window pops in; the button's own guard
    EXPECT_FALSE(Logged("ChallengeLayer.Show: a seam"));
    auto* entry = gameUI()->FindChild("ChallengeLayer");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(home->gameObject()->activeSelf());
    engine::Destroy(entry);
    rt().RunFrames(2);
    // The story collection is built: its button opens it.
    log.clear();
    ASSERT_TRUE(testsupport::Tap(Find("groupBtnLeft/btnCollect")));
    rt().RunFrames(5);
    EXPECT_FALSE(Logged("cannot load Assets/Res/UI/IdiomCollLayer/IdiomCollLayer.prefab"));
    auto* collection = gameUI()->GetComponentInChildren<game::IdiomCollLayer>(true);
    ASSERT_NE(collection, nullptr);
    // One name on the button and on the window it opens.
    auto* title = collection->gameObject()->FindChild("Panel/Title/Label");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Find("groupBtnLeft/btnCollect/Label")->GetComponent<engine::Text>()->text(),
              title->GetComponent<engine::Text>()->text());
}

TEST_F(HomeScreenTest, TheShopButtonOpensTheShopWhereTheConfigurationOpensIt) {
    PlayerAt(7, 2, 1, 0);
    game::ConfigMgr::Instance().GetOnlineConf()->openItemIAP = "true";
    ShowHome();
    ASSERT_TRUE(testsupport::Tap(Find("groupBtnRight/btnShop")));
    rt().RunFrames(5);
    EXPECT_NE(gameUI()->GetComponentInChildren<game::ShopPanel>(true), nullptr);
    EXPECT_FALSE(InputOn()) << "touch waits for the shop's show";
    rt().RunFor(0.5);
    EXPECT_TRUE(InputOn());
}

TEST_F(HomeScreenTest, TheSettingsIdiomBookRowOpensTheBook) {
    PlayerAt(7, 2, 1, 0);
    ShowHome();
    ASSERT_TRUE(testsupport::Tap(Find("btnOption")));
    rt().RunFor(1.0); // the panel pops in
    auto* settings = gameUI()->GetComponentInChildren<game::OptionLayer>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(testsupport::Tap(settings->gameObject()->FindChild("Layer/WordsItem")));
    rt().RunFrames(10);
    EXPECT_NE(gameUI()->GetComponentInChildren<game::WordMenuPannel>(), nullptr);
    EXPECT_FALSE(Logged("idiom book window: a seam, not connected yet"));
}

TEST(IDentifyLabelText, IdWithTheMarkOfAnAccountNotYetAssigned) {
    EXPECT_EQ(game::IDentifyLabel::TextOf(0, 5), "");
    EXPECT_EQ(game::IDentifyLabel::TextOf(10015, 0), "ID: 10015!");
    EXPECT_EQ(game::IDentifyLabel::TextOf(10015, 5), "ID: 10015");
}

} // namespace
