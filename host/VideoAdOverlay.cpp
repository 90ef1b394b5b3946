#include "host/VideoAdOverlay.h"

#include "host/TimedQueue.h"

#include "engine/Log.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <utility>
#include <algorithm>
#include <cmath>

namespace host {

VideoAdOverlay* VideoAdOverlay::Open(Kind kind, double seconds, Done done) {
    auto prefab = engine::LoadAsset<engine::PrefabAsset>(kPrefabPath);
    if (!prefab) {
        engine::LogError("video ad: the overlay window does not load");
        return nullptr;
    }
    engine::GameObject* root = engine::Instantiate(*prefab);
    auto* overlay = root ? root->GetComponent<VideoAdOverlay>() : nullptr;
    if (!overlay) {
        engine::LogError("video ad: the overlay window has no VideoAdOverlay");
        if (root) engine::Destroy(root);
        return nullptr;
    }
    root->dontDestroyOnLoad = true;
    overlay->kind_ = kind;
    overlay->duration_ = overlay->remaining_ = std::max(0.0, seconds);
    overlay->lastNow_ = TimedQueue::Now();
    overlay->done_ = std::move(done);
    if (overlay->caption)
        overlay->caption->SetText(kind == Kind::Reward ? "看完视频即可领取奖励" : "广告");
    if (overlay->confirmPanel) overlay->confirmPanel->SetActive(false);
    if (overlay->closeButton)
        overlay->closeClicked_ = overlay->closeButton->onClick.Subscribe(overlay, [overlay] { overlay->OnClose(); });
    if (overlay->keepWatchingButton)
        overlay->keepClicked_ =
            overlay->keepWatchingButton->onClick.Subscribe(overlay, [overlay] { overlay->OnKeepWatching(); });
    if (overlay->quitButton)
        overlay->quitClicked_ = overlay->quitButton->onClick.Subscribe(overlay, [overlay] { overlay->OnQuit(); });
    overlay->Refresh();
    return overlay;
}

void VideoAdOverlay::Fields(engine::FieldVisitor& v) {
    v.Field("countdownLabel", countdownLabel);
    v.Field("countdownRing", countdownRing);
    v.Field("caption", caption);
    v.Field("closeButton", closeButton);
    v.Field("confirmPanel", confirmPanel);
    v.Field("keepWatchingButton", keepWatchingButton);
    v.Field("quitButton", quitButton);
}

bool VideoAdOverlay::confirming() const {
    return confirmPanel && confirmPanel->activeSelf();
}

void VideoAdOverlay::Update() {
    double now = TimedQueue::Now();
    double step = now - lastNow_;
    lastNow_ = now;
    if (!done_ || confirming()) return;
    remaining_ = std::max(0.0, remaining_ - step);
    Refresh();
    if (remaining_ <= 1e-6) Finish("true");
}

void VideoAdOverlay::Refresh() {
    if (countdownLabel) countdownLabel->SetText(std::to_string(static_cast<int>(std::ceil(remaining_ - 1e-6))));
    if (countdownRing) countdownRing->SetFillAmount(duration_ > 0 ? static_cast<float>(remaining_ / duration_) : 0);
}

void VideoAdOverlay::OnClose() {
    if (!done_) return;
    if (kind_ == Kind::Full) {
        Finish("true");
        return;
    }
    if (confirmPanel) confirmPanel->SetActive(true);
    else Finish("0");
}

void VideoAdOverlay::OnKeepWatching() {
    if (confirmPanel) confirmPanel->SetActive(false);
}

void VideoAdOverlay::OnQuit() {
    if (done_) Finish("0");
}

void VideoAdOverlay::Finish(const std::string& result) {
    auto done = std::exchange(done_, nullptr);
    engine::Destroy(gameObject());
    if (done) done(result);
}

void VideoAdOverlay::OnDestroy() {
    // Closed from outside (the app shutting down): the back-end still answers once.
    if (auto done = std::exchange(done_, nullptr)) done("0");
}

} // namespace host
