#include "game/core/GameDefines.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/data/config/ChannelData.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/dialogs/InfoBox.h"
#include "game/ui/settings/OptionLayer.h"
#include "game/ui/settings/OptionMusicBtn.h"
#include "game/ui/settings/OptionSoundBtn.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"
#include "tests/game/ui/UiTestScene.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace engine;
using game::OptionLayer;

namespace {

class SettingsPanelTest : public uitest::UiTestScene {
protected:
    void WithWechat(bool on) {
        game::ChannelData channel;
        channel.channel = "settings-test";
        if (on) channel.plugin = {"wechat"};
        game::ChannelAsset::config().channels = {channel};
        game::InitMark::Instance().channel = "settings-test";
    }
    OptionLayer* Open() {
        auto open = OptionLayer::Show();
        Finish(open);
        for (auto& c : gameUI()->children())
            if (auto* layer = c->GetComponent<OptionLayer>(); layer && !c->IsDestroyPending()) return layer;
        return nullptr;
    }
};

// The settings window with its WeChat row moved from last to third: hidden, a row that still took
// its turn in the delays would leave a gap before the rows after it.
std::string WechatRowInTheMiddle() {
    std::ifstream file(uitest::ProjectRoot() / game::UIManager::FullPath(OptionLayer::UIPATH));
    auto window = nlohmann::ordered_json::parse(file, nullptr, false);
    for (auto& c : window["components"]) {
        if (c["type"] != "OptionLayer") continue;
        auto& rows = c["fields"]["moveList"];
        EXPECT_EQ(rows.back()["node"], "Layer/WechatItem/Row");
        auto wechat = rows.back();
        rows.erase(rows.size() - 1);
        rows.insert(rows.begin() + 2, wechat);
    }
    return window.dump();
}

TEST_F(SettingsPanelTest, RowsSlideInOneAfterAnotherAndTheHiddenWechatRowLeavesNoGapInTheDelays) {
    assets().AddWindow(game::UIManager::FullPath(OptionLayer::UIPATH), WechatRowInTheMiddle());
    for (bool wechat : {true, false}) {
        SCOPED_TRACE(wechat ? "with WeChat" : "without WeChat");
        WithWechat(wechat);
        auto open = OptionLayer::Show();
        OptionLayer* panel = nullptr;
        rt().RunUntil([&] {
            for (auto& c : gameUI()->children())
                if (auto* l = c->GetComponent<OptionLayer>(); l && !c->IsDestroyPending()) panel = l;
            return panel != nullptr;
        }, 60);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->WechatItem->gameObject()->activeSelf(), wechat);
        EXPECT_EQ(panel->WechatLine->gameObject()->activeSelf(), wechat);
        std::vector<RectTransform*> rows = panel->ShownRows();
        EXPECT_EQ(rows.size(), panel->moveList.size() - (wechat ? 0 : 1));
        // Each row starts 300 to the left and arrives at x 125, k × 0.05 s after the first.
        for (size_t k = 0; k < rows.size(); ++k) EXPECT_LT(rows[k]->localPosition().x, 0) << k;
        const double start = Now();
        std::vector<double> moved(rows.size(), -1);
        std::vector<float> startX(rows.size());
        for (size_t k = 0; k < rows.size(); ++k) startX[k] = rows[k]->localPosition().x;
        while (Now() - start < 1) {
            rt().RunFrame();
            for (size_t k = 0; k < rows.size(); ++k)
                if (moved[k] < 0 && rows[k]->localPosition().x > startX[k] + 0.01f) moved[k] = Now() - start;
        }
        for (size_t k = 0; k < rows.size(); ++k) {
            EXPECT_NEAR(moved[k] - moved[0], 0.05 * k, 1.5 / 60) << k;
            EXPECT_FLOAT_EQ(rows[k]->localPosition().x, OptionLayer::kRowX) << k;
        }
        EXPECT_FLOAT_EQ(panel->layer->anchoredPosition.x, panel->hideX + 270);
        EXPECT_TRUE(open.IsCompleted());
        EXPECT_FLOAT_EQ(panel->cg->alpha, 0.5f);
        Destroy(panel->gameObject());
        rt().RunFrame();
    }
}

TEST_F(SettingsPanelTest, TheSwitchRowsToggleAndTheirCaptionsOfferTheOpposite) {
    auto& sound = game::SoundEffectManager::Instance();
    sound.SoundToggle(true);
    sound.MusicToggle(false);
    OptionLayer* panel = Open();
    ASSERT_NE(panel, nullptr);
    rt().RunFor(0.6);
    EXPECT_EQ(panel->soundRow->title->text(), "关闭音效");
    EXPECT_EQ(panel->musicRow->title->text(), "打开音乐");
    EXPECT_EQ(panel->soundRow->image->sprite, panel->soundRow->spriteOn);
    EXPECT_EQ(panel->musicRow->image->sprite, panel->musicRow->spriteOff);

    EXPECT_TRUE(testsupport::Tap(panel->soundRow->gameObject()));
    EXPECT_FALSE(sound.isSoundOn());
    EXPECT_EQ(panel->soundRow->title->text(), "打开音效");
    EXPECT_EQ(panel->soundRow->image->sprite, panel->soundRow->spriteOff);
    rt().RunFor(0.6);
    EXPECT_TRUE(testsupport::Tap(panel->musicRow->gameObject()));
    EXPECT_TRUE(sound.isMusicOn());
    EXPECT_EQ(panel->musicRow->title->text(), "关闭音乐");
}

TEST_F(SettingsPanelTest, WithoutNetworkTheWechatAndServiceRowsOnlyToast) {
    WithWechat(true);
    int logins = 0, services = 0, tracked = 0;
    game::UiHooks::Instance().wechatLogin.Substitute([&] { ++logins; });
    game::UiHooks::Instance().launchMiniProgram.Substitute([&] { ++services; });
    game::RuleHooks::Instance().trackEvent.Substitute([&](const std::string& name, const game::Json& props) {
        EXPECT_EQ(name, "click");
        EXPECT_EQ(props.value("item", ""), "cs_help_btn");
        ++tracked;
    });
    OptionLayer* panel = Open();
    ASSERT_NE(panel, nullptr);
    game::InitMark::Instance().hasNetwork = false;
    panel->OnClickWechat();
    panel->OnClickAssistant();
    EXPECT_EQ(logins + services + tracked, 0);
    ASSERT_NE(game::InfoBox::last(), nullptr);
    EXPECT_EQ(game::InfoBox::last()->info->text(), "无法连接，请检查网络");

    game::InitMark::Instance().hasNetwork = true;
    panel->OnClickWechat();
    panel->OnClickAssistant();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(services, 1);
    EXPECT_EQ(tracked, 1);
}

TEST_F(SettingsPanelTest, AWechatLoginAnywhereClosesThePanelAfterItsFade) {
    OptionLayer* panel = Open();
    ASSERT_NE(panel, nullptr);
    Handle<OptionLayer> handle(panel);
    game::GameGlobal::Instance().EventManager().FireEvent(game::GameDefines::EventNames::WX_LOGIN);
    rt().RunFor(0.3);
    EXPECT_TRUE(handle);
    EXPECT_FLOAT_EQ(panel->layer->anchoredPosition.x, panel->hideX);
    rt().RunFor(0.3);
    EXPECT_FALSE(handle);
    // Its listener went with it.
    game::GameGlobal::Instance().EventManager().FireEvent(game::GameDefines::EventNames::WX_LOGIN);
    rt().RunFrame();
}

TEST_F(SettingsPanelTest, TheDeveloperRowExistsOnlyInDeveloperBuilds) {
    // Never in the window file itself.
    std::ifstream file(uitest::ProjectRoot() / game::UIManager::FullPath(OptionLayer::UIPATH));
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_FALSE(text.str().empty());
    EXPECT_EQ(text.str().find(OptionLayer::DeveloperRowName), std::string::npos);

    int opened = 0;
    game::UiHooks::Instance().openDebugLayer.Substitute([&] { ++opened; });
    OptionLayer* panel = Open();
    ASSERT_NE(panel, nullptr);
    GameObject* row = panel->layer->gameObject()->FindChild(OptionLayer::DeveloperRowName);
    EXPECT_EQ(row != nullptr, OptionLayer::kHasDeveloperRow);
    if (!row) return;
    EXPECT_EQ(panel->moveList.back().Get(), row->transform());
    rt().RunFor(1);
    EXPECT_TRUE(testsupport::Tap(row));
    EXPECT_EQ(opened, 1);
}

} // namespace
