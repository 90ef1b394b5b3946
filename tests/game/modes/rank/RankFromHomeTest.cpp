// The home screen's rank button opens the leaderboards through the mode's slot.

#include "tests/game/home/HomeScene.h"

#include "engine/ui/Text.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/modes/rank/RankPanel.h"
#include "game/ui/lists/FastListUI.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

namespace {

class RankFromHomeTest : public hometest::HomeScene {
protected:
    RankFromHomeTest() { testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port()); }

    game::RankPanel* panel() const { return gameUI()->GetComponentInChildren<game::RankPanel>(); }
    bool Shows(const std::string& text) const {
        for (auto* t : root->gameObject()->GetComponentsInChildren<engine::Text>())
            if (t->gameObject()->activeInHierarchy() && t->text().find(text) != std::string::npos) return true;
        return false;
    }

    testsupport::FakeGameServer server;
};

TEST_F(RankFromHomeTest, TheButtonOpensTheBoardOnlyOnLine) {
    struct Case {
        bool online;
        bool opens;
    } cases[] = {{false, false}, {true, true}};
    PlayerAt(24, 2, 1, 0); // the button shows from the second rank on
    game::PlayerData::Instance().uid = 4242;
    server.SetRanks(game::RankPanel::ComboTab.path, server.MakeRanks(5, 3, 4242));
    ShowHome();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.online);
        game::InitMark::Instance().hasNetwork = c.online;
        ASSERT_TRUE(testsupport::Tap(Find("groupBtnLeft/btnRank")));
        rt().RunUntil([&] { return panel() && panel()->list->DataCount() > 0; }, c.opens ? 120 : 20);
        EXPECT_EQ(panel() != nullptr, c.opens);
        EXPECT_EQ(Shows("无法连接，请检查网络"), !c.online);
        rt().RunFor(3);
    }
    EXPECT_EQ(panel()->list->DataCount(), 5);
    EXPECT_FALSE(Logged("RankPanel.Show: a seam"));
}

} // namespace
