/*
 * Offers a window once and scales it in when it opens. NeedOpenEnergyNotice reads the flag that
 * Show writes, so a caller asks first and then calls Show, which does not check the flag itself.
 * Either button destroys the window.
 */
#include "game/ui/OpenEnergyNoticeLayer.h"

#include "game/core/TweenExt.h"
#include "game/ui/UIManager.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace game {

bool OpenEnergyNoticeLayer::NeedOpenEnergyNotice() {
    return engine::PlayerPrefs::GetInt(ShownKey, 0) == 0;
}

engine::Task<void> OpenEnergyNoticeLayer::Show() {
    // Set before the window is requested, so a check made while it loads already answers no.
    // OnShowAsync does not set the flag, so opening the window by another route leaves it
    // unmarked.
    engine::PlayerPrefs::SetInt(ShownKey, 1);
    auto open = UIManager::Show<OpenEnergyNoticeLayer>();
    co_await open;
}

void OpenEnergyNoticeLayer::Fields(engine::FieldVisitor& v) {
    v.Field("closeButton", closeButton);
    v.Field("openButton", openButton);
}

void OpenEnergyNoticeLayer::Awake() {
    if (closeButton) closeButton->onClick.AddListener([this] { OnClickClose(); });
    if (openButton) openButton->onClick.AddListener([this] { OnClickOpenNotice(); });
}

engine::Task<void> OpenEnergyNoticeLayer::OnShowAsync(std::any) {
    transform()->localScale = {0.5f, 0.5f, 0.5f};
    auto pop = engine::Tweens::Scale(transform(), engine::Vector3{1, 1, 1}, 0.2f);
    auto done = TweenExt::WaitForCompletionAsync(pop);
    co_await done;
}

void OpenEnergyNoticeLayer::OnClickClose() {
    engine::Destroy(gameObject());
}

void OpenEnergyNoticeLayer::OnClickOpenNotice() {
    engine::Destroy(gameObject());
}

} // namespace game
