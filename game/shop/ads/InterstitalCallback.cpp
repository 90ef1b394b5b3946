#include "game/shop/ads/InterstitalCallback.h"

#include "engine/Log.h"

namespace game {

void InterstitalCallback::OnLoaded(const std::string& placement) {
    engine::LogInfo("interstitial loaded: " + placement);
    ApplyOnMainThread(state, [](AdListenerState& s) { s.LoadEnded("true"); });
}

void InterstitalCallback::OnLoadFailed(const std::string& placement, const std::string& code, const std::string&) {
    engine::LogInfo("interstitial load failed: " + placement + " code " + code);
    ApplyOnMainThread(state, [code](AdListenerState& s) { s.LoadEnded(code); });
}

void InterstitalCallback::OnShown(const std::string& placement) {
    engine::LogInfo("interstitial shown: " + placement);
    ApplyOnMainThread(state, [](AdListenerState& s) { s.ShowCounted(); });
}

void InterstitalCallback::OnShowFailed(const std::string& placement, const std::string& code, const std::string&) {
    engine::LogInfo("interstitial show failed: " + placement + " code " + code);
    ApplyOnMainThread(state, [](AdListenerState& s) { s.ShowEnded("false"); });
}

void InterstitalCallback::OnClosed(const std::string& placement) {
    engine::LogInfo("interstitial closed: " + placement);
    ApplyOnMainThread(state, [](AdListenerState& s) {
        if (s.showing) s.done = true;
    });
}

void InterstitalCallback::OnClicked(const std::string& placement) {
    engine::LogInfo("interstitial clicked: " + placement);
}

void InterstitalCallback::OnVideoStart(const std::string& placement) {
    engine::LogInfo("interstitial video started: " + placement);
}

void InterstitalCallback::OnVideoEnd(const std::string& placement) {
    engine::LogInfo("interstitial video ended: " + placement);
    ApplyOnMainThread(state, [](AdListenerState& s) { s.ShowCounted(); });
}

void InterstitalCallback::OnVideoFailed(const std::string& placement, const std::string& code, const std::string&) {
    engine::LogInfo("interstitial video failed: " + placement + " code " + code);
    ApplyOnMainThread(state, [code](AdListenerState& s) { s.ShowEnded(code); });
}

} // namespace game
