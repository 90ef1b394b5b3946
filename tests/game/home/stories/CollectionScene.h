#pragma once
// The phone-sized UI scene with the idiom stories' windows, the story table loaded and the fake
// game server on loopback as the client's server.

#include "game/home/stories/ChipData.h"
#include "game/home/stories/CollectionComponents.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

namespace collectiontest {

class CollectionScene : public uitest::UiTestScene {
protected:
    CollectionScene() {
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        auto& me = game::PlayerData::Instance();
        me.uid = 42;
        me.level = 30;
        me.energy = 5;
        auto stories = game::ConfigMgr::Instance().confStory.Load();
        EXPECT_TRUE(Finish(stories) && stories.Result()) << "story table";
    }
    ~CollectionScene() override {
        for (int i = 0; i < 8; ++i)
            server.Release();
    }

    // The top-most window of that kind, or none.
    template <class W>
    W* Top() const {
        const auto& children = gameUI()->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* w = (*it)->template GetComponent<W>(); w && !(*it)->IsDestroyPending()) return w;
        return nullptr;
    }

    testsupport::FakeGameServer server;
};

} // namespace collectiontest
