#include "game/app/startup/UpdateNoticePanel.h"

#include "game/app/tracking/TrackUtil.h"
#include "game/data/account/AppLoginManager.h"
#include "game/data/player/InitMark.h"
#include "game/ui/text/TextEx.h"
#include "game/ui/window/CloseWindow.h"
#include "game/ui/window/OnShowAni.h"
#include "game/ui/window/UIManager.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/RectTransform.h"

namespace game {

void UpdateNoticePanel::Fields(engine::FieldVisitor& v) {
    v.Field("closeBtn", closeBtn);
    v.Field("confirmBtn", confirmBtn);
    v.Field("contentLabel", contentLabel);
}

engine::Task<void> UpdateNoticePanel::Show() {
    auto shown = UIManager::Show<UpdateNoticePanel>();
    co_await shown;
}

engine::Task<void> UpdateNoticePanel::OnShow() {
    UpdateInfo();
    if (engine::Handle<OnShowAni> ani = gameObject()->GetComponent<OnShowAni>()) ani->PlayOnShowAnimation().Forget();
    co_return;
}

void UpdateNoticePanel::UpdateInfo() {
    subscriptions_.clear();
    if (closeBtn) {
        subscriptions_.push_back(closeBtn->onClick.Subscribe(this, [this] { ClosePanel().Forget(); }));
        closeBtn->gameObject()->SetActive(false);
    }
    if (confirmBtn) {
        subscriptions_.push_back(confirmBtn->onClick.Subscribe(this, [this] { onConfirmBtnTap(); }));
        auto* rect = confirmBtn->gameObject()->transform();
        rect->anchoredPosition = {0, rect->anchoredPosition.y};
    }
    if (contentLabel) contentLabel->SetText(kNotice);
    TrackUtil::Track("notice_update", {{"step", "show"}});
}

engine::Task<void> UpdateNoticePanel::ClosePanel() {
    auto closing = CloseAfterExit(gameObject(), gameObject()->GetComponent<OnShowAni>());
    co_await closing;
}

void UpdateNoticePanel::onConfirmBtnTap() {
    TrackUtil::Track("notice_update", {{"step", "click"}});
    engine::LogInfo("开始更新");
    UpdateApp();
}

void UpdateNoticePanel::UpdateApp() {
    if (!InitMark::Instance().isNativeApp) return;
    AppLoginManager::CheckUpdate().Forget();
}

} // namespace game
