// The judge window played as a player plays it: taps on the start button and the retainers, the
// 120-second clock on the virtual clock, the chest, the time-out and wrong-answer panels, the
// run kept across a pause, a restart and a day change, on line and off line.

#include "tests/game/modes/judge/JudgeScene.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/account/AppLoginManager.h"
#include "game/data/config/Table.h"
#include "game/home/HomeModes.h"
#include "game/modes/judge/JudgeBar.h"
#include "game/modes/judge/JudgeCloseState.h"
#include "game/modes/judge/JudgeErrorState.h"
#include "game/modes/judge/JudgeGetReward.h"
#include "game/modes/judge/JudgePlayer.h"
#include "game/modes/judge/JudgeTile.h"
#include "game/modes/judge/JudgeTimeOver.h"
#include "game/modes/judge/JudgetAllTiles.h"
#include "tests/support/DeclaredWindows.h"
#include "game/modes/judge/Windows.h"

#include <gtest/gtest.h>

namespace judgetest {
namespace {

using game::JudgeData;
using State = game::JudgeLayer::JudgeState;

class JudgeRunTest : public JudgeScene {
protected:
    // The first `n` questions of our table, as the server would send them.
    game::Json Questions(size_t n = 21) {
        game::Json list = game::Json::array();
        for (const auto& [key, q] : *game::ConfigMgr::Instance().confJudge.Value) {
            if (list.size() == n) break;
            list.push_back(game::ToJson(q));
        }
        return list;
    }
    State state() { return window() ? window()->CurrentStart : State::None; }
    bool Start() {
        auto* r = run();
        return r && r->StartBtn && testsupport::Tap(r->StartBtn->gameObject());
    }
    bool TapButton(const engine::Handle<engine::Button>& b) { return b && testsupport::Tap(b->gameObject()); }
    std::string Clock() { return run() && run()->TimeText ? run()->TimeText->text() : ""; }
};

TEST_F(JudgeRunTest, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<game::JudgeWindows>(uitest::ProjectRoot());
}

TEST_F(JudgeRunTest, AFullRunByTapsEndsInTheChestAndItsDoubling) {
    me().energy = 10;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(state(), State::Open);
    EXPECT_TRUE(Shows("(今日还有3次挑战机会)"));
    EXPECT_EQ(Clock(), "120秒");
    ASSERT_TRUE(Start());
    EXPECT_EQ(data().RemainChances, 2);
    ASSERT_EQ(data().CurrentQuestions.size(), 21u);
    const double started = Now();
    auto* tiles = run()->ThisJudgetAllTiles.Get();
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(WaitQuestion());
        const auto& q = data().CurrentQuestions[static_cast<size_t>(i)];
        EXPECT_EQ(run()->currentQuestion.id, q.id);
        // The judged tile is blank until the answer; the two sides never hold the same retainer.
        ASSERT_EQ(tiles->AllTiles.size(), 4u);
        EXPECT_EQ(tiles->AllTiles[static_cast<size_t>(q.idx - 1)]->shownText(), "");
        EXPECT_NE(run()->LeftNPC->WifeID, run()->RightNPC->WifeID);
        // One figure a side, however many loads were asked for it (the start follows the waiting
        // screen's loads at once).
        for (game::JudgeNPC* npc : {run()->LeftNPC.Get(), run()->RightNPC.Get()}) {
            int figures = 0;
            for (const auto& child : npc->Holder->gameObject()->children())
                figures += !child->IsDestroyPending();
            EXPECT_EQ(figures, 1);
        }
        ASSERT_TRUE(Answer(true));
        if (i == 20) break;
        if (i == 0) {
            // The right answer shows the true character on the blank tile.
            Seconds(0.3);
            EXPECT_EQ(tiles->AllTiles[static_cast<size_t>(q.idx - 1)]->shownText(), JudgeData::RightWord(q));
        }
        // The clock runs through the answers, a second of real time a tick.
        const int shown = std::stoi(Clock());
        EXPECT_NEAR(shown, 120 - (Now() - started), 1.5);
    }
    ASSERT_TRUE(rt().RunUntil([&] { return state() == State::BoxNoOpen; }, 60 * 5));
    EXPECT_LT(Now() - started, 120);
    EXPECT_EQ(run()->JudgeAnim->level, 7);
    EXPECT_TRUE(Shows("请领取断案奖励"));
    EXPECT_TRUE(Shows("翻倍x2"));
    auto* chest = window()->GetRewardState.Get();
    // While it appears the chest takes no choice.
    TapButton(chest->DoubleBtn);
    EXPECT_TRUE(videos.empty());
    Seconds(1.5);
    ASSERT_TRUE(TapButton(chest->DoubleBtn));
    ASSERT_EQ(videos, std::vector<std::string>{"judgeReward"});
    EXPECT_EQ(me().energy, 10); // nothing until the video has been watched
    Seconds(3.2);
    EXPECT_EQ(me().energy, 12);
    EXPECT_EQ(data().StartTime, 0);
    EXPECT_EQ(data().LocalPassedCount, 1);
    Seconds(1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].node.count, 2);
    EXPECT_FALSE(rewards[0].showDouble);
    // Back to the waiting screen with the runs left.
    EXPECT_EQ(state(), State::Open);
    EXPECT_TRUE(Shows("(今日还有2次挑战机会)"));
}

TEST_F(JudgeRunTest, AVideoClosedEarlyLeavesTheChestWaitingAndAPlainOpenGivesTheBase) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Start());
    data().CorrectCnt = 21;
    data().saveJudgeState();
    window()->UpdateInfo();
    ASSERT_EQ(state(), State::BoxNoOpen);
    auto* chest = window()->GetRewardState.Get();
    Seconds(1.5);
    me().energy = 0;
    videoAnswers = {false};
    ASSERT_TRUE(TapButton(chest->DoubleBtn));
    Seconds(3.5);
    EXPECT_EQ(me().energy, 0);
    EXPECT_TRUE(chest->choosing());
    EXPECT_NE(data().StartTime, 0);
    ASSERT_TRUE(TapButton(chest->OpenBtn));
    // Granted as the chest is chosen, before it has opened.
    EXPECT_EQ(me().energy, 1);
    ASSERT_NE(chest->OpenedSprite, nullptr);
    EXPECT_EQ(chest->BoxImage->sprite, chest->OpenedSprite);
    Seconds(1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].node.count, 1);
}

TEST_F(JudgeRunTest, TheClockRunsOutIntoTheTimeOverPanelAndTheRunIsReportedOnce) {
    Online();
    server.SetJudgeQuestions(Questions());
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Start());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(WaitQuestion());
        ASSERT_TRUE(Answer(true));
    }
    ASSERT_TRUE(WaitQuestion());
    ASSERT_TRUE(rt().RunUntil([&] { return state() == State::TimeOver; }, 60 * 125));
    Seconds(0.5);
    auto* panel = window()->TimeoverState.Get();
    EXPECT_TRUE(Shows("你答对了2题"));
    EXPECT_TRUE(Shows("今天还剩 2 次挑战机会"));
    EXPECT_TRUE(panel->Again->activeSelf());
    EXPECT_FALSE(panel->OK->activeSelf());
    auto reports = server.Received("game/typo/finish-typo-fix");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Field("success"), "false");
    ASSERT_TRUE(TapButton(panel->CloseBtn));
    Seconds(1);
    EXPECT_EQ(server.Received("game/typo/finish-typo-fix").size(), 1u);
    EXPECT_EQ(state(), State::Open);
}

TEST_F(JudgeRunTest, ARunLeftTooLongShowsTheTimeOverPanelWhoseCloseReportsIt) {
    Online();
    server.SetJudgeQuestions(Questions());
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitQuestion());
    window()->OnClickBackHome();
    Seconds(0.2);
    data().RemainChances = 0;
    WallAdvance(130);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(state(), State::TimeOver);
    EXPECT_TRUE(window()->TimeoverState->OK->activeSelf());
    EXPECT_TRUE(server.Received("game/typo/finish-typo-fix").empty());
    ASSERT_TRUE(TapButton(window()->TimeoverState->CloseBtn));
    Seconds(1);
    EXPECT_EQ(server.Received("game/typo/finish-typo-fix").size(), 1u);
    EXPECT_EQ(state(), State::Close);
    EXPECT_TRUE(Shows("没有案子可断了"));
}

TEST_F(JudgeRunTest, AWrongAnswerStopsTheClockAndAContinueByVideoAsksTheSameQuestion) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Start());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(WaitQuestion());
        ASSERT_TRUE(Answer(true));
    }
    ASSERT_TRUE(WaitQuestion());
    const game::ConfJudge fifth = run()->currentQuestion;
    ASSERT_TRUE(Answer(false));
    const int64_t left = run()->m_nRemainSecs;
    Seconds(3.5);
    auto* panel = window()->ErrorState.Get();
    ASSERT_TRUE(Active(panel));
    EXPECT_TRUE(Shows(fifth.idiom));
    EXPECT_TRUE(data().IsAnswerWrong);
    EXPECT_EQ(data().AnswerErrorIdxs, std::vector<int>{fifth.id});
    const std::string stopped = Clock();
    Seconds(5);
    EXPECT_EQ(Clock(), stopped);

    // A video closed early: the run stays stopped on the panel.
    videoAnswers = {false};
    ASSERT_TRUE(TapButton(panel->ContinueBtn));
    Seconds(3.5);
    EXPECT_TRUE(Active(panel));
    EXPECT_TRUE(data().IsAnswerWrong);

    ASSERT_TRUE(TapButton(panel->ContinueBtn));
    Seconds(3.5);
    EXPECT_FALSE(Active(panel));
    ASSERT_TRUE(WaitQuestion());
    EXPECT_EQ(run()->currentQuestion.id, fifth.id);
    EXPECT_NEAR(static_cast<double>(run()->m_nRemainSecs), static_cast<double>(left), 1);
    EXPECT_EQ(videos, (std::vector<std::string>{"judge", "judge"}));

    // Wrong again, then give up: the run ends and the waiting screen comes back.
    ASSERT_TRUE(Answer(false));
    Seconds(3.5);
    ASSERT_TRUE(Active(panel));
    ASSERT_TRUE(TapButton(panel->CloseBtn));
    Seconds(0.5);
    EXPECT_FALSE(Active(panel));
    EXPECT_EQ(data().StartTime, 0);
    EXPECT_EQ(data().AnswerErrorIdxs, std::vector<int>{fifth.id});
    EXPECT_EQ(state(), State::Open);
    EXPECT_TRUE(run()->StartBtn->gameObject()->activeInHierarchy());
    EXPECT_FALSE(run()->LeftNPC->canClick);
}

TEST_F(JudgeRunTest, TheRunIsKeptAcrossAPauseARestartAndADayChange) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Start());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WaitQuestion());
        ASSERT_TRUE(Answer(true));
    }
    ASSERT_TRUE(WaitQuestion());
    const int question = run()->currentQuestion.id;
    // Thirty seconds in the background count against the run.
    const int64_t before = run()->m_nRemainSecs;
    rt().SetPaused(true);
    WallAdvance(30);
    rt().SetPaused(false);
    EXPECT_NEAR(static_cast<double>(run()->m_nRemainSecs), static_cast<double>(before - 30), 1);

    // The app is killed during the run: the next start resumes the same question.
    NewProcess();
    EXPECT_EQ(data().CorrectCnt, 3);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(state(), State::Open);
    ASSERT_TRUE(WaitQuestion());
    EXPECT_EQ(run()->currentQuestion.id, question);
    EXPECT_TRUE(Shows("3/ 21题"));
    EXPECT_NEAR(static_cast<double>(run()->m_nRemainSecs), static_cast<double>(before - 30), 2);

    // Complete, the chest not opened: it waits the same day and is gone the next.
    data().CorrectCnt = 21;
    data().saveJudgeState();
    NewProcess();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(state(), State::BoxNoOpen);
    window()->OnClickBackHome();
    Seconds(0.2);
    data().RemainChances = 0;
    data().saveJudgeState();
    WallAdvance(86400);
    NewProcess();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(state(), State::Open);
    EXPECT_EQ(data().StartTime, 0);
    EXPECT_TRUE(Shows("(今日还有3次挑战机会)"));
}

TEST_F(JudgeRunTest, TheChancesComeBackAtTheDayChange) {
    data().RemainChances = 0;
    data().LastTime = game::TimeUtil::ServerTime();
    data().saveJudgeState();
    NewProcess();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(state(), State::Close);
    EXPECT_EQ(window()->CloseState->tip(), "没有案子可断了\n明天再来吧～");
    window()->OnClickBackHome();
    Seconds(0.2);
    WallAdvance(86400);
    NewProcess();
    EXPECT_EQ(data().RemainChances, 3);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(state(), State::Open);
}

TEST_F(JudgeRunTest, BelowTheOpeningLevelTheCourtIsClosed) {
    for (int level : {10, 11}) {
        SCOPED_TRACE(level);
        me().level = level;
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(state(), level == 10 ? State::Close : State::Open);
        if (level == 10) {
            EXPECT_EQ(window()->CloseState->tip(), "完成第10关后\n可解锁每日断案");
        }
        window()->OnClickBackHome();
        Seconds(0.2);
    }
}

TEST_F(JudgeRunTest, AStartWithAQuestionTheGameCannotPlayIsRefused) {
    Online();
    struct Case {
        const char* what;
        std::function<void(game::Json&)> spoil;
    } cases[] = {
        {"a judged place of 0", [](game::Json& q) { q[4]["idx"] = 0; }},
        {"a three-character idiom", [](game::Json& q) { q[9]["idiom"] = "画蛇添"; }},
        {"twenty questions", [](game::Json& q) { q.erase(q.size() - 1); }},
    };
    ASSERT_NE(Open(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game::Json questions = Questions();
        c.spoil(questions);
        server.SetJudgeQuestions(questions);
        const size_t starts = server.Received("game/typo/start").size();
        ASSERT_TRUE(Start());
        Seconds(1);
        EXPECT_EQ(server.Received("game/typo/start").size(), starts + 1);
        EXPECT_TRUE(Shows("题目配置有误"));
        EXPECT_EQ(data().RemainChances, 3);
        EXPECT_EQ(data().StartTime, 0);
        EXPECT_TRUE(run()->CanStart);
        EXPECT_FALSE(run()->questionShown());
        Seconds(3.5); // the toast goes
    }
}

TEST_F(JudgeRunTest, AnOnlineRunPlaysTheServersQuestionsAndReportsItsEnd) {
    Online();
    game::Json questions = Questions();
    server.SetJudgeQuestions(questions);
    server.SetJudgeRemain(5);
    me().energy = 3;
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitQuestion());
    EXPECT_EQ(data().RemainChances, 4);
    EXPECT_EQ(run()->currentQuestion.idiom, questions[0]["idiom"].get<std::string>());
    // The first answered wrongly and continued by video.
    ASSERT_TRUE(Answer(false));
    Seconds(3.5);
    ASSERT_TRUE(TapButton(window()->ErrorState->ContinueBtn));
    Seconds(3.5);
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(WaitQuestion());
        ASSERT_TRUE(Answer(true));
    }
    ASSERT_TRUE(rt().RunUntil([&] { return state() == State::BoxNoOpen; }, 60 * 5));
    Seconds(1.5);
    ASSERT_TRUE(TapButton(window()->GetRewardState->OpenBtn));
    Seconds(1.5);
    auto reports = server.Received("game/typo/finish-typo-fix");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Field("success"), "true");
    EXPECT_EQ(reports[0].Field("wrongIds"), std::to_string(questions[0]["id"].get<int>()));
    EXPECT_EQ(reports[0].Field("uid"), "4242");
    auto bonus = server.Received("game/welfare/got-free-reward");
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_EQ(bonus[0].Field("num"), "1");
    EXPECT_EQ(bonus[0].Field("isVideo"), "False");
    EXPECT_EQ(me().energy, 4);
    EXPECT_EQ(data().LocalPassedCount, 1);
}

TEST_F(JudgeRunTest, TheUserSyncCarriesTheJudgeStateAndTheLoginReplacesIt) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Start()); // off line: a chance spent, the start kept as the day's last run
    data().LocalPassedCount = 2;
    data().saveJudgeState();
    Online();
    auto push = game::AppLoginManager::SyncUserDataToServer();
    ASSERT_TRUE(Finish(push));
    auto sent = server.Received("game/sync/user");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("remainCount"), "2");
    EXPECT_EQ(sent[0].Field("typoLastAt"), std::to_string(data().LastTime));
    EXPECT_EQ(sent[0].Field("localPassedCount"), "2");

    server.SetUser({{"uid", 4242}, {"name", "judge"}, {"level", 24},
                    {"activityData", {{"typo", {{"remainCount", 1}, {"typoLastAt", 1798700000}, {"judgeStart", 6},
                                                 {"judgeEnd", 24}, {"judgeRewardCnt", 2}}}}}});
    auto pull = game::AppLoginManager::UpdateUserDataFromServer();
    ASSERT_TRUE(Finish(pull));
    EXPECT_EQ(data().RemainChances, 1);
    EXPECT_EQ(data().LastTime, 1798700000);
    EXPECT_EQ(data().BaseRewardCount, 2);
    EXPECT_EQ(data().LocalPassedCount, 0);
}

TEST_F(JudgeRunTest, TheTwoRetainersAreNeverTheSameAcrossRefills) {
    ASSERT_NE(Open(), nullptr);
    auto* r = run();
    const size_t retainers = game::ConfigMgr::Instance().confWifeInfo.Value->size();
    ASSERT_GT(retainers, 2u);
    int left = r->LeftNPC->WifeID, right = r->RightNPC->WifeID;
    EXPECT_NE(left, right);
    // Many refills, each side drawing against the other's retainer.
    for (size_t i = 0; i < retainers * 6; ++i) {
        if (i % 2 == 0) left = r->RandomOneWife(right);
        else right = r->RandomOneWife(left);
        ASSERT_NE(left, right) << i;
    }
    // A pool down to the other side's retainer is refilled without it.
    r->m_arrWifePool = {right};
    EXPECT_NE(r->RandomOneWife(right), right);
}

TEST_F(JudgeRunTest, TheHomeButtonOpensTheCourtAndItsRedDotIsTheRunsLeft) {
    auto& modes = game::HomeModes::Instance();
    data().RemainChances = 2;
    EXPECT_EQ(modes.judgeRemainChances(), 2);
    EXPECT_TRUE(modes.judgeIsInOpenTime());
    auto open = modes.showJudge();
    ASSERT_TRUE(Finish(open));
    EXPECT_NE(window(), nullptr);
}

} // namespace
} // namespace judgetest
