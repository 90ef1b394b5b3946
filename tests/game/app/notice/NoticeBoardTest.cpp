#include "game/app/notice/NoticeJumps.h"
#include "game/app/notice/NotifyPanel.h"
#include "game/app/notice/Windows.h"

#include "engine/assets/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/support/DeclaredWindows.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

using game::NotifyPanel;

namespace {

std::string Png(int w, int h) {
    engine::Texture t(w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 180));
    return *engine::EncodePng(t);
}

// A player at level 5 on the home screen, and a notice for players above level 4 whose picture
// the fake server serves.
class NoticeBoardTest : public uitest::UiTestScene {
protected:
    NoticeBoardTest() {
        game::RegisterNoticeComponents();
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        game::InitMark::Instance().hasNetwork = true;
        game::PlayerData::Instance().level = 5;
        engine::GameObject::Create("Home", gameUI());
        server.SetFile("board.png", Png(300, 400));
        auto& configs = game::ConfigMgr::Instance();
        configs.onlineConf = std::make_unique<game::OnlineConf>();
        board().bid = 3;
        board().img = Url("board.png");
        board().level = 4;
        board().action = static_cast<int>(game::NotifyJumpType::Poem);
        board().SetTimeLeft(86400 + 3600 + 60 + 1);
    }
    ~NoticeBoardTest() override {
        for (int i = 0; i < 8; ++i)
            server.Release();
    }

    static game::ConfNotify& board() { return game::ConfigMgr::Instance().onlineConf->board; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server.port()) + "/" + path;
    }
    std::vector<NotifyPanel*> Panels() const {
        std::vector<NotifyPanel*> out;
        for (const auto& child : gameUI()->children())
            if (auto* p = child->GetComponent<NotifyPanel>(); p && !child->IsDestroyPending()) out.push_back(p);
        return out;
    }
    // Frames until the popup is up and its opening animation has ended.
    NotifyPanel* WaitForPanel() {
        rt().RunUntil([&] { return !Panels().empty(); }, 3000);
        rt().RunFrames(30);
        auto panels = Panels();
        return panels.size() == 1 ? panels.front() : nullptr;
    }
    void Advance(int64_t seconds) {
        rt().virtualWallClock()->Advance(seconds * 1000);
        rt().RunFrame();
    }

    testsupport::FakeGameServer server;
    engine::LogCapture log;
};

TEST(NoticeWindows, EveryDeclaredWindowHasItsFile) {
    testsupport::ExpectDeclaredWindowFiles<game::NoticeWindows>(uitest::ProjectRoot());
}

TEST_F(NoticeBoardTest, WhoSeesTheNotice) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool offered;
    };
    const Case cases[] = {
        {"a player above the notice's level", [] {}, true},
        {"a player at the notice's level", [] { board().level = 5; }, false},
        {"no notice", [] { board().bid = -1; }, false},
        {"a notice without a picture", [] { board().img.clear(); }, false},
        {"another window over the home screen", [this] { engine::GameObject::Create("OptionLayer", gameUI()); },
         false},
    };
    const game::ConfNotify saved = board();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board() = saved;
        c.change();
        EXPECT_EQ(NotifyPanel::Show(), c.offered);
        EXPECT_FALSE(NotifyPanel::state().isShowed) << "nothing is marked before the popup opens";
    }
}

TEST_F(NoticeBoardTest, ShownOncePerRunEvenWhenRefreshesRace) {
    // Two home refreshes while the picture downloads: both end the alerts, one popup opens.
    EXPECT_TRUE(NotifyPanel::Show());
    EXPECT_TRUE(NotifyPanel::Show());
    NotifyPanel* panel = WaitForPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->param().bid, 3);
    ASSERT_TRUE(panel->imgContent->texture);
    EXPECT_EQ(panel->imgContent->texture->width(), 300);
    const auto fitted = panel->imgContent->transform()->sizeDelta;
    EXPECT_FLOAT_EQ(fitted.x / fitted.y, 300.f / 400.f) << "the picture keeps its shape";

    ASSERT_TRUE(testsupport::Tap(panel->btnClose->gameObject()));
    rt().RunFrames(30);
    EXPECT_TRUE(Panels().empty());
    // Not again in this run, even for a new notice.
    board().bid = 4;
    board().img = Url("other.png");
    EXPECT_FALSE(NotifyPanel::Show());

    // With the picture cached the popup opens at once; a check while it opens finds it shown.
    Restart();
    game::RegisterNoticeComponents();
    engine::GameObject::Create("Home", gameUI());
    game::PlayerData::Instance().level = 5;
    game::ConfigMgr::Instance().onlineConf = std::make_unique<game::OnlineConf>();
    board().bid = 3;
    board().img = Url("board.png");
    board().SetTimeLeft(3600);
    NotifyPanel::state().texture = std::make_shared<engine::Texture>(2, 2, std::vector<uint8_t>(16, 255));
    EXPECT_TRUE(NotifyPanel::Show());
    EXPECT_FALSE(NotifyPanel::Show()) << "marked shown as soon as the opening starts";
    EXPECT_TRUE(WaitForPanel());
}

TEST_F(NoticeBoardTest, APictureThatDoesNotComeOpensNothingAndIsAskedForAgain) {
    struct Case {
        const char* name;
        const char* path;
    };
    server.SetFile("broken.png", "not a picture");
    for (const Case& c : {Case{"missing", "missing.png"}, Case{"undecodable", "broken.png"}}) {
        SCOPED_TRACE(c.name);
        board().img = Url(c.path);
        log.Clear();
        EXPECT_TRUE(NotifyPanel::Show()) << "the alerts stop while it downloads";
        ASSERT_TRUE(rt().RunUntil([&] { return log.Contains(engine::LogLevel::Warning, "notice board"); }, 3000));
        EXPECT_TRUE(log.Contains(Url(c.path)));
        rt().RunFrames(10);
        EXPECT_TRUE(Panels().empty());
        EXPECT_FALSE(NotifyPanel::state().isShowed);
        EXPECT_FALSE(NotifyPanel::state().texture);
    }
    // The next refresh asks again, and a good picture opens it.
    board().img = Url("board.png");
    EXPECT_TRUE(NotifyPanel::Show());
    EXPECT_TRUE(WaitForPanel());
}

TEST_F(NoticeBoardTest, CountdownRunsOutAndClosesThePopup) {
    EXPECT_TRUE(NotifyPanel::Show());
    NotifyPanel* panel = WaitForPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->labelTimeLeft->text(), "倒计时：01天01小时01分");
    Advance(61);
    EXPECT_EQ(panel->labelTimeLeft->text(), "倒计时：01天01小时00分");
    Advance(86400 + 3600);
    EXPECT_EQ(panel->labelTimeLeft->text(), "倒计时：00天00小时00分");
    Advance(1);
    rt().RunFrames(30);
    EXPECT_TRUE(Panels().empty()) << "it closes by itself once the notice has ended";
}

TEST_F(NoticeBoardTest, TappingThePictureClosesThePopupThenJumps) {
    struct Case {
        int action;
        bool jumps;
    };
    const Case cases[] = {{static_cast<int>(game::NotifyJumpType::Poem), true},
                          {static_cast<int>(game::NotifyJumpType::Default), false},
                          {99, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        NotifyPanel::state().isShowed = false;
        board().action = c.action;
        int jumped = 0;
        bool panelWasGone = false;
        game::NoticeJumps::Instance().poem = [&] {
            ++jumped;
            panelWasGone = Panels().empty();
        };
        ASSERT_TRUE(NotifyPanel::Show());
        NotifyPanel* panel = WaitForPanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->content->interactable, c.jumps);
        testsupport::Tap(panel->content->gameObject());
        rt().RunFrames(30);
        EXPECT_EQ(jumped, c.jumps ? 1 : 0);
        if (c.jumps) {
            EXPECT_TRUE(panelWasGone) << "the jump runs after the popup has closed";
            continue;
        }
        ASSERT_EQ(Panels().size(), 1u) << "a picture without a jump is not a button";
        testsupport::Tap(panel->btnClose->gameObject());
        rt().RunFrames(30);
    }
}

} // namespace
