#include "game/home/wife/WifeCell.h"

#include "game/home/wife/WifeDisplayLayer.h"
#include "game/home/wife/WifeTitle.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/assets/AssetsManager.h"
#include "game/core/SoundEffectManager.h"
#include "game/data/config/ConfigMgr.h"

namespace game {

namespace {
// The ink a silhouette is drawn in.
constexpr engine::Color kInk{0.36f, 0.31f, 0.27f, 1};
} // namespace

std::string WifeCell::PortraitPath(int id) {
    return "Assets/Res/Textures/WifeIcon/wife_" + std::to_string(id) + ".png";
}

void WifeCell::SetOneColor(engine::Image* icon, const engine::MaterialPtr& oneColor, bool on) {
    if (!icon) return;
    icon->material = on ? oneColor : nullptr;
    icon->color = on ? kInk : engine::Color::White();
    icon->SetMaterialDirty();
}

void WifeCell::Fields(engine::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Count", Count);
    v.Field("Des", Des);
    v.Field("Icon", Icon);
}

void WifeCell::SetWifeTitle(WifeTitle* title, int index) {
    ThisWifeTitle = engine::Handle<WifeTitle>(title);
    InTitleIndex = index;
}

engine::Task<void> WifeCell::UpdateInfo(int id, int count, engine::MaterialPtr oneColor) {
    engine::Handle<WifeCell> self(this);
    thisID = id;
    WifeCount = count;
    ThisConfig = ConfigMgr::Instance().GetConfWife(id);
    if (!ThisConfig) co_return;
    if (Name) Name->SetText(ThisConfig->name);
    if (Count) {
        Count->SetText("x" + std::to_string(count));
        Count->gameObject()->SetActive(count > 1);
    }
    if (count == 0 && Des && !ThisConfig->desc.empty()) {
        Des->gameObject()->SetActive(true);
        Des->SetText(ThisConfig->desc);
    }
    auto load = AssetsManager::LoadAsync<engine::Sprite>(PortraitPath(id));
    auto sprite = co_await load;
    if (!self || !Icon || !sprite) co_return;
    Icon->SetSprite(sprite);
    Icon->SetNativeSize();
    SetOneColor(Icon.Get(), oneColor, count == 0);
}

void WifeCell::OnPointerClick(engine::PointerEventData&) {
    SoundEffectManager::Instance().PlaySoundEffect("common").Forget();
    WifeDisplayLayer::Show(this).Forget();
}

} // namespace game
