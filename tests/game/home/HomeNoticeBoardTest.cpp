// The notice board as the home screen offers it: the first alert of a show, over the screen, and
// its jumps to the modes the home screen opens.

#include "tests/game/home/HomeScene.h"

#include "engine/assets/ImageCodec.h"
#include "engine/ui/Button.h"
#include "game/app/notice/NotifyPanel.h"
#include "game/core/TimeUtil.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/modes/judge/JudgeLayer.h"
#include "game/ui/window/UiHooks.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

using namespace hometest;

namespace {

// Runs the home screen on line against a loopback server that serves the notice picture, so the
// board goes through its real download path.
class HomeNoticeBoardTest : public HomeScene {
protected:
    HomeNoticeBoardTest() {
        game::RegisterNoticeComponents();
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        game::InitMark::Instance().hasNetwork = true;
        // 30 by 40 pixels at four bytes each, 4800 bytes, encoded as a real PNG so that the client
        // can decode it.
        engine::Texture picture(30, 40, std::vector<uint8_t>(30 * 40 * 4, 200));
        server.SetFile("board.png", *engine::EncodePng(picture));
    }
    ~HomeNoticeBoardTest() override {
        for (int i = 0; i < 8; ++i)
            server.Release();
    }
    // Looks only at direct children of the window layer and passes over one already marked for
    // destruction, so a closed notice counts as gone even before its object is removed.
    game::NotifyPanel* Panel() const {
        for (const auto& child : gameUI()->children())
            if (auto* p = child->GetComponent<game::NotifyPanel>(); p && !child->IsDestroyPending()) return p;
        return nullptr;
    }

    testsupport::FakeGameServer server;
};

TEST_F(HomeNoticeBoardTest, TheFirstAlertOfAShowOpensOverTheScreenOnceAndJumpsToTheJudgeMode) {
    int rates = 0;
    // Counts the rating requests instead of showing them, which tells how far each show got
    // through its alerts.
    game::UiHooks::Instance().presentRate.Substitute([&] { ++rates; });
    PlayerAt(5, 2, 1, 1);
    game::PlayerData::Instance().createAt = game::TimeUtil::ServerTime() - 3 * 24 * 3600;
    auto& configs = game::ConfigMgr::Instance();
    if (!configs.onlineConf) configs.onlineConf = std::make_unique<game::OnlineConf>();
    auto& board = configs.onlineConf->board;
    board.bid = 2;
    board.level = 4;
    // The port is known only at run time, so the address is built here from the running server.
    board.img = "http://127.0.0.1:" + std::to_string(server.port()) + "/board.png";
    board.action = static_cast<int>(game::NotifyJumpType::Judge);
    board.SetTimeLeft(3600);

    ShowHome();
    ASSERT_TRUE(rt().RunUntil([&] { return Panel() != nullptr; }, 3000));
    EXPECT_EQ(rates, 0) << "the notice ends the alerts of this show";
    rt().RunFrames(30);
    testsupport::Tap(Panel()->content->gameObject());
    rt().RunFrames(30);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_NE(game::JudgeLayer::instance(), nullptr) << "the jump opened the judge window";

    // Same player and same notice as before: the board stays away this time, and the count goes
    // from 0 to 1.
    ShowHome();
    rt().RunFrames(30);
    EXPECT_EQ(Panel(), nullptr) << "once per run";
    EXPECT_EQ(rates, 1) << "the next show goes on to the rating step";
}

} // namespace
