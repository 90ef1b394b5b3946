// The daily challenge played as a player plays it, from the home screen's button to the result
// and the chip card, against the fake game server: start, continue across a restart, the whole
// board judged at once, the reward inside the minute and the result outside it, the review, the
// refused starts, and the tips offer.

#include "tests/game/modes/challenge/ChallengeScene.h"

#include "game/core/GameGlobal.h"
#include "game/data/player/InitMark.h"
#include "game/data/config/OnlineConf.h"
#include "game/data/player/RedDotMgr.h"
#include "game/modes/challenge/ChallengeHeadBar.h"
#include "game/modes/challenge/Windows.h"
#include "game/modes/creator/InCreation.h"
#include "game/puzzle/TileData.h"
#include "tests/support/DeclaredWindows.h"

#include <gtest/gtest.h>

namespace {

using challengetest::ChallengeScene;
using State = game::ChallengeLayer::ChallengeState;

class ChallengeFlowTest : public ChallengeScene {
protected:
    // Every cell of the small board in record order.
    std::vector<const game::TileActor*> Cells() const {
        const auto board = challengetest::SmallBoard();
        std::vector<const game::TileActor*> out;
        for (size_t j = 0; j < board["word"].size(); ++j)
            out.push_back(Cell(board["posx"][j].get<int>(), board["posy"][j].get<int>()));
        return out;
    }
    bool AllCells(game::TileState s) const {
        for (auto* c : Cells())
            if (!c || c->data->state != s) return false;
        return true;
    }
    void PlayRight() {
        testsupport::PlayToTheEnd(board());
        rt().RunFor(2); // the right wave, then the end check a second after it
    }
};

TEST(ChallengeWindows, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<game::ChallengeWindows>(uitest::ProjectRoot());
}

TEST_F(ChallengeFlowTest, PlayedFromTheHomeButtonToTheRewardTheResultAndTheChipCard) {
    game::RedDotMgr::Instance().Set(game::RedDotType::NewChallenge, 1);
    auto* e = EntryFromHome();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->state(), State::NotStart);
    EXPECT_TRUE(e->startLabel->activeSelf());
    EXPECT_EQ(game::RedDotMgr::Instance().Get(game::RedDotType::NewChallenge), 0);

    int successes = 0;
    auto success = game::GameGlobal::Instance().EventManager().OnChallengeSuccess.Subscribe(root, [&] { ++successes; });
    ASSERT_TRUE(TapMain());
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(entry(), nullptr);
    EXPECT_EQ(server.Received("game/chall/start").size(), 1u);
    EXPECT_TRUE(game::GameController::IsChallenge());
    EXPECT_TRUE(game::GameGlobal::Instance().isGaming);
    // Every cell blank, one pool tile a cell in the record's order.
    EXPECT_TRUE(AllCells(game::TileState::Empty));
    ASSERT_EQ(board()->answers.size(), 7u);
    EXPECT_EQ(board()->answers[1]->data->Word(), "心");
    EXPECT_EQ(HeadText().rfind("用时:00分0", 0), 0u) << HeadText();

    // A full board with a wrong character says only that it is wrong: every filled cell.
    auto* b = board();
    bool swapped = false;
    for (size_t taps = 0; b->SelectedTile() && taps < b->answers.size(); ++taps) {
        const std::string want = b->SelectedTile()->data->Word();
        std::string give = swapped && testsupport::PoolTile(b, want) ? want : "";
        for (auto& t : b->answers)
            if (give.empty() && t && t->Isvalid() && (swapped || t->data->Word() != want)) give = t->data->Word();
        swapped = true;
        ASSERT_TRUE(testsupport::TapPool(b, give)) << give;
    }
    rt().RunFrames(5);
    EXPECT_TRUE(AllCells(game::TileState::Wrong));
    EXPECT_TRUE(server.Received("game/chall/finish").empty());

    // Recalled and played right: the board ends, inside the minute.
    ASSERT_TRUE(testsupport::Tap(boardWindow()->gameObject()->FindChild("Toolbar/btnRecall")));
    rt().RunFrames(5);
    EXPECT_TRUE(AllCells(game::TileState::Empty));
    PlayRight();
    ASSERT_EQ(server.Received("game/chall/finish").size(), 1u);
    const auto finish = server.Received("game/chall/finish")[0];
    EXPECT_EQ(finish.Field("tid"), std::to_string(data().GetTid()));
    EXPECT_EQ(finish.Field("ft"), std::to_string(data().info.finishTime));
    EXPECT_GE(data().GetDuration(), 1);
    EXPECT_LE(data().GetDuration(), 60);
    EXPECT_EQ(boardWindow(), nullptr);
    EXPECT_FALSE(game::GameGlobal::Instance().isGaming);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("challenge_" + std::to_string(data().GetTid()), "none"), "none");

    auto* reward = Open<game::RewardLayer>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(data().getRewardID(), data().GetTid());
    ASSERT_TRUE(testsupport::Tap(reward->okBtn->gameObject()));
    rt().RunFrames(2);
    testsupport::Tap(reward->okBtn->gameObject()); // a second tap claims nothing more
    rt().RunFor(1.7);
    EXPECT_EQ(server.Received("game/chall/getReward").size(), 1u);
    EXPECT_EQ(data().getRewardID(), 0);
    EXPECT_TRUE(server.ChallengeRecord()["rewarded"].get<bool>());
    EXPECT_EQ(Open<game::RewardLayer>(), nullptr);

    auto* result = Open<game::ChallengeFinishLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->justFinish);
    EXPECT_TRUE(ShowsText(game::ChallengeFinishLayer::TimeText(data().GetDuration())));
    EXPECT_TRUE(ShowsText("意气风发"));
    ASSERT_TRUE(testsupport::Tap(result->homeBtn->gameObject()));
    rt().RunFor(0.5);
    EXPECT_EQ(Open<game::ChallengeFinishLayer>(), nullptr);
    EXPECT_NE(Open<game::ChipReceiveLayer>(), nullptr);
    rt().RunFor(2); // the card's entrance
    EXPECT_TRUE(InputOn());
}

TEST_F(ChallengeFlowTest, OutsideTheMinuteTheResultComesStraightAndItsReviewOpensNoCard) {
    ASSERT_NE(EntryFromHome(), nullptr);
    ASSERT_TRUE(TapMain());
    ASSERT_NE(board(), nullptr);
    ClockAdvance(90);
    rt().RunFrames(2);
    EXPECT_EQ(HeadText().rfind("用时:01分3", 0), 0u) << HeadText();
    PlayRight();
    EXPECT_EQ(Open<game::RewardLayer>(), nullptr);
    EXPECT_EQ(data().getRewardID(), 0);
    auto* result = Open<game::ChallengeFinishLayer>();
    ASSERT_NE(result, nullptr);
    const int title = result->titleIndex();
    EXPECT_GE(title, 1);
    EXPECT_LE(title, 7);
    ASSERT_TRUE(testsupport::Tap(result->homeBtn->gameObject()));
    rt().RunFor(0.5);
    ASSERT_NE(Open<game::ChipReceiveLayer>(), nullptr);
    engine::Destroy(Open<game::ChipReceiveLayer>()->gameObject());
    rt().RunFrames(2);
    EXPECT_TRUE(server.Received("game/chall/getReward").empty());

    // Later the same day: done, and the result again with the same title, without the card.
    auto* e = EntryFromHome();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->state(), State::Finished);
    EXPECT_TRUE(e->finishLabel->activeSelf());
    ASSERT_TRUE(TapMain());
    EXPECT_EQ(server.Received("game/chall/start").size(), 1u);
    result = Open<game::ChallengeFinishLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->justFinish);
    EXPECT_EQ(result->titleIndex(), title);
    EXPECT_EQ(entry(), nullptr);
    ASSERT_TRUE(testsupport::Tap(result->homeBtn->gameObject()));
    rt().RunFor(0.5);
    EXPECT_EQ(Open<game::ChipReceiveLayer>(), nullptr);
    EXPECT_EQ(server.Received("game/chall/finish").size(), 1u);
}

TEST_F(ChallengeFlowTest, AStartedBoardContinuesAcrossARestartWithItsClockRunning) {
    ASSERT_NE(EntryFromHome(), nullptr);
    ASSERT_TRUE(TapMain());
    ASSERT_NE(board(), nullptr);
    const int64_t started = data().StartTime();
    const auto first = board()->SelectedTile()->data->Word();
    ASSERT_TRUE(testsupport::TapPool(board(), first));
    rt().RunFor(2.5); // past the home button's guard
    ASSERT_TRUE(testsupport::Tap(boardWindow()->gameObject()->FindChild("HeadBar/btnHome")));
    rt().RunFor(1);
    EXPECT_EQ(boardWindow(), nullptr);
    const std::string key = "challenge_" + std::to_string(data().GetTid());
    EXPECT_NE(engine::PlayerPrefs::GetString(key, ""), "");

    ClockAdvance(600);
    NewProcess();
    auto* e = EntryFromHome();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->state(), State::Started);
    EXPECT_TRUE(e->continueLabel->activeSelf());
    ASSERT_TRUE(TapMain());
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(data().StartTime(), started);
    int filled = 0;
    for (auto* c : Cells())
        filled += c->data->state == game::TileState::Fill;
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(HeadText().rfind("用时:10分", 0), 0u) << HeadText();
    PlayRight();
    EXPECT_NE(Open<game::ChallengeFinishLayer>(), nullptr);
}

TEST_F(ChallengeFlowTest, AFailedStartAndABoardThatFailsTheCheckAreRefusedWithNoBoard) {
    struct Case {
        const char* what;
        void (*spoil)(testsupport::FakeGameServer&);
    } cases[] = {
        {"the server refuses", [](testsupport::FakeGameServer& s) { s.SetErrcode("game/chall/start", 5); }},
        {"the server fails", [](testsupport::FakeGameServer& s) {
             s.SetFault("game/chall/start", testsupport::FaultSpec(testsupport::Fault::Http500));
         }},
        {"a cell off the board", [](testsupport::FakeGameServer& s) {
             auto b = challengetest::SmallBoard();
             b["posx"][0] = 11;
             s.SetChallengeBoards({b});
         }},
        {"an idiom the cells do not spell", [](testsupport::FakeGameServer& s) {
             auto b = challengetest::SmallBoard();
             b["word"][1] = "新";
             s.SetChallengeBoards({b});
         }},
        {"no board at all", [](testsupport::FakeGameServer& s) { s.SetChallengeBoards({nlohmann::ordered_json()}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.ClearFaults();
        server.SetErrcode("game/chall/start", 0);
        server.SetChallengeBoards({challengetest::SmallBoard()});
        c.spoil(server);
        auto* e = EntryFromHome();
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(TapMain());
        rt().RunUntil([&] { return ShowsText(game::ChallengeLayer::StartFailedToast) || boardWindow(); }, 900);
        EXPECT_TRUE(ShowsText(game::ChallengeLayer::StartFailedToast));
        EXPECT_EQ(boardWindow(), nullptr);
        ASSERT_EQ(entry(), e);
        EXPECT_EQ(e->state(), State::NotStart);
        EXPECT_TRUE(e->mainBtn->interactable);
        EXPECT_EQ(data().StartTime(), 0);
        e->Hide();
        rt().RunFor(2.5); // the toast goes
    }
}

TEST_F(ChallengeFlowTest, ThePlayerWithoutHintsIsOfferedThemOnceADayAndTheStartGoesOnEitherWay) {
    auto& conf = *game::ConfigMgr::Instance().GetOnlineConf();
    conf.openChallengeTip = "true";
    auto& player = game::PlayerData::Instance();
    player.tipCnt = 0;

    // Closed: no hints, the board opens, and the offer comes again on the next start.
    ASSERT_NE(EntryFromHome(), nullptr);
    ASSERT_TRUE(testsupport::Tap(entry()->mainBtn->gameObject()));
    rt().RunFor(0.5);
    auto* offer = Open<game::CheckTipPanel>();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(ShowsText("提示x2"));
    EXPECT_EQ(boardWindow(), nullptr);
    ASSERT_TRUE(testsupport::Tap(offer->closeBtn->gameObject()));
    rt().RunFor(1);
    EXPECT_NE(board(), nullptr);
    EXPECT_EQ(player.tipCnt, 0);
    EXPECT_FALSE(game::CheckTipPanel::getIsChallengeToday());
    rt().RunFor(2.5);
    ASSERT_TRUE(testsupport::Tap(boardWindow()->gameObject()->FindChild("HeadBar/btnHome")));
    rt().RunFor(1);

    // A refused video leaves the offer open; a watched one grants two hints and the board opens.
    videoAnswers = {false};
    ASSERT_NE(EntryFromHome(), nullptr);
    ASSERT_TRUE(testsupport::Tap(entry()->mainBtn->gameObject()));
    rt().RunFor(0.5);
    offer = Open<game::CheckTipPanel>();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(testsupport::Tap(offer->watchBtn->gameObject()));
    rt().RunFor(3.5);
    ASSERT_EQ(Open<game::CheckTipPanel>(), offer);
    EXPECT_EQ(player.tipCnt, 0);
    ASSERT_TRUE(testsupport::Tap(offer->watchBtn->gameObject()));
    rt().RunFor(4.5);
    EXPECT_EQ(Open<game::CheckTipPanel>(), nullptr);
    EXPECT_EQ(player.tipCnt, 2);
    EXPECT_EQ(videos, (std::vector<std::string>{"tipBeforeChallenge", "tipBeforeChallenge"}));
    ASSERT_EQ(server.Received("game/welfare/got-free-reward").size(), 1u);
    EXPECT_EQ(server.Received("game/welfare/got-free-reward")[0].Field("type"), "tipCnt");
    EXPECT_TRUE(game::CheckTipPanel::getIsChallengeToday());
    EXPECT_NE(board(), nullptr);
    rt().RunFor(2.5);
    ASSERT_TRUE(testsupport::Tap(boardWindow()->gameObject()->FindChild("HeadBar/btnHome")));
    rt().RunFor(1);

    // Taken today: no offer, even with no hints left.
    player.tipCnt = 0;
    ASSERT_NE(EntryFromHome(), nullptr);
    ASSERT_TRUE(TapMain());
    EXPECT_EQ(Open<game::CheckTipPanel>(), nullptr);
    EXPECT_NE(board(), nullptr);
}

TEST_F(ChallengeFlowTest, TheHeadBarShowsTheTimeUsedUpToThirtyMinutes) {
    struct Case {
        int64_t elapsed;
        const char* text;
    } cases[] = {{-3, "用时:00分00秒"}, {59, "用时:00分59秒"}, {29 * 60 + 59, "用时:29分59秒"}, {30 * 60, "用时:超过30分"}};
    for (const auto& c : cases)
        EXPECT_EQ(game::ChallengeHeadBar::DurationText(c.elapsed), c.text);
    EXPECT_EQ(game::ChallengeFinishLayer::TimeText(1800), "用时：30分00秒");
    EXPECT_EQ(game::ChallengeFinishLayer::TimeText(1801), "用时：超过30分");
    // A review with no kept title, or one out of range, shows the draw without keeping it.
    EXPECT_EQ(game::ChallengeFinishLayer::TitleIndex(false, 0, 4), 4);
    EXPECT_EQ(game::ChallengeFinishLayer::TitleIndex(false, 8, 4), 4);
    EXPECT_EQ(game::ChallengeFinishLayer::TitleIndex(false, 3, 4), 3);
    EXPECT_EQ(game::ChallengeFinishLayer::TitleIndex(true, 3, 4), 4);
}

} // namespace

namespace {

TEST_F(ChallengeFlowTest, TheOfferAdvertisesMembershipOnlyToThoseWithoutItWhileItIsOnSale) {
    auto& conf = *game::ConfigMgr::Instance().GetOnlineConf();
    auto& player = game::PlayerData::Instance();
    struct Case {
        const char* what;
        const char* onSale;
        bool member;
        bool bubble;
        float height;
        const char* count;
    } cases[] = {
        {"no member, on sale", "true", false, true, 473, "提示x2"},
        {"a member", "true", true, false, 350, "提示x4"},
        {"not on sale", "false", false, false, 350, "提示x2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        conf.openMemberIAP = c.onSale;
        player.isForeverMember = c.member;
        auto offer = game::CheckTipPanel::Show();
        rt().RunFor(0.5);
        auto* panel = Open<game::CheckTipPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->bubbleVIP->activeSelf(), c.bubble);
        EXPECT_EQ(panel->groupAll->sizeDelta.y, c.height);
        EXPECT_EQ(panel->labelCount->text(), c.count);
        EXPECT_EQ(game::CheckTipPanel::OfferedCount(), c.member ? 4 : 2);
        ASSERT_TRUE(testsupport::Tap(panel->closeBtn->gameObject()));
        ASSERT_TRUE(Finish(offer));
        EXPECT_FALSE(offer.Result());
        rt().RunFrames(2);
    }
    // Bought while the offer is open: the bubble goes and the count turns to 4.
    conf.openMemberIAP = "true";
    player.isForeverMember = false;
    auto offer = game::CheckTipPanel::Show();
    rt().RunFor(0.5);
    auto* panel = Open<game::CheckTipPanel>();
    ASSERT_NE(panel, nullptr);
    player.isForeverMember = true;
    game::GameGlobal::Instance().EventManager().OnUserDataChange.Invoke();
    EXPECT_FALSE(panel->bubbleVIP->activeSelf());
    EXPECT_EQ(panel->labelCount->text(), "提示x4");
    // Closed any other way, the offer still answers.
    engine::Destroy(panel->gameObject());
    ASSERT_TRUE(Finish(offer));
    EXPECT_FALSE(offer.Result());
}

} // namespace

namespace {

TEST_F(ChallengeFlowTest, ThePlayersOwnLevelIsFetchedForItsPreviewAndANewOneStartsWithTheNote) {
    auto& player = game::PlayerData::Instance();
    player.questionId = "q77";
    player.quesAnsCnt = 3;
    struct Case {
        const char* what;
        bool network;
        std::string body; // the reply of "game/question/getQues"; none: refused with an errcode
        const char* toast;
        int answered;
        bool creator;
    } cases[] = {
        {"off line", false, "", game::ChallengeLayer::NoNetworkToast, 3, false},
        {"refused", true, "", "网络失败,请重试", 3, false},
        {"no level text", true, R"({"errcode":0,"data":{"quesAnsCnt":0}})", nullptr, 3, false},
        {"the level and its solvers", true, R"({"errcode":0,"data":{"ques":"{\"word\":[]}","quesAnsCnt":9}})", nullptr,
         9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.ClearFaults();
        server.SetErrcode("game/question/getQues", c.body.empty() ? 4 : 0);
        if (!c.body.empty()) server.SetFault("game/question/getQues", testsupport::FaultSpec(testsupport::Fault::Body, 0, c.body));
        auto* e = EntryFromHome();
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->createNode->activeSelf());
        EXPECT_TRUE(e->previewNode->activeSelf());
        game::InitMark::Instance().hasNetwork = c.network;
        log.clear();
        ASSERT_TRUE(testsupport::Tap(e->previewBtn->gameObject()));
        rt().RunFor(1);
        if (c.toast) EXPECT_TRUE(ShowsText(c.toast));
        EXPECT_EQ(player.quesAnsCnt, c.answered);
        // The level's text opens the creator as its preview, which takes the entry window's place.
        auto* creator = gameUI()->GetComponentInChildren<game::InCreation>();
        EXPECT_EQ(creator != nullptr, c.creator);
        EXPECT_EQ(entry() == e, !c.creator);
        game::InitMark::Instance().hasNetwork = true;
        if (creator) engine::Destroy(creator->gameObject());
        if (entry()) e->Hide();
        rt().RunFor(2.5);
    }
    EXPECT_EQ(server.Received("game/question/getQues").back().Field("qid"), "q77");

    // Without a level of their own, the player is told what making one asks, then the creator.
    player.questionId.reset();
    auto* e = EntryFromHome();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->createNode->activeSelf());
    ASSERT_TRUE(testsupport::Tap(e->createBtn->gameObject()));
    rt().RunFor(1);
    EXPECT_EQ(entry(), nullptr);
    auto* note = gameUI()->FindChild("CreateTipLayer");
    ASSERT_NE(note, nullptr);
    log.clear();
    ASSERT_TRUE(testsupport::Tap(note->FindChild("BtnOk")));
    rt().RunFor(1);
    EXPECT_NE(gameUI()->GetComponentInChildren<game::InCreation>(), nullptr);
}

} // namespace
