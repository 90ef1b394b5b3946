#include "game/shop/ads/InterstitalCallback.h"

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

void InterstitalCallback::OnLoaded(const std::string& placement) {
    engine::LogInfo("interstitial loaded: " + placement);
    Apply(state, [](AdListenerState& s) {
        if (s.showing) return;
        s.suc = "true";
        s.done = true;
    });
}

void InterstitalCallback::OnLoadFailed(const std::string& placement, const std::string& code, const std::string&) {
    engine::LogInfo("interstitial load failed: " + placement + " code " + code);
    Apply(state, [code](AdListenerState& s) {
        if (s.showing) return;
        s.suc = code;
        s.done = true;
    });
}

void InterstitalCallback::OnShown(const std::string& placement) {
    engine::LogInfo("interstitial shown: " + placement);
    Apply(state, [](AdListenerState& s) {
        if (!s.showing) return;
        s.suc = "true";
        s.done = false;
    });
}

void InterstitalCallback::OnShowFailed(const std::string& placement, const std::string& code, const std::string&) {
    engine::LogInfo("interstitial show failed: " + placement + " code " + code);
    Apply(state, [](AdListenerState& s) {
        if (!s.showing) return;
        s.suc = "false";
        s.done = true;
    });
}

void InterstitalCallback::OnClosed(const std::string& placement) {
    engine::LogInfo("interstitial closed: " + placement);
    Apply(state, [](AdListenerState& s) {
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
    Apply(state, [](AdListenerState& s) {
        if (!s.showing) return;
        s.suc = "true";
        s.done = false;
    });
}

void InterstitalCallback::OnVideoFailed(const std::string& placement, const std::string& code, const std::string&) {
    engine::LogInfo("interstitial video failed: " + placement + " code " + code);
    Apply(state, [code](AdListenerState& s) {
        if (!s.showing) return;
        s.suc = code;
        s.done = true;
    });
}

} // namespace game
