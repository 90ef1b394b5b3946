// The forced-update notice: no way out, its text, its one button centred, and each tap tracked and
// starting one more patch check in the native app (none outside it).

#include "tests/game/app/startup/StartupScene.h"
#include "tests/game/data/account/AccountScene.h"

#include "game/app/startup/UpdateNoticePanel.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/ui/text/TextEx.h"
#include "host/EventAnalytics.h"
#include "host/RecordingSink.h"
#include "tests/support/UiDriver.h"

#include "engine/RectTransform.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class UpdateNoticeTest : public accounttest::AccountScene {
protected:
    UpdateNoticeTest() { TrackUtil::EventSdk().SetSink(events); }

    UpdateNoticePanel* Open() {
        auto shown = UpdateNoticePanel::Show();
        rt().RunFrames(40);
        auto* go = gameUI()->FindChild("UpdateNoticePanel");
        return go ? go->GetComponent<UpdateNoticePanel>() : nullptr;
    }
    int Tracked(const std::string& step) const {
        int n = 0;
        for (auto& r : events->records)
            if (r["event"] == "notice_update" && r["properties"]["step"] == step) ++n;
        return n;
    }

    std::shared_ptr<host::RecordingSink> events = std::make_shared<host::RecordingSink>();
};

TEST_F(UpdateNoticeTest, OpensWithoutAWayOutAndEachTapStartsOneMoreCheck) {
    auto* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->closeBtn->gameObject()->activeSelf());
    EXPECT_EQ(panel->confirmBtn->gameObject()->transform()->anchoredPosition.x, 0);
    EXPECT_EQ(panel->contentLabel->text(), "游戏需要更新以保证正常体验");
    EXPECT_EQ(Tracked("show"), 1);
    // The server holds a check that has not answered when the second tap comes.
    server.SetFault("game/patch/check", testsupport::FaultSpec(testsupport::Fault::Slow, 300, {}, 1));
    ASSERT_TRUE(testsupport::Tap(panel->confirmBtn->gameObject()));
    ASSERT_TRUE(testsupport::Tap(panel->confirmBtn->gameObject()));
    rt().RunUntil([&] { return server.Received("game/patch/check").size() >= 2; }, 600);
    EXPECT_EQ(Tracked("click"), 2);
    EXPECT_EQ(server.Received("game/patch/check").size(), 2u);
    rt().RunFor(1);
    EXPECT_NE(gameUI()->FindChild("UpdateNoticePanel"), nullptr) << "the notice stays open";
}

TEST_F(UpdateNoticeTest, OutsideTheNativeAppATapOnlyTracks) {
    InitMark::Instance().isNativeApp = false;
    auto* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::Tap(panel->confirmBtn->gameObject()));
    rt().RunFor(0.5);
    EXPECT_EQ(Tracked("click"), 1);
    EXPECT_TRUE(server.Received("game/patch/check").empty());
}

} // namespace
