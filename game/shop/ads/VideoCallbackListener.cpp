#include "game/shop/ads/VideoCallbackListener.h"

#include "game/core/GameUtil.h"

#include "engine/Log.h"

namespace game {

namespace {
void Apply(const std::shared_ptr<AdListenerState>& state, std::function<void(AdListenerState&)> change) {
    std::weak_ptr<AdListenerState> weak = state;
    GameUtil::RunInMainThread([weak, change = std::move(change)] {
        if (auto s = weak.lock()) change(*s);
    });
}
} // namespace

void VideoCallbackListener::OnLoaded(const std::string& placement) {
    engine::LogInfo("video loaded: " + placement);
    Apply(state, [](AdListenerState& s) {
        if (s.showing) return;
        s.suc = "true";
        s.done = true;
    });
}

void VideoCallbackListener::OnLoadFailed(const std::string& placement, const std::string& code, const std::string&) {
    engine::LogInfo("video load failed: " + placement + " code " + code);
    Apply(state, [code](AdListenerState& s) {
        if (s.showing) return;
        s.suc = code;
        s.done = true;
    });
}

void VideoCallbackListener::OnPlayStart(const std::string& placement) {
    engine::LogInfo("video playback started: " + placement);
}

void VideoCallbackListener::OnPlayEnd(const std::string& placement) {
    engine::LogInfo("video playback ended: " + placement);
    Apply(state, [](AdListenerState& s) {
        if (!s.showing) return;
        s.suc = "true";
        s.done = false;
    });
}

void VideoCallbackListener::OnPlayFailed(const std::string& placement, const std::string& code, const std::string&) {
    engine::LogInfo("video playback failed: " + placement + " code " + code);
    Apply(state, [code](AdListenerState& s) {
        if (!s.showing) return;
        s.suc = code;
        s.done = true;
    });
}

void VideoCallbackListener::OnClosed(const std::string& placement, bool) {
    engine::LogInfo("video closed: " + placement);
    Apply(state, [](AdListenerState& s) {
        if (!s.showing) return;
        if (s.suc != "true") s.suc = "0";
        s.done = true;
    });
}

void VideoCallbackListener::OnClicked(const std::string& placement) {
    engine::LogInfo("video clicked: " + placement);
}

void VideoCallbackListener::OnReward(const std::string& placement) {
    engine::LogInfo("video reward: " + placement);
}

} // namespace game
