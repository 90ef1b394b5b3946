/*
 * Drives the energy dialog in a simulated UI scene and checks its countdown labels, membership
 * bubble, video reward and closing, plus the level rules that open it. The fixture swaps in a
 * fresh online config with a maximum of 10 points and captures two outputs: the items passed to
 * the reward display and the form sent to the bonus endpoint. A test first sets player and config
 * state, then calls Open, which shows the dialog and advances one frame before labels are read.
 * Time moves through the scene's runtime, and the expected values imply 1200 s per energy point.
 */
#include "game/core/GameGlobal.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/HttpClient.h"
#include "game/data/net/ServerMsg.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/dialogs/GetCoinDialog.h"
#include "game/ui/dialogs/NoNextLevelTipLayer.h"
#include "game/ui/text/TextEx.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"
#include "tests/game/ui/UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/OnlyOneClickButton.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;
using game::GetCoinDialog;
using game::PlayerData;

namespace {

// Player data, config and hooks are process-wide singletons, so a test sets the values it depends
// on before opening the dialog. The listeners registered here write into the fixture's own
// members.
class EnergyDialogTest : public uitest::UiTestScene {
protected:
    EnergyDialogTest() {
        auto& configs = game::ConfigMgr::Instance();
        configs.onlineConf = std::make_unique<game::OnlineConf>();
        conf = configs.onlineConf.get();
        conf->maxE = 10;
        // Stands in for the reward display: it keeps a copy of the items and finishes at once, so
        // the dialog's flow continues without a reward window.
        game::RuleHooks::Instance().showRewards.Substitute(
            [this](std::vector<game::ItemReceiveData> items, Vector3) -> Task<void> {
                shown = items;
                co_return;
            });
        // Results of other requests are ignored by path, so the report stays empty unless the
        // bonus request went out.
        game::HttpClient::Instance().OnResult.AddListener([this](game::HttpContext& ctx) {
            if (ctx.path == game::ServerMsg::BONUS_STAFF) report = ctx.sentForm;
        });
    }

    // Opens the dialog with `energy` points, the last one `agoSeconds` before now.
    GetCoinDialog* Open(int energy, int64_t agoSeconds) {
        // Energy and its timestamp go in before Show, because the tests read labels the dialog has
        // built from them. The timestamp is relative to server time, so the countdown doesn't
        // depend on when the test runs.
        auto& me = PlayerData::Instance();
        me.energy = energy;
        me.lastUEnergyT = game::TimeUtil::ServerTime() - agoSeconds;
        auto open = game::UIManager::Show<GetCoinDialog>();
        Finish(open);
        rt().RunFrame();
        GameObject* go = open.Result();
        // Null when the window did not open; callers that go on to use the dialog mostly assert on
        // this first.
        return go ? go->GetComponent<GetCoinDialog>() : nullptr;
    }
    // Returns the value of the first matching key. A missing key gives an empty string, so
    // comparing with a non-empty expected value fails for it too.
    static std::string Field(const FormFields& form, const std::string& key) {
        for (auto& [k, v] : form)
            if (k == key) return v;
        return "";
    }

    // Borrowed from ConfigMgr, which owns the object through onlineConf; it stays valid until that
    // pointer is replaced.
    game::OnlineConf* conf = nullptr;
    // Empty means the reward display was never called, which differs from a call with an empty
    // list.
    std::optional<std::vector<game::ItemReceiveData>> shown;
    FormFields report;
};

// The total counts the missing points minus the time already waited. With 0 of 10 points and 100 s
// gone, 10 * 1200 - 100 = 11900 s, or 3 h 18 min with the odd 20 s dropped; the next point is due
// in 1100 s, shown as 18:20. At full energy the total loses its prefix and both labels show zero,
// however old the timestamp is.
TEST_F(EnergyDialogTest, TheLabelsTellTheNextPointAndFullEnergy) {
    struct Case {
        const char* what;
        int energy;
        // Seconds since the last point. Writing it as 1200 - 125 leaves exactly 125 s until the
        // next one.
        int64_t ago;
        const char* total;
        const char* next;
    };
    const Case cases[] = {
        {"empty, 100 s after the last point", 0, 100, "恢复全部体力时间: 3小时18分", "18:20"},
        {"one point short, 125 s to go", 9, 1200 - 125, "恢复全部体力时间: 02分", "02:05"},
        {"one point short, 45 s to go", 9, 1200 - 45, "恢复全部体力时间: 00分", "00:45"},
        {"full", 10, 5000, "00分", "00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GetCoinDialog* dialog = Open(c.energy, c.ago);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->totalLabel->text(), c.total);
        EXPECT_EQ(dialog->numLabel->text(), c.next);
        // The dialog is destroyed and a frame run before the next case, so two dialogs never
        // overlap.
        Destroy(dialog->gameObject());
        rt().RunFrame();
    }
    // Minutes keep two digits after the hours and seconds are cut, not rounded: 3725 s is 1 h 2
    // min 5 s and reads as 02 minutes.
    EXPECT_EQ(GetCoinDialog::FullTimeText(3600), "1小时00分");
    EXPECT_EQ(GetCoinDialog::FullTimeText(3725), "1小时02分");
}

TEST_F(EnergyDialogTest, TheCountdownStartsOverWhenAPointArrivesBeforeFullEnergy) {
    GetCoinDialog* dialog = Open(0, 1195); // the next point in 5 s, full energy hours away
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->numLabel->text(), "00:05");
    // One second past the arrival: the new wait has 1199 s left, shown as 19:59. Nine points are
    // now missing, so the total is 9 * 1200 - 1 = 10799 s, or 2 h 59 min.
    rt().RunFor(6);
    EXPECT_EQ(dialog->numLabel->text(), "19:59");
    EXPECT_EQ(dialog->totalLabel->text(), "恢复全部体力时间: 2小时59分");
}

// The bubble needs both conditions, membership on sale and a player who isn't a member. The panel
// is 120 units taller while the bubble shows. The reward follows membership alone: 3 points,
// doubled to 6 for a member.
TEST_F(EnergyDialogTest, TheBubbleAndRewardDependOnMembership) {
    struct Case {
        const char* what;
        bool vipOpen;
        bool member;
        bool bubble;
        Vector2 panel;
        const char* reward;
    };
    const Case cases[] = {
        {"membership open, not a member", true, false, true, {540, 700}, "体力x3"},
        {"a member", true, true, false, {540, 580}, "体力x6"},
        {"membership closed", false, false, false, {540, 580}, "体力x3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The config holds this switch as text, not as a bool.
        conf->openMemberIAP = c.vipOpen ? "true" : "false";
        PlayerData::Instance().isForeverMember = c.member;
        GetCoinDialog* dialog = Open(0, 100);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->bubbleVIP->activeSelf(), c.bubble);
        EXPECT_EQ(dialog->groupAll->transform()->sizeDelta, c.panel);
        EXPECT_EQ(dialog->labelRewardCount->text(), c.reward);
        Destroy(dialog->gameObject());
        rt().RunFrame();
    }
    // Membership bought while the dialog is open: the bubble goes.
    conf->openMemberIAP = "true";
    PlayerData::Instance().isForeverMember = false;
    GetCoinDialog* dialog = Open(0, 100);
    PlayerData::Instance().isForeverMember = true;
    // Changing the flag alone doesn't notify the dialog; this event is what makes the open dialog
    // refresh its bubble and reward label.
    game::GameGlobal::Instance().EventManager().OnUserDataChange.Invoke();
    EXPECT_FALSE(dialog->bubbleVIP->activeSelf());
    EXPECT_EQ(dialog->labelRewardCount->text(), "体力x6");
}

// A video that ends without a grant must leave the dialog open and the energy at 0, with no reward
// shown and no report sent, so the player can try again.
TEST_F(EnergyDialogTest, ARefusedVideoChangesNothing) {
    int asked = 0;
    game::UiHooks::Instance().playRewardVideo.Substitute(
        [&](std::string type, Vector3, bool record) -> Task<bool> {
            ++asked;
            EXPECT_EQ(type, "energy");
            EXPECT_TRUE(record);
            co_return false;
        });
    GetCoinDialog* dialog = Open(0, 100);
    // The handle turns false once the dialog is destroyed, so it can be tested where the raw
    // pointer could dangle.
    Handle<GetCoinDialog> handle(dialog);
    dialog->OnClick();
    // The click starts asynchronous work, so some frames run before the outcome is read.
    rt().RunFrames(10);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(handle);
    EXPECT_EQ(PlayerData::Instance().energy, 0);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(report.empty());
}

TEST_F(EnergyDialogTest, AGrantedVideoAddsEnergyShowsItAndCloses) {
    for (bool member : {false, true}) {
        SCOPED_TRACE(member ? "a member" : "not a member");
        PlayerData::Instance().isForeverMember = member;
        // Both captures are cleared per pass; otherwise the member pass could succeed on what the
        // first pass left behind.
        shown.reset();
        report.clear();
        int changed = 0;
        // The listener holds a reference to this pass's counter, so it is removed at the end of
        // the pass, before the counter goes out of scope.
        auto id = game::GameGlobal::Instance().EventManager().OnEnergyChanged.AddListener([&](int) { ++changed; });
        game::UiHooks::Instance().playRewardVideo.Substitute(
            [](std::string, Vector3, bool) -> Task<bool> { co_return true; });
        GetCoinDialog* dialog = Open(0, 100);
        Handle<GetCoinDialog> handle(dialog);
        // Tapped like a player would.
        EXPECT_TRUE(testsupport::Tap(dialog->videoButton->gameObject()));
        rt().RunFrames(10);
        const int count = member ? 6 : 3;
        // The dialog opened at 0 energy, so the new total equals the amount granted.
        EXPECT_EQ(PlayerData::Instance().energy, count);
        EXPECT_EQ(changed, 0); // added without the changed event
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->size(), 1u);
        EXPECT_EQ((*shown)[0].node.type, game::ItemType::Energy);
        EXPECT_EQ((*shown)[0].node.count, count);
        EXPECT_TRUE((*shown)[0].needFly);
        EXPECT_FALSE((*shown)[0].showDouble);
        EXPECT_TRUE((*shown)[0].transformTo.IsNull()); // no home screen: nowhere to fly
        EXPECT_FALSE(handle);
        // The report says 3 also for a member.
        EXPECT_EQ(Field(report, "type"), "energy");
        EXPECT_EQ(Field(report, "num"), "3");
        EXPECT_EQ(Field(report, "isVideo"), "True");
        game::GameGlobal::Instance().EventManager().OnEnergyChanged.RemoveListener(id);
    }
}

TEST_F(EnergyDialogTest, TheBubbleOpensTheMembershipWindowAndCloseDestroys) {
    conf->openMemberIAP = "true";
    std::optional<int> card;
    game::UiHooks::Instance().openVipPurchasePanel.Substitute([&](int type) { card = type; });
    GetCoinDialog* dialog = Open(0, 100);
    Handle<GetCoinDialog> handle(dialog);
    EXPECT_TRUE(testsupport::Tap(dialog->bubbleVIP.Get()));
    // An empty optional is not equal to 0, so this also proves that the hook ran.
    EXPECT_EQ(card, 0);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(testsupport::Tap(dialog->closeButton->gameObject()));
    EXPECT_FALSE(handle);
}

// Runs the real rule hooks: UnlockLvl refuses and a window explains why. No energy at an existing
// level opens the energy dialog, while enough energy past the last level opens the no-next-level
// tip.
TEST_F(EnergyDialogTest, TheEnergyAndLevelRulesOpenTheirWindows) {
    auto init = game::ConfigMgr::Instance().Init(); // the level table decides what exists
    ASSERT_TRUE(Finish(init));
    ASSERT_TRUE(init.Result());
    game::CommonUtils::InstallRuleHooks();
    auto& me = PlayerData::Instance();
    // Skips objects already marked for destruction, so a window that is closing counts as gone.
    auto find = [this](const char* name) -> GameObject* {
        for (auto& c : gameUI()->children())
            if (c->name() == name && !c->IsDestroyPending()) return c.get();
        return nullptr;
    };
    me.level = 3;
    me.energy = 0;
    EXPECT_FALSE(me.UnlockLvl());
    // UnlockLvl returns its answer at once, but the window loads over the following frames.
    rt().RunFrames(30);
    ASSERT_NE(find("GetCoinDialog"), nullptr);
    Destroy(find("GetCoinDialog"));
    rt().RunFrame();

    // With energy available, the missing level is the reason left for refusing.
    me.energy = 5;
    me.level = 100000; // past the last level
    EXPECT_FALSE(me.UnlockLvl());
    rt().RunFrames(60); // the entrance, then OK is connected
    GameObject* tip = find("NoNextTipLayer");
    ASSERT_NE(tip, nullptr);
    // The dimming background must be the first child, so that the tip's own content draws over it.
    EXPECT_EQ(tip->GetChild(0)->name(), "GrayBG");
    auto* layer = tip->GetComponent<game::NoNextLevelTipLayer>();
    EXPECT_TRUE(testsupport::Tap(layer->btnOk->gameObject()));
    rt().RunFor(0.6); // the exit animation
    EXPECT_EQ(find("NoNextTipLayer"), nullptr);
}

} // namespace
