#pragma once
// The festival window on a phone-sized UI scene over the project's window files, on line against
// the fake game server with a festival running, a video stand-in that plays for three seconds,
// and helpers that play the poem board as a finger would.

#include "tests/game/ui/UiTestScene.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/poem/FestivalLayer.h"
#include "game/poem/PoemAnswerItem.h"
#include "game/poem/PoemController.h"
#include "game/poem/PoemData.h"
#include "game/poem/PoemLayer.h"
#include "game/ui/dialogs/OkLayer.h"
#include "game/ui/window/UiHooks.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

#include <string>
#include <vector>

namespace poemtest {

// 李白《静夜思》, 孟浩然《春晓》, 王之涣《登鹳雀楼》.
inline const std::vector<std::string> kBank = {"床前明月光,疑是地上霜,举头望明月,低头思故乡",
                                               "春眠不觉晓,处处闻啼鸟,夜来风雨声,花落知多少",
                                               "白日依山尽,黄河入海流,欲穷千里目,更上一层楼"};

class FestivalScene : public uitest::UiTestScene {
protected:
    FestivalScene() {
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        game::InitMark::Instance().hasNetwork = true;
        auto init = game::ConfigMgr::Instance().Init();
        rt().RunUntil([&] { return init.IsCompleted(); }, 600);
        Running(true);
        auto& player = game::PlayerData::Instance();
        player.Init();
        player.uid = 4242;
        player.level = 30;
        player.roleLvl = 3;
        server.SetPoemBank(Bank(kBank));
        server.SetRanks("game/rank/poem", server.MakeRanks(12, 4, 4242));
        game::UiHooks::Instance().playRewardVideo.Substitute(
            [this](std::string type, engine::Vector3, bool recordTime) -> engine::Task<bool> {
                videos.push_back(type + (recordTime ? " counted" : ""));
                bool watched = true;
                if (!videoAnswers.empty()) {
                    watched = videoAnswers.front();
                    videoAnswers.erase(videoAnswers.begin());
                }
                co_await engine::WaitSeconds(3);
                co_return watched;
            });
    }
    ~FestivalScene() override {
        for (int i = 0; i < 8; ++i) server.Release();
    }

    static nlohmann::ordered_json Bank(const std::vector<std::string>& poems) {
        auto j = nlohmann::ordered_json::array();
        for (const auto& p : poems) j.push_back(p);
        return j;
    }
    void Running(bool on) {
        game::ConfigMgr::Instance().SyncOnline(
            game::Json{{"poemGame", {{"gameID", 1}, {"timeLeft", on ? 86400 : 0}, {"des", "诗会已结束\\n下期再会"}}}});
    }
    void Seconds(double s) { rt().RunFor(s); }
    game::PoemController& run() { return game::PoemController::instance(); }
    game::PoemData& data() { return game::PoemData::Instance(); }

    game::FestivalLayer* Open() {
        auto open = game::FestivalLayer::Show();
        Finish(open);
        Seconds(2);
        return game::FestivalLayer::instance();
    }
    game::FestivalLayer* window() { return game::FestivalLayer::instance(); }
    bool TapStart() { return window() && window()->startButton && testsupport::Tap(window()->startButton->gameObject()); }
    // Waits for the level in play to take taps; false when none came within `seconds`.
    bool WaitEntered(double seconds = 8) {
        return rt().RunUntil([&] { return run().isEntered; }, static_cast<int>(seconds * 60));
    }
    // The answer tile with this character that is still in the pool.
    game::PoemAnswerItem* TileFor(const std::string& c) {
        if (!window() || !window()->poemLayer) return nullptr;
        for (const auto& item : window()->poemLayer->listAnswers())
            if (item && item->answerData() && item->answerData()->tile == c && !item->answerData()->tileData())
                return item.Get();
        return nullptr;
    }
    // Fills the question line right by taps on the tiles, blank by blank as the cursor moves.
    bool SolveByTaps() {
        auto* level = data().levelData.get();
        if (!level || !level->question()) return false;
        for (const auto& cell : level->question()->listTile) {
            if (cell->isSet || cell->answerData()) continue;
            level->SelectTile(*cell);
            auto* tile = TileFor(cell->tile);
            if (!tile || !testsupport::Tap(tile->gameObject())) return false;
        }
        return level->question()->isCorrect();
    }
    // The OK or cancel button of an open OkLayer window.
    static bool TapDialog(engine::GameObject* box, bool ok) {
        auto* dialog = box ? box->GetComponent<game::OkLayer>() : nullptr;
        if (!dialog) return false;
        const auto& button = ok ? dialog->okButton : dialog->cancelButton;
        return button && testsupport::Tap(button->gameObject());
    }
    bool Shows(const std::string& text) const {
        for (auto* t : root->gameObject()->GetComponentsInChildren<engine::Text>())
            if (t->gameObject()->activeInHierarchy() && t->text().find(text) != std::string::npos) return true;
        return false;
    }

    testsupport::FakeGameServer server;
    std::vector<std::string> videos;
    std::vector<bool> videoAnswers;
};

} // namespace poemtest
