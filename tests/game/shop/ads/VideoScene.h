#pragma once
// The native scene with the video manager listening to the host, the network up, the login done
// (ads loaded) and the analytics recorded.

#include "game/app/tracking/TrackUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/config/OnlineConf.h"
#include "game/shop/ads/VideoManager.h"
#include "game/ui/dialogs/InfoBox.h"

#include "host/EventAnalytics.h"
#include "host/RecordingSink.h"

#include "tests/game/app/native/NativeScene.h"

namespace videotest {

class VideoScene : public nativetest::NativeScene {
protected:
    VideoScene() {
        game::TrackUtil::EventSdk().SetSink(events);
        game::ConfigMgr::Instance().onlineConf = std::make_unique<game::OnlineConf>();
        game::InitMark::Instance().hasNetwork = true;
        game::VideoManager::ListenToHost();
        game::VideoManager::Init();
        game::VideoManager::StartLoad("");
        events->records.clear();
    }

    // The text of the toast on screen, empty when none.
    std::string Toast() {
        rt().RunFrame();
        auto* box = game::InfoBox::last();
        return box && box->info ? box->info->text() : "";
    }
    // The steps of one analytics event, in order.
    std::vector<std::string> Steps(const std::string& event) const {
        std::vector<std::string> out;
        for (auto& r : events->records)
            if (r["event"] == event) out.push_back(r["properties"].value("step", std::string()));
        return out;
    }
    std::shared_ptr<host::RecordingSink> events = std::make_shared<host::RecordingSink>();
};

} // namespace videotest
