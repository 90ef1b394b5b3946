#include "game/home/wife/WifeDisplayLayer.h"
#include "game/ui/window/PopIn.h"

#include "game/home/wife/WifeCell.h"
#include "game/home/wife/WifeLayer.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/TweenExt.h"
#include "game/data/config/ConfRecords.h"
#include "game/ui/window/UIManager.h"

namespace game {

namespace {
struct DisplayState {
    bool isShow = false;
};
DisplayState& State() {
    return engine::Runtime::Current().Singleton<DisplayState>();
}
} // namespace

bool WifeDisplayLayer::IsShow() {
    return State().isShow;
}

void WifeDisplayLayer::SetIsShow(bool on) {
    State().isShow = on;
}

engine::Task<void> WifeDisplayLayer::Show(WifeCell* cell) {
    if (IsShow() || !cell) co_return;
    SetIsShow(true);
    auto open = UIManager::Show<WifeDisplayLayer>(engine::Handle<WifeCell>(cell));
    try {
        co_await open;
    } catch (...) {
        SetIsShow(false); // nothing opened, so the next tap may try again
        throw;
    }
}

void WifeDisplayLayer::Fields(engine::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Count", Count);
    v.Field("Icon", Icon);
    v.Field("SmallText", SmallText);
    v.Field("StoryText", StoryText);
    v.Field("StoryTitle", StoryTitle);
    v.Field("CloseBtn", CloseBtn);
}

void WifeDisplayLayer::Awake() {
    if (CloseBtn) subscriptions_.push_back(CloseBtn->onClick.Subscribe(this, [this] { OnClose(); }));
}

engine::Task<void> WifeDisplayLayer::OnShow(engine::Handle<WifeCell> cell) {
    if (!cell) co_return;
    UpdateInfo(cell.Get());
    auto pop = PopIn(transform(), {0.6f, 0.6f, 1}, 0.5f);
    co_await pop;
}

void WifeDisplayLayer::UpdateInfo(WifeCell* cell) {
    if (Name && cell->Name) Name->SetText(cell->Name->text());
    if (Count) {
        Count->gameObject()->SetActive(cell->WifeCount >= 2);
        Count->SetText("x" + std::to_string(cell->WifeCount));
    }
    if (Icon && cell->Icon) {
        Icon->SetSprite(cell->Icon->sprite);
        if (Icon->sprite) Icon->SetNativeSize();
        WifeCell::SetOneColor(Icon.Get(), WifeLayer::OneColorMaterial(), cell->WifeCount <= 0);
    }
    const ConfWifeInfo* conf = cell->ThisConfig;
    const std::string text1 = conf ? conf->text1 : "", text2 = conf ? conf->text2 : "";
    if (StoryTitle) StoryTitle->SetActive(!text2.empty());
    if (SmallText) SmallText->SetText(text1);
    if (StoryText) StoryText->SetText(text2);
}

void WifeDisplayLayer::OnClose() {
    SetIsShow(false);
    engine::Destroy(gameObject());
}

} // namespace game
