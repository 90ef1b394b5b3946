#include "game/shop/ads/VideoCallbackListener.h"

#include "engine/Log.h"

namespace game {

void VideoCallbackListener::OnLoaded(const std::string& placement) {
    engine::LogInfo("video loaded: " + placement);
    ApplyOnMainThread(state, [](AdListenerState& s) { s.LoadEnded("true"); });
}

void VideoCallbackListener::OnLoadFailed(const std::string& placement, const std::string& code, const std::string&) {
    engine::LogInfo("video load failed: " + placement + " code " + code);
    ApplyOnMainThread(state, [code](AdListenerState& s) { s.LoadEnded(code); });
}

void VideoCallbackListener::OnPlayStart(const std::string& placement) {
    engine::LogInfo("video playback started: " + placement);
}

void VideoCallbackListener::OnPlayEnd(const std::string& placement) {
    engine::LogInfo("video playback ended: " + placement);
    ApplyOnMainThread(state, [](AdListenerState& s) { s.ShowCounted(); });
}

void VideoCallbackListener::OnPlayFailed(const std::string& placement, const std::string& code, const std::string&) {
    engine::LogInfo("video playback failed: " + placement + " code " + code);
    ApplyOnMainThread(state, [code](AdListenerState& s) { s.ShowEnded(code); });
}

void VideoCallbackListener::OnClosed(const std::string& placement, bool) {
    engine::LogInfo("video closed: " + placement);
    // Closed before the playback ended: cancelled.
    ApplyOnMainThread(state, [](AdListenerState& s) { s.ShowEnded(s.suc == "true" ? "true" : "0"); });
}

void VideoCallbackListener::OnClicked(const std::string& placement) {
    engine::LogInfo("video clicked: " + placement);
}

void VideoCallbackListener::OnReward(const std::string& placement) {
    engine::LogInfo("video reward: " + placement);
}

} // namespace game
