// The solvers of the player's own level over its window file, opened as the level creator opens
// it; the fake game server on loopback and the player 4242 with the level "q-42".

#include "tests/game/ui/UiTestScene.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/modes/rank/RankComponents.h"
#include "game/modes/rank/RankItem.h"
#include "game/modes/rank/SelfQuesRankPanel.h"
#include "game/ui/lists/FastListUI.h"
#include "game/ui/window/UIManager.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int kMe = 4242;
const std::string kSolvers = game::SelfQuesRankPanel::SolversTab.path;
constexpr const char* kFileSubtitle = "挑战过您关卡的玩家";

class SelfQuesRankPanelTest : public uitest::UiTestScene {
protected:
    SelfQuesRankPanelTest() {
        game::RegisterRankComponents();
        game::InstallRankMode();
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        auto init = game::ConfigMgr::Instance().Init();
        rt().RunUntil([&] { return init.IsCompleted(); }, 600);
        auto& player = game::PlayerData::Instance();
        player.Init();
        player.uid = kMe;
        player.questionId = "q-42";
        game::InitMark::Instance().hasNetwork = true;
    }

    game::SelfQuesRankPanel* panel() const { return gameUI()->GetComponentInChildren<game::SelfQuesRankPanel>(); }
    game::SelfQuesRankPanel* Open() {
        auto open = game::UIManager::Show<game::SelfQuesRankPanel>();
        EXPECT_TRUE(Finish(open));
        rt().RunUntil([&] {
            auto* p = panel();
            return p && (p->list->DataCount() > 0 || p->emptyLabel->gameObject()->activeSelf());
        }, 120);
        rt().RunFrames(5);
        return panel();
    }
    void Close() {
        if (auto* p = panel()) p->OnClose();
        rt().RunFrames(2);
    }
    std::string Subtitle() const { return panel()->subTitleLabel->text(); }
    static bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

    testsupport::FakeGameServer server;
};

TEST_F(SelfQuesRankPanelTest, ListsTheSolversWithTheirTimesAndCountsThem) {
    server.SetRanks(kSolvers, server.MakeDailyRanks(3, 2, kMe));
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(server.Received(kSolvers).size(), 1u);
    const auto sent = server.Received(kSolvers).front();
    EXPECT_EQ(sent.Field("uid"), std::to_string(kMe));
    EXPECT_EQ(sent.Field("qid"), "q-42");
    EXPECT_EQ(sent.Field("set"), "0");
    EXPECT_EQ(Subtitle(), "您创建的关卡共有3人参与挑战");
    EXPECT_FALSE(Active(panel()->emptyLabel->gameObject()));
    ASSERT_EQ(panel()->list->DataCount(), 3);
    auto* row = static_cast<game::RankItem*>(panel()->list->items().at(1).Get());
    EXPECT_EQ(row->nameLabel->text(), "书生2") << "a plain list: no \"我\"";
    EXPECT_EQ(row->durationLabel->text(), "用时: 1分7秒");
    EXPECT_TRUE(Active(row->rank2Icon.Get()));

    // A new window each time: every opening asks once, and only once while it is open.
    Close();
    Open();
    rt().RunFor(70);
    EXPECT_EQ(server.Received(kSolvers).size(), 2u);
}

TEST_F(SelfQuesRankPanelTest, WithoutSolversTheWindowSaysWhyAndKeepsItsSubtitle) {
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* tip;
        size_t asked;
    } cases[] = {
        {"nobody yet", [&] { server.SetRanks(kSolvers, nlohmann::ordered_json::array()); }, game::SelfQuesRankPanel::EmptyTip, 1},
        {"a reply without ranks", [&] { server.SetRanks(kSolvers, std::nullopt); }, game::SelfQuesRankPanel::FailedTip, 1},
        {"a server error", [&] { server.SetErrcode(kSolvers, 7); }, game::SelfQuesRankPanel::FailedTip, 1},
        {"off line", [&] { game::InitMark::Instance().hasNetwork = false; }, game::SelfQuesRankPanel::OfflineTip, 0},
        {"no level uploaded", [&] { game::PlayerData::Instance().questionId.reset(); }, game::SelfQuesRankPanel::EmptyTip, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = server.Received(kSolvers).size();
        c.set();
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(server.Received(kSolvers).size() - before, c.asked);
        EXPECT_EQ(panel()->list->DataCount(), 0);
        ASSERT_TRUE(Active(panel()->emptyLabel->gameObject()));
        EXPECT_EQ(panel()->emptyLabel->text(), c.tip);
        EXPECT_EQ(Subtitle(), kFileSubtitle);
        Close();
        server.SetErrcode(kSolvers, 0);
        game::InitMark::Instance().hasNetwork = true;
        game::PlayerData::Instance().questionId = "q-42";
    }
}

} // namespace
