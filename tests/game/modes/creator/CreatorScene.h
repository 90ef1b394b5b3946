#pragma once
// The level creator over its window file, above the board window, with the fake game server on
// loopback and toasts recorded.

#include "game/modes/builder/IdiomTile.h"
#include "game/modes/creator/CreateController.h"
#include "game/modes/creator/CreateTilesManager.h"
#include "game/modes/creator/CreateToolbar.h"
#include "game/modes/creator/InCreation.h"
#include "tests/game/puzzle/BoardScene.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/puzzle/Headbar.h"

#include <string>
#include <vector>

namespace creatortest {

inline const std::string kUpload = "game/question/upload";

class CreatorScene : public boardtest::BoardScene {
protected:
    CreatorScene() {
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        auto init = game::ConfigMgr::Instance().Init();
        rt().RunUntil([&] { return init.IsCompleted(); }, 600);
        auto& player = game::PlayerData::Instance();
        player.Init();
        player.uid = 4242;
        game::InitMark::Instance().hasNetwork = true;
        game::RuleHooks::Instance().showToast.Substitute(
            [this](const std::string& text, int) { toasts.push_back(text); });
    }
    ~CreatorScene() override {
        for (int i = 0; i < 4; ++i)
            server.Release();
    }

    game::InCreation* Open(const std::string& text = {}) {
        auto open = game::InCreation::Show(text);
        EXPECT_TRUE(Finish(open));
        rt().RunFrames(40); // the fade in
        creator = gameUI()->GetComponentInChildren<game::InCreation>();
        manager = creator ? creator->gameObject()->GetComponentInChildren<game::CreateTilesManager>() : nullptr;
        toolbar = creator ? creator->gameObject()->GetComponentInChildren<game::CreateToolbar>() : nullptr;
        controller = creator ? creator->gameObject()->GetComponent<game::CreateController>() : nullptr;
        return creator;
    }

    std::vector<game::IdiomTile*> Candidates() const {
        std::vector<game::IdiomTile*> out;
        for (auto& t : manager->idiomObjects)
            if (t && t->gameObject()->activeInHierarchy()) out.push_back(t.Get());
        return out;
    }
    // Taps the middle candidate as a player would; its idiom.
    std::string Pick() {
        auto list = Candidates();
        EXPECT_FALSE(list.empty());
        if (list.empty()) return {};
        auto* tile = list[list.size() / 2];
        const std::string words = tile->Joint().words;
        EXPECT_TRUE(testsupport::Tap(tile->gameObject())) << words;
        return words;
    }
    // A pick after which the build can go on: one that leaves no candidate short of five idioms is undone
    // and another tried, as a player would.
    std::string PickAlive() {
        for (int tries = 0; tries < 20; ++tries) {
            const int before = manager->step;
            const std::string words = Pick();
            if (manager->step == 5 || !Candidates().empty()) return words;
            EXPECT_TRUE(testsupport::Tap(toolbar->undoBtn->gameObject()));
            EXPECT_EQ(manager->step, before);
        }
        ADD_FAILURE() << "every pick was a dead end";
        return {};
    }
    // Five idioms; a dead end (no candidate) is undone, as a player would.
    std::vector<std::string> BuildAll() {
        std::vector<std::string> picked;
        for (int taps = 0; manager->step < 5 && taps < 60; ++taps) {
            if (!Candidates().empty()) {
                picked.push_back(Pick());
            } else {
                EXPECT_TRUE(testsupport::Tap(toolbar->undoBtn->gameObject()));
                picked.pop_back();
            }
        }
        EXPECT_EQ(manager->step, 5);
        return picked;
    }
    bool TapFinish() { return testsupport::Tap(toolbar->finishBtn->gameObject()); }
    size_t Uploads() const { return server.Received(kUpload).size(); }
    // The server answers on real time while frames run on a virtual clock, so the wait is counted
    // in many frames.
    static constexpr int kServerFrames = 200000;
    void WaitUploaded(size_t uploads = 1) {
        EXPECT_TRUE(rt().RunUntil([&] { return Uploads() >= uploads && !controller->Uploading(); }, kServerFrames));
    }

    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    std::string Title() const {
        return creator->gameObject()->GetComponentInChildren<game::Headbar>()->title->text();
    }
    // The cells the grid shows, as "x,y:word".
    std::vector<std::string> ShownCells() const {
        std::vector<std::string> cells;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                const auto& data = manager->tileDatas[x][y];
                if (data && data->state != game::TileState::None)
                    cells.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + data->word);
            }
        return cells;
    }

    testsupport::FakeGameServer server;
    std::vector<std::string> toasts;
    game::InCreation* creator = nullptr;
    game::CreateTilesManager* manager = nullptr;
    game::CreateToolbar* toolbar = nullptr;
    game::CreateController* controller = nullptr;
};

} // namespace creatortest
