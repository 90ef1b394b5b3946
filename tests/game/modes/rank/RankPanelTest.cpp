// The leaderboards over their window file, the fake game server on loopback and the player 4242.

#include "tests/game/ui/UiTestScene.h"

#include "engine/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameDefines.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ChannelData.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/HttpClient.h"
#include "game/data/net/RemoteImageUI.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/modes/rank/RankComponents.h"
#include "game/modes/rank/RankItem.h"
#include "game/modes/rank/RankPanel.h"
#include "game/modes/rank/Windows.h"
#include "game/ui/lists/FastListUI.h"
#include "game/ui/window/UiHooks.h"
#include "tests/support/DeclaredWindows.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kMe = 4242;
const std::string kWorld = game::RankPanel::WorldTab.path;
const std::string kCombo = game::RankPanel::ComboTab.path;

class RankPanelTest : public uitest::UiTestScene {
protected:
    RankPanelTest() {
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
        server.SetRanks(kWorld, server.MakeRanks(30, 5, kMe));
        server.SetRanks(kCombo, server.MakeRanks(12, 2, kMe));
    }
    ~RankPanelTest() override {
        for (int i = 0; i < 4; ++i)
            server.Release();
    }

    game::RankPanel* panel() const { return gameUI()->GetComponentInChildren<game::RankPanel>(); }
    game::RankPanel* Open() {
        auto open = game::RankPanel::Show();
        EXPECT_TRUE(Finish(open));
        rt().RunUntil([&] { return settled(); }, 120);
        rt().RunFrames(5);
        return panel();
    }
    void Close() {
        if (auto* p = panel()) p->OnClose();
        rt().RunFrames(2);
    }
    bool settled() const {
        auto* p = panel();
        return p && (p->list->DataCount() > 0 || p->labelNoContent->gameObject()->activeSelf());
    }
    size_t Asked(const std::string& path) const { return server.Received(path).size(); }
    // The names of the rows the list shows, in order.
    std::vector<std::string> ListNames() const {
        std::vector<std::string> names;
        auto* p = panel();
        if (!p || !p->list->DataSource()) return names;
        for (const auto& row : *p->list->DataSource())
            names.push_back(static_cast<game::RankRow*>(row.get())->info.name);
        return names;
    }
    static bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

    testsupport::FakeGameServer server;
};

TEST(RankWindows, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<game::RankWindows>(uitest::ProjectRoot());
}

TEST_F(RankPanelTest, ListsAreAskedAgainOnlyWhenOldOrAfterALevel) {
    // Each step, then how many times each list has been asked in all.
    enum class Step { Open, World, Combo, Wait30, Wait31, LevelUp };
    struct Case {
        const char* what;
        Step step;
        size_t combo, world;
    } cases[] = {
        {"the first open shows the combo tab", Step::Open, 1, 0},
        {"the world tab asks once", Step::World, 1, 1},
        {"back to combo: from the cache", Step::Combo, 1, 1},
        {"reopened after 30 s: both cached", Step::Wait30, 1, 1},
        {"after 61 s the displayed tab asks again", Step::Wait31, 2, 1},
        {"the world tab too, once it is shown", Step::World, 2, 2},
        {"a level passed: asked again at the next open", Step::LevelUp, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        switch (c.step) {
        case Step::Open: Open(); break;
        case Step::World: panel()->SwitchToWorldRank(); break;
        case Step::Combo: panel()->SwitchToComboRank(); break;
        case Step::Wait30:
        case Step::Wait31:
            Close();
            rt().RunFor(c.step == Step::Wait30 ? 30 : 31);
            Open();
            break;
        case Step::LevelUp:
            Close();
            rt().RunFor(2);
            game::GameGlobal::Instance().EventManager().OnLevelChanged.Invoke(25);
            Open();
            break;
        }
        rt().RunUntil([&] { return Asked(kCombo) >= c.combo && Asked(kWorld) >= c.world; }, 120);
        rt().RunFrames(5);
        EXPECT_EQ(Asked(kCombo), c.combo);
        EXPECT_EQ(Asked(kWorld), c.world);
        EXPECT_FALSE(ListNames().empty());
    }
    EXPECT_EQ(server.Received(kCombo).back().Field("uid"), std::to_string(kMe));
}

TEST_F(RankPanelTest, TheOwnRowIsPinnedAsMeWhileTheListKeepsTheName) {
    Open();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(ListNames().at(1), "书生2");
    // Turning tabs redraws both lists from the cache; the list must not pick up "我".
    panel()->SwitchToWorldRank();
    rt().RunUntil([&] { return ListNames().size() == 30; }, 120);
    panel()->SwitchToComboRank();
    rt().RunFrames(5);
    ASSERT_EQ(ListNames().size(), 12u);
    EXPECT_EQ(ListNames().at(1), "书生2");
    ASSERT_TRUE(Active(panel()->selfRoot.Get()));
    EXPECT_FALSE(Active(panel()->loginPrompt.Get()));
    EXPECT_EQ(panel()->selfItem->nameLabel->text(), "我");
    EXPECT_EQ(panel()->selfItem->labelCombo->text(), "298 连击");
    EXPECT_TRUE(Active(panel()->selfItem->rank2Icon.Get()));

    panel()->SwitchToWorldRank();
    rt().RunFrames(5);
    EXPECT_EQ(ListNames().at(4), "书生5");
    EXPECT_EQ(panel()->selfItem->lvlLabel->text(), "399关");
    EXPECT_EQ(panel()->selfItem->rankLabel->text(), "5");
}

TEST_F(RankPanelTest, APlayerOffTheListGetsNoOwnRow) {
    server.SetRanks(kCombo, server.MakeRanks(12));
    Open();
    EXPECT_EQ(ListNames().size(), 12u);
    EXPECT_FALSE(Active(panel()->selfRoot.Get()));
    EXPECT_FALSE(Active(panel()->loginPrompt.Get()));
}

TEST_F(RankPanelTest, AReplyAfterTheWindowClosedIsKeptForTheNextOpen) {
    server.SetFault(kCombo, testsupport::FaultSpec(testsupport::Fault::Hang, 0, {}, 1));
    auto open = game::RankPanel::Show();
    ASSERT_TRUE(Finish(open));
    rt().RunUntil([&] { return Asked(kCombo) == 1; }, 120);
    Close();
    ASSERT_EQ(panel(), nullptr);
    server.Release();
    rt().RunUntil([&] { return game::RankBoard::Instance().Items(game::RankPanel::ComboTab).has_value(); }, 120);
    Open();
    EXPECT_EQ(ListNames().size(), 12u);
    EXPECT_EQ(Asked(kCombo), 1u);
}

TEST_F(RankPanelTest, ARowShowsMedalsOrItsPlace) {
    struct Case {
        int64_t rank;
        int medal; // 0 for none
        const char* place;
    } cases[] = {{1, 1, nullptr}, {3, 3, nullptr}, {4, 0, "4"}, {999, 0, "999"}, {1000, 0, "999+"}};
    Open();
    game::RankItem* row = panel()->selfItem.Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        game::RankItemInfo info;
        info.rank = c.rank;
        info.name = "某人";
        row->SetData(game::RankRowKind::World, info);
        EXPECT_EQ(Active(row->rank1Icon.Get()), c.medal == 1);
        EXPECT_EQ(Active(row->rank2Icon.Get()), c.medal == 2);
        EXPECT_EQ(Active(row->rank3Icon.Get()), c.medal == 3);
        EXPECT_EQ(Active(row->rankLabel->gameObject()), c.place != nullptr);
        if (c.place) {
            EXPECT_EQ(row->rankLabel->text(), c.place);
        }
    }
}

TEST_F(RankPanelTest, AnEmptyOrFailedListSaysSoInsteadOfABlankWindow) {
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* tip;
    } cases[] = {
        {"an empty list", [&] { server.SetRanks(kCombo, nlohmann::ordered_json::array()); }, game::RankPanel::EmptyTip},
        {"a reply without ranks", [&] { server.SetRanks(kCombo, std::nullopt); }, game::RankPanel::FailedTip},
        {"a server error", [&] { server.SetErrcode(kCombo, 7); }, game::RankPanel::FailedTip},
        {"HTTP 500", [&] { server.SetFault(kCombo, testsupport::Fault::Http500); }, game::RankPanel::FailedTip},
        {"off line", [&] { game::InitMark::Instance().hasNetwork = false; }, game::RankPanel::OfflineTip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        Open();
        ASSERT_NE(panel(), nullptr);
        EXPECT_TRUE(ListNames().empty());
        ASSERT_TRUE(Active(panel()->labelNoContent->gameObject()));
        EXPECT_EQ(panel()->labelNoContent->text(), c.tip);
        EXPECT_FALSE(Active(panel()->selfRoot.Get()));
        Close();
        // An empty list is a list: it stays cached for its minute like any other.
        rt().RunFor(61);
        server.ClearFaults();
        server.SetErrcode(kCombo, 0);
        game::InitMark::Instance().hasNetwork = true;
    }
    server.SetRanks(kCombo, server.MakeRanks(3));
    Open();
    EXPECT_EQ(ListNames().size(), 3u);
    EXPECT_FALSE(Active(panel()->labelNoContent->gameObject()));
}

TEST_F(RankPanelTest, AGuestWhoCouldBindWeChatSeesTheLoginPromptThenTheOwnRow) {
    game::ChannelData channel;
    channel.channel = "rank-test";
    channel.plugin = {"wechat"};
    game::ChannelAsset::config().channels = {channel};
    game::InitMark::Instance().channel = "rank-test";
    game::PlayerData::Instance().isAuth = false;
    int logins = 0;
    game::UiHooks::Instance().wechatLogin.Substitute([&] {
        ++logins;
        game::PlayerData::Instance().isAuth = true;
        game::GameGlobal::Instance().EventManager().FireEvent(game::GameDefines::EventNames::WX_LOGIN);
    });
    Open();
    ASSERT_TRUE(Active(panel()->loginPrompt.Get()));
    EXPECT_FALSE(Active(panel()->selfRoot.Get()));
    // Tapped twice: the board listens once, so it draws once per binding.
    panel()->OnWxLoginClick();
    panel()->OnWxLoginClick();
    rt().RunFrames(5);
    EXPECT_EQ(logins, 2);
    EXPECT_FALSE(Active(panel()->loginPrompt.Get()));
    ASSERT_TRUE(Active(panel()->selfRoot.Get()));
    EXPECT_EQ(panel()->selfItem->nameLabel->text(), "我");
    EXPECT_EQ(Asked(kCombo), 1u) << "the binding redraws from the cache";
}

TEST_F(RankPanelTest, ALongListKeepsFewRowsAndAFailedAvatarKeepsItsFrame) {
    server.SetRanks(kCombo, server.MakeRanks(2000, 1500, kMe));
    server.SetFile("avatar/1.png", "not a picture");
    Open();
    auto* p = panel();
    ASSERT_EQ(p->list->DataCount(), 2000);
    EXPECT_LT(p->list->items().size(), 20u);
    rt().RunFor(1);
    auto first = p->list->items().find(0);
    ASSERT_NE(first, p->list->items().end());
    auto* row = static_cast<game::RankItem*>(first->second.Get());
    auto* avatar = row->headImg->icon.Get();
    EXPECT_EQ(avatar->texture, row->headImg->defaultIcon);
    EXPECT_TRUE(Active(row->headImg->gameObject()->FindChild("Frame")));
    EXPECT_EQ(p->selfItem->rankLabel->text(), "999+");
}

} // namespace
