// The challenge leaderboards (flowers, today's challenge by time) over their window file, opened
// as the challenge windows open them, and the in-game toolbar's rank button; the fake game server
// on loopback and the player 4242.

#include "tests/game/ui/UiTestScene.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ChannelData.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/modes/rank/ChallengeRankPanel.h"
#include "game/modes/rank/RankComponents.h"
#include "game/modes/rank/RankHooks.h"
#include "game/modes/rank/RankItem.h"
#include "game/puzzle/Toolbar.h"
#include "game/ui/lists/FastListUI.h"
#include "game/ui/window/UIManager.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kMe = 4242;
constexpr int kTaskId = 31;
const std::string kFlower = game::ChallengeRankPanel::FlowerTab.path;
const std::string kDaily = game::ChallengeRankPanel::DailyTab.path;

class ChallengeRankPanelTest : public uitest::UiTestScene {
protected:
    ChallengeRankPanelTest() {
        game::RegisterRankComponents();
        game::InstallRankMode();
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        auto init = game::ConfigMgr::Instance().Init();
        rt().RunUntil([&] { return init.IsCompleted(); }, 600);
        auto& player = game::PlayerData::Instance();
        player.Init();
        player.uid = kMe;
        player.isAuth = true;
        game::InitMark::Instance().hasNetwork = true;
        game::RankHooks::Instance().challengeTaskId.Substitute([] { return kTaskId; });
        server.SetRanks(kFlower, server.MakeRanks(25, 4, kMe));
        server.SetRanks(kDaily, server.MakeDailyRanks(12, 2, kMe));
    }
    ~ChallengeRankPanelTest() override {
        for (int i = 0; i < 4; ++i)
            server.Release();
    }

    game::ChallengeRankPanel* panel() const { return gameUI()->GetComponentInChildren<game::ChallengeRankPanel>(); }
    // As the challenge windows and the toolbar open it.
    game::ChallengeRankPanel* Open() {
        auto open = game::UIManager::Show<game::ChallengeRankPanel>();
        EXPECT_TRUE(Finish(open));
        Settle();
        return panel();
    }
    void Settle() {
        rt().RunUntil([&] {
            auto* p = panel();
            return p && (p->list->DataCount() > 0 || p->labelNoContent->gameObject()->activeSelf());
        }, 120);
        rt().RunFrames(5);
    }
    void Close() {
        if (auto* p = panel()) p->OnClose();
        rt().RunFrames(2);
    }
    // Frames while the server answers in real time: a millisecond each, so that a held request's
    // ten virtual seconds do not run out while another reply is on its way.
    void WaitFor(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            rt().RunFrame();
        }
    }
    size_t Asked(const std::string& path) const { return server.Received(path).size(); }
    std::vector<game::RankItemInfo> Rows() const {
        std::vector<game::RankItemInfo> rows;
        auto* p = panel();
        if (!p || !p->list->DataSource()) return rows;
        for (const auto& row : *p->list->DataSource()) rows.push_back(static_cast<game::RankRow*>(row.get())->info);
        return rows;
    }
    static bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

    testsupport::FakeGameServer server;
};

TEST_F(ChallengeRankPanelTest, OpensOnTodaysChallengeAskedForTheTaskWithTheTimesTaken) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel()->Displayed(), &game::ChallengeRankPanel::DailyTab);
    EXPECT_TRUE(Active(panel()->tabOn[1].Get()));
    EXPECT_FALSE(Active(panel()->tabOn[0].Get()));
    ASSERT_EQ(Asked(kDaily), 1u);
    EXPECT_EQ(Asked(kFlower), 0u);
    const auto sent = server.Received(kDaily).front();
    EXPECT_EQ(sent.Field("uid"), std::to_string(kMe));
    EXPECT_EQ(sent.Field("tid"), std::to_string(kTaskId));
    EXPECT_EQ(sent.Field("set"), "0");
    ASSERT_EQ(Rows().size(), 12u);
    EXPECT_EQ(Rows().at(1).name, "书生2") << "the list keeps the server's name";

    // The pinned row: "我", the flowers and the time under the name.
    auto* me = panel()->selfItem.Get();
    ASSERT_TRUE(Active(panel()->selfRoot.Get()));
    EXPECT_EQ(me->nameLabel->text(), "我");
    EXPECT_EQ(me->flowerLabel->text(), "4998");
    ASSERT_TRUE(Active(me->durationLabel->gameObject()));
    EXPECT_EQ(me->durationLabel->text(), "用时: 1分7秒");
    EXPECT_TRUE(Active(me->rank2Icon.Get()));

    panel()->SwitchToChallengeRank();
    rt().RunUntil([&] { return Rows().size() == 25; }, 120);
    rt().RunFrames(5);
    ASSERT_EQ(Asked(kFlower), 1u);
    EXPECT_EQ(server.Received(kFlower).front().Field("uid"), std::to_string(kMe));
    EXPECT_FALSE(server.Received(kFlower).front().Has("tid")) << "the flowers are no one day's";
    EXPECT_EQ(me->nameLabel->text(), "我");
    EXPECT_EQ(me->rankLabel->text(), "4");
    EXPECT_FALSE(Active(me->durationLabel->gameObject())) << "flower rows show no time";
}

TEST_F(ChallengeRankPanelTest, ListsAreAskedAgainOnlyWhenOldOrAfterASolvedChallenge) {
    enum class Step { Open, Flower, Reopen10, LevelUp, Solved, Reopen61 };
    struct Case {
        const char* what;
        Step step;
        size_t daily, flower;
    } cases[] = {
        {"the first open shows today's tab", Step::Open, 1, 0},
        {"the flower tab asks once", Step::Flower, 1, 1},
        {"reopened after 10 s: from the cache", Step::Reopen10, 1, 1},
        {"a level passed does not age the challenge lists", Step::LevelUp, 1, 1},
        {"a solved challenge: today's asked at the next open", Step::Solved, 2, 1},
        {"and the flowers at their next showing", Step::Flower, 2, 2},
        {"over a minute later: asked again", Step::Reopen61, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        switch (c.step) {
        case Step::Open: Open(); break;
        case Step::Flower: panel()->SwitchToChallengeRank(); break;
        case Step::Reopen10:
        case Step::Reopen61:
            Close();
            rt().RunFor(c.step == Step::Reopen10 ? 10 : 61);
            Open();
            break;
        case Step::LevelUp:
        case Step::Solved:
            Close();
            rt().RunFor(2);
            if (c.step == Step::LevelUp) game::GameGlobal::Instance().EventManager().OnLevelChanged.Invoke(30);
            else game::GameGlobal::Instance().EventManager().OnChallengeSuccess.Invoke();
            Open();
            break;
        }
        rt().RunUntil([&] { return Asked(kDaily) >= c.daily && Asked(kFlower) >= c.flower; }, 120);
        rt().RunFrames(5);
        EXPECT_EQ(Asked(kDaily), c.daily);
        EXPECT_EQ(Asked(kFlower), c.flower);
        EXPECT_FALSE(Rows().empty());
    }
}

TEST_F(ChallengeRankPanelTest, TodaysReplyLandsInItsOwnTabWhenThePlayerTurnedAway) {
    server.SetFault(kDaily, testsupport::FaultSpec(testsupport::Fault::Hang, 0, {}, 1));
    auto open = game::UIManager::Show<game::ChallengeRankPanel>();
    ASSERT_TRUE(Finish(open));
    WaitFor([&] { return Asked(kDaily) == 1; });
    // The flowers are asked behind today's list, which comes first but must not be drawn.
    panel()->SwitchToChallengeRank();
    rt().RunFrames(5);
    EXPECT_TRUE(Rows().empty());
    server.Release();
    WaitFor([&] { return Rows().size() == 25; });
    ASSERT_EQ(Rows().size(), 25u) << "the flowers on display";
    EXPECT_EQ(Rows().front().duration, 0);
    ASSERT_TRUE(game::RankBoard::Instance().Items(game::ChallengeRankPanel::DailyTab).has_value());
    panel()->SwitchToDailyRank();
    rt().RunFrames(5);
    ASSERT_EQ(Rows().size(), 12u);
    EXPECT_EQ(Rows().front().duration, 38);
    EXPECT_EQ(Asked(kDaily), 1u);
}

TEST_F(ChallengeRankPanelTest, AGuestWhoCouldBindWeChatSeesTheLoginPromptOnEitherTab) {
    game::ChannelData channel;
    channel.channel = "rank-test";
    channel.plugin = {"wechat"};
    game::ChannelAsset::config().channels = {channel};
    game::InitMark::Instance().channel = "rank-test";
    game::PlayerData::Instance().isAuth = false;
    Open();
    EXPECT_TRUE(Active(panel()->loginPrompt.Get()));
    EXPECT_FALSE(Active(panel()->selfRoot.Get()));
    panel()->SwitchToChallengeRank();
    rt().RunUntil([&] { return Rows().size() == 25; }, 120);
    rt().RunFrames(5);
    EXPECT_TRUE(Active(panel()->loginPrompt.Get()));
    EXPECT_FALSE(Active(panel()->selfRoot.Get()));
}

TEST_F(ChallengeRankPanelTest, AnEmptyOrFailedTabSaysSo) {
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* tip;
    } cases[] = {
        {"an empty list", [&] { server.SetRanks(kDaily, nlohmann::ordered_json::array()); }, game::ChallengeRankPanel::EmptyTip},
        {"a reply without ranks", [&] { server.SetRanks(kDaily, std::nullopt); }, game::ChallengeRankPanel::FailedTip},
        {"HTTP 500", [&] { server.SetFault(kDaily, testsupport::Fault::Http500); }, game::ChallengeRankPanel::FailedTip},
        {"off line", [&] { game::InitMark::Instance().hasNetwork = false; }, game::ChallengeRankPanel::OfflineTip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        Open();
        ASSERT_NE(panel(), nullptr);
        EXPECT_TRUE(Rows().empty());
        ASSERT_TRUE(Active(panel()->labelNoContent->gameObject()));
        EXPECT_EQ(panel()->labelNoContent->text(), c.tip);
        EXPECT_FALSE(Active(panel()->selfRoot.Get()));
        Close();
        rt().RunFor(61);
        server.ClearFaults();
        game::InitMark::Instance().hasNetwork = true;
    }
}

TEST(RankDurationText, SecondsMinutesAndPastHalfAnHour) {
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {{0, "用时: 0秒"},       {59, "用时: 59秒"},     {60, "用时: 1分0秒"},
                 {61, "用时: 1分1秒"},   {1800, "用时: 30分0秒"}, {1801, "用时: 超过30分"},
                 {-5, "用时: 0秒"}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::DurationText(c.seconds), c.text) << c.seconds;
    }
}

// The toolbar of the challenge board, as the challenge window holds it.
class ToolbarRankButtonTest : public ChallengeRankPanelTest {
protected:
    ToolbarRankButtonTest() {
        auto* bar = engine::GameObject::Create("Toolbar", gameUI());
        bar->SetActive(false);
        toolbar = bar->AddComponent<game::Toolbar>();
        toolbar->btnRank = engine::GameObject::Create("btnRank", bar)->AddComponent<engine::Button>();
        bar->SetActive(true);
        game::RuleHooks::Instance().showToast.Substitute([this](const std::string& text, int) { toasts.push_back(text); });
    }
    game::Toolbar* toolbar = nullptr;
    std::vector<std::string> toasts;
};

TEST_F(ToolbarRankButtonTest, OpensTheBoardOnlyOnLineWhileABoardIsPlayed) {
    struct Case {
        bool enable, online;
        bool opens;
        size_t toasts;
    } cases[] = {{false, true, false, 0}, {true, false, false, 1}, {true, true, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enable " << c.enable << ", online " << c.online);
        toolbar->enable = c.enable;
        game::InitMark::Instance().hasNetwork = c.online;
        toolbar->btnRank->onClick.Invoke();
        Settle();
        EXPECT_EQ(panel() != nullptr, c.opens);
        ASSERT_EQ(toasts.size(), c.toasts);
        if (c.toasts) {
            EXPECT_EQ(toasts.back(), "无法连接，请检查网络");
        }
    }
    EXPECT_EQ(Rows().size(), 12u);
}

} // namespace
