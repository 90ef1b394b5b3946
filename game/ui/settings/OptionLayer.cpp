/*
 * Runs the settings panel from opening to destruction. Awake wires the buttons and, in developer
 * builds, adds one more row. OnShow slides the panel and its rows in while the dimmer fades up;
 * HideAction slides the panel back to the x that ShowAction saved and destroys the object. The
 * close area and the login event both end in HideAction. The sound and music rows act on the sound
 * manager directly, while the other rows call hooks that are skipped when unset.
 */
#include "game/ui/settings/OptionLayer.h"

#include "game/core/GameDefines.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/TweenExt.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/settings/OptionMusicBtn.h"
#include "game/ui/settings/OptionSoundBtn.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiAssets.h"
#include "game/ui/window/UiHooks.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Task<void> OptionLayer::Show() {
    auto open = UIManager::Show<OptionLayer>();
    co_await open;
}

void OptionLayer::Fields(engine::FieldVisitor& v) {
    v.Field("moveList", moveList);
    v.Field("WechatLine", WechatLine);
    v.Field("WechatItem", WechatItem);
    v.Field("layer", layer);
    v.Field("cg", cg);
    v.Field("soundRow", soundRow);
    v.Field("musicRow", musicRow);
    v.Field("wechatButton", wechatButton);
    v.Field("assistantButton", assistantButton);
    v.Field("wordsButton", wordsButton);
    v.Field("closeArea", closeArea);
}

// Each field is optional, and an unset one leaves its button unwired. The subscriptions are stored
// in the panel so that they last beyond this method.
void OptionLayer::Awake() {
    // The panel's switch first, then the row's view, so the caption shows the new state.
    if (soundRow)
        if (auto* b = soundRow->gameObject()->GetComponent<engine::Button>())
            subscriptions_.push_back(b->onClick.Subscribe(this, [this] {
                OnClickSound();
                if (soundRow) soundRow->OnSoundOptionChange();
            }));
    if (musicRow)
        if (auto* b = musicRow->gameObject()->GetComponent<engine::Button>())
            subscriptions_.push_back(b->onClick.Subscribe(this, [this] {
                OnClickMusic();
                if (musicRow) musicRow->OnMusicOptionChange();
            }));
    if (wechatButton) subscriptions_.push_back(wechatButton->onClick.Subscribe(this, [this] { OnClickWechat(); }));
    if (assistantButton) subscriptions_.push_back(assistantButton->onClick.Subscribe(this, [this] { OnClickAssistant(); }));
    if (wordsButton) subscriptions_.push_back(wordsButton->onClick.Subscribe(this, [this] { OnClickWords(); }));
    if (closeArea) subscriptions_.push_back(closeArea->onClick.Subscribe(this, [this] { HideAction(); }));
    if constexpr (kHasDeveloperRow) AddDeveloperRow();
}

// Clones the last row that sits directly in the panel and puts the copy one pitch below the lowest
// row, nested rows included. The pitch is the height gap between the last two direct rows: direct
// rows at -100 and -180 with a nested row at -260 give a pitch of 80, so the copy goes to -340.
void OptionLayer::AddDeveloperRow() {
    if (!layer) return;
    engine::GameObject* panel = layer->gameObject();
    // Heights in the panel's own space; the WeChat row sits inside its own container.
    auto heightInPanel = [panel](engine::RectTransform* row) {
        // Only one level of nesting is added, which fits a container placed directly in the panel.
        float y = row->localPosition().y;
        engine::GameObject* parent = row->gameObject()->parent();
        if (parent && parent != panel) y += parent->transform()->localPosition().y;
        return y;
    };
    std::vector<engine::RectTransform*> panelRows;
    float lowest = 0;
    bool any = false;
    for (auto& row : moveList) {
        if (!row) continue;
        if (row->gameObject()->parent() == panel) panelRows.push_back(row.Get());
        float y = heightInPanel(row.Get());
        // The first row sets the value outright; a plain minimum starting from 0 would be wrong if
        // the rows all lay above 0.
        lowest = any ? std::min(lowest, y) : y;
        any = true;
    }
    // The pitch needs two direct rows; with fewer, no developer row is made.
    if (panelRows.size() < 2) return;
    engine::RectTransform* last = panelRows.back();
    float pitch = std::abs(heightInPanel(panelRows[panelRows.size() - 2]) - heightInPanel(last));
    engine::GameObject* row = engine::Instantiate(last->gameObject(), panel, false);
    row->SetName(DeveloperRowName);
    engine::Vector3 p = last->localPosition();
    row->transform()->SetLocalPosition({p.x, lowest - pitch, p.z});
    if (auto* label = row->GetComponentInChildren<engine::Text>(true)) label->SetText("开发者面板");
    if (engine::GameObject* iconGo = row->FindChild("Icon"))
        if (auto* icon = iconGo->GetComponent<engine::Image>())
            if (auto sprite = UiAssets::Load<engine::Sprite>(DeveloperIconPath)) icon->SetSprite(sprite);
    if (auto* b = row->GetComponent<engine::Button>()) {
        // Clears whatever listeners the clone's button has, so that a click on it runs
        // OnDebugClick alone.
        b->onClick.RemoveAllListeners();
        subscriptions_.push_back(b->onClick.Subscribe(this, [this] { OnDebugClick(); }));
    }
    // Being in moveList makes ShownRows return the new row last, so ShowAction slides it in after
    // the others.
    moveList.emplace_back(row->transform());
}

void OptionLayer::Start() {
    wxLogin_ = GameGlobal::Instance().EventManager().Subscribe(this, GameDefines::EventNames::WX_LOGIN,
                                                               [this](const GameEventPayload&) { HideAction(); });
}

// The slides are started but not awaited. The task ends with the dimmer's fade, or at once when cg
// is unset, so later rows may still be moving: the sixth starts at 0.25 seconds and ends at 0.75.
engine::Task<void> OptionLayer::OnShow() {
    ShowAction();
    if (!cg) co_return;
    cg->alpha = 0;
    auto fade = engine::Tweens::Fade(cg.Get(), kDimAlpha, kFadeSeconds);
    auto done = TweenExt::WaitForCompletionAsync(fade);
    co_await done;
}

// Rows inside the WeChat container are left out when WeChat is unavailable, because ShowAction
// hides that container. Dropping them here also keeps their turns from leaving a gap in the
// delays.
std::vector<engine::RectTransform*> OptionLayer::ShownRows() const {
    bool wechat = InitMark::wechatAvailable();
    std::vector<engine::RectTransform*> rows;
    for (auto& row : moveList) {
        if (!row) continue;
        if (!wechat && WechatItem && row->gameObject()->parent() == WechatItem->gameObject()) continue;
        rows.push_back(row.Get());
    }
    return rows;
}

void OptionLayer::ShowAction() {
    if (layer) {
        // Must be read before the tween moves the layer, since HideAction returns to this x. A
        // call on an open panel would save the shown position instead.
        hideX = layer->anchoredPosition.x;
        engine::Tweens::AnchorPosX(layer.Get(), hideX + kSlide, kSlideSeconds);
    }
    bool wechat = InitMark::wechatAvailable();
    if (WechatLine) WechatLine->gameObject()->SetActive(wechat);
    if (WechatItem) WechatItem->gameObject()->SetActive(wechat);
    int k = 0;
    for (engine::RectTransform* row : ShownRows()) {
        engine::Vector3 p = row->localPosition();
        row->SetLocalPosition({p.x - kRowOffset, p.y, p.z});
        // The end is the fixed x of 125, whatever x the row was placed at; only the start depends
        // on that. The fourth row, k = 3, waits 0.15 seconds.
        engine::Tweens::LocalMoveX(row, kRowX, kRowSeconds).SetEase(engine::Ease::OutSine).SetDelay(k * kRowDelay);
        ++k;
    }
}

// With a dimmer, destruction waits for its 0.5 second fade, which outlasts the 0.25 second slide.
// The callback holds a handle and tests it, because the panel may already be gone by then.
void OptionLayer::HideAction() {
    engine::Handle<OptionLayer> self(this);
    if (cg) {
        engine::Tweens::Fade(cg.Get(), 0.f, kFadeSeconds).OnComplete([self] {
            if (self) engine::Destroy(self->gameObject());
        });
    } else {
        engine::Destroy(gameObject());
    }
    if (layer) engine::Tweens::AnchorPosX(layer.Get(), hideX, kSlideSeconds);
}

// Flips the manager's switch only; the click handler in Awake redraws the row afterwards.
void OptionLayer::OnClickSound() {
    engine::LogInfo("on click sound");
    auto& sound = SoundEffectManager::Instance();
    sound.SoundToggle(!sound.isSoundOn());
}

void OptionLayer::OnClickMusic() {
    engine::LogInfo("on click music");
    auto& sound = SoundEffectManager::Instance();
    sound.MusicToggle(!sound.isMusicOn());
}

void OptionLayer::OnClickWechat() {
    engine::LogInfo("on click wechat");
    // Checked before the hook, so an offline tap ends in a 3 second toast and no login starts.
    if (!InitMark::Instance().hasNetwork) {
        CommonUtils::ShowToast(NoNetworkText, kToastMs, {0, 0, 0});
        return;
    }
    if (auto& login = UiHooks::Instance().wechatLogin) login();
}

void OptionLayer::OnClickAssistant() {
    engine::LogInfo("on click assistant");
    if (!InitMark::Instance().hasNetwork) {
        CommonUtils::ShowToast(NoNetworkText, kToastMs, {0, 0, 0});
        return;
    }
    // Comes after the network check, so offline taps are not tracked.
    if (auto& track = RuleHooks::Instance().trackEvent) track("click", Json{{"item", "cs_help_btn"}});
    if (auto& launch = UiHooks::Instance().launchMiniProgram) launch();
}

void OptionLayer::OnClickWords() {
    engine::LogInfo("on click words");
    // The click handler does not wait for the task that the hook returns.
    if (auto& open = UiHooks::Instance().openIdiomBook) open().Forget();
}

void OptionLayer::OnDebugClick() {
    if (auto& open = UiHooks::Instance().openDebugLayer) open();
}

} // namespace game
