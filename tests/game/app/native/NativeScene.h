#pragma once
// The UI test scene with a scripted host connected through the game's native bridge, the callback
// object made, and a channel table of the test's own.

#include "game/app/native/NativeCallback.h"
#include "game/app/native/NativeInterface.h"
#include "game/data/config/ChannelData.h"
#include "game/data/player/InitMark.h"

#include "host/HostComponents.h"
#include "host/ScriptedHost.h"

#include "tests/game/ui/UiTestScene.h"

namespace nativetest {

class NativeScene : public uitest::UiTestScene {
protected:
    explicit NativeScene(double frameStep = 1.0 / 60) : uitest::UiTestScene(frameStep) {
        game::ChannelData desktop;
        desktop.channel = "test";
        desktop.applicationId = "app.test";
        desktop.adType = 0;
        desktop.adRewardid = "reward-1";
        desktop.adInterId = "inter-1";
        desktop.adid = "mediation-app";
        desktop.wxid = "wx-1";
        desktop.gameid = "game-1";
        game::ChannelAsset::config().channels = {desktop};
        auto owned = std::make_unique<host::ScriptedHost>();
        scripted = owned.get();
        game::NativeInterface::SetHost(std::move(owned));
        LoadScript(R"({"calls": {"getChannel": {"return": "test"}}})");
        game::NativeInterface::Startkup();
        game::InitMark::Instance().isNativeApp = true;
        scripted->ClearCalls();
    }

    void LoadScript(const std::string& text) {
        std::string error;
        ASSERT_TRUE(scripted->LoadScript(text, error)) << error;
    }
    game::ChannelData& channel() { return game::ChannelAsset::config().channels.front(); }
    // The host's calls since the last look, then forgotten.
    std::vector<host::HostCall> TakeCalls() {
        auto calls = scripted->calls();
        scripted->ClearCalls();
        return calls;
    }

    host::ScriptedHost* scripted = nullptr;
};

} // namespace nativetest
