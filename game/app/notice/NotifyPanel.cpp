#include "game/app/notice/NotifyPanel.h"

#include "game/app/notice/NoticeJumps.h"
#include "game/app/notice/NoticeShowcase.h"
#include "game/core/TimeUtil.h"
#include "game/core/TweenExt.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/FileDownloader.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UIRoot.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kPopSeconds = 0.25f;
constexpr float kCloseSeconds = 0.15f;

const ConfNotify* Board() {
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    return conf ? &conf->board : nullptr;
}

} // namespace

NotifyPanel::RunState& NotifyPanel::state() {
    return engine::Runtime::Current().Singleton<RunState>();
}

bool NotifyPanel::HomeIsOnTop() {
    UIRoot* root = UIRoot::instance();
    if (!root || !root->gameUI) return false;
    engine::GameObject* layer = root->gameUI->gameObject();
    const int n = layer->childCount();
    return n > 0 && layer->GetChild(n - 1)->name() == "Home";
}

bool NotifyPanel::Show() {
    auto& run = state();
    if (run.isShowed) return false;
    const ConfNotify* board = Board();
    if (!board || board->level >= PlayerData::Instance().level || board->bid < 0 || board->img.empty())
        return false;
    if (!HomeIsOnTop()) return false;
    if (run.texture) {
        Open().Forget();
        return true;
    }
    FileDownloader::Download(
        board->img, FileDownloadType::Texture,
        [](FileDownloadContext& ctx) {
            const ConfNotify* now = Board();
            if (!now || ctx.url != now->img) return; // an answer for a notice since replaced
            if (ctx.error || !ctx.texture) {
                engine::LogWarning("notice board: no picture from " + ctx.url + ": " +
                                   ctx.error.value_or("it does not decode") + "; not shown");
                return;
            }
            state().texture = ctx.texture;
            Open().Forget();
        },
        CacheFolder, 0);
    return true;
}

engine::Task<void> NotifyPanel::Open() {
    auto& run = state();
    // Two refreshes, or two picture answers, may get here before the window is up.
    if (run.isShowed || !HomeIsOnTop()) co_return;
    const ConfNotify* board = Board();
    if (!board) co_return;
    run.isShowed = true;
    auto show = UIManager::Show<NotifyPanel>(NotifyPanelData{board->bid, board->action, run.texture});
    co_await show;
}

void NotifyPanel::Fields(engine::FieldVisitor& v) {
    v.Field("imgContent", imgContent);
    v.Field("labelTimeLeft", labelTimeLeft);
    v.Field("btnClose", btnClose);
    v.Field("content", content);
}

engine::Task<void> NotifyPanel::OnShow(NotifyPanelData args) {
    param_ = std::move(args);
    if (btnClose) btnClose->onClick.AddListener([this] { OnBtnCloseClick(); });
    if (content) {
        content->onClick.AddListener([this] { OnContentClick().Forget(); });
        content->interactable = static_cast<bool>(NoticeJumps::Instance().For(param_.action));
    }
    if (imgContent) {
        imgContent->texture = param_.texture;
        FitPicture();
    }
    transform()->localScale = {0, 0, 1};
    auto pop = engine::Tweens::Scale(transform(), engine::Vector3{1, 1, 1}, kPopSeconds).SetEase(engine::Ease::OutBack);
    auto done = TweenExt::WaitForCompletionAsync(pop);
    co_await done;
}

void NotifyPanel::FitPicture() {
    // The server's banners come in any shape: shown whole, centred in the mat, never stretched.
    const auto& tex = param_.texture;
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
    auto* rect = imgContent->transform();
    const engine::Vector2 box = rect->sizeDelta;
    const float scale = std::min(box.x / static_cast<float>(tex->width()), box.y / static_cast<float>(tex->height()));
    rect->sizeDelta = {static_cast<float>(tex->width()) * scale, static_cast<float>(tex->height()) * scale};
}

void NotifyPanel::Update() {
    const int64_t now = TimeUtil::ServerTime();
    if (now <= lastUpdate_) return;
    lastUpdate_ = now;
    UpdateLeftTime();
}

void NotifyPanel::UpdateLeftTime() {
    const ConfNotify* board = Board();
    const int64_t left = board ? board->timeLeft() : -1;
    if (left < 0) {
        Hide();
        return;
    }
    if (labelTimeLeft) labelTimeLeft->SetText(TimeUtil::FormatTime(left, TimeFormat));
}

void NotifyPanel::Hide() {
    HideSync().Forget();
}

engine::Task<void> NotifyPanel::HideSync() {
    if (hiding_) co_return;
    hiding_ = true;
    engine::Handle<NotifyPanel> self(this);
    if (btnClose) btnClose->onClick.RemoveAllListeners();
    if (content) content->onClick.RemoveAllListeners();
    auto shrink = engine::Tweens::Scale(transform(), engine::Vector3{0, 0, 1}, kCloseSeconds).SetEase(engine::Ease::InBack);
    auto done = TweenExt::WaitForCompletionAsync(shrink);
    co_await done;
    if (self) engine::Destroy(gameObject());
}

engine::Task<void> NotifyPanel::OnContentClick() {
    auto jump = NoticeJumps::Instance().For(param_.action);
    auto hide = HideSync();
    co_await hide;
    if (jump) jump();
}

void NotifyPanel::OnBtnCloseClick() {
    Hide();
}

void RegisterNoticeComponents() {
    auto& r = engine::ComponentRegistry::Get();
    r.Register<NotifyPanel>("NotifyPanel");
    r.Register<NoticeShowcase>("NoticeShowcase");
}

} // namespace game
