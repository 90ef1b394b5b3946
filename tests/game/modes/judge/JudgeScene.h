#pragma once
// The judge window on a phone-sized UI scene over the project's window files and tables, with the
// fake game server on loopback (off line unless asked), a video stand-in that plays for three
// seconds, and the reward popup and toasts recorded.

#include "tests/game/ui/UiTestScene.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/ItemNode.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/modes/judge/JudgeComponents.h"
#include "game/modes/judge/JudgeData.h"
#include "game/modes/judge/JudgeLayer.h"
#include "game/modes/judge/JudgeNPC.h"
#include "game/modes/judge/JudgeOpenState.h"
#include "game/ui/window/UiHooks.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"

#include <string>
#include <vector>

namespace judgetest {

class JudgeScene : public uitest::UiTestScene {
protected:
    JudgeScene() { Prepare(); }
    ~JudgeScene() override {
        for (int i = 0; i < 8; ++i)
            server.Release();
    }

    // The game process ends and starts again over the same data folder; the save is loaded as
    // the start-up loads it.
    void NewProcess() {
        const int64_t wall = rt().wallClock().NowUnixMs();
        Restart();
        rt().virtualWallClock()->Set(wall);
        Prepare();
    }

    game::JudgeData& data() { return game::JudgeData::Ins(); }
    game::PlayerData& me() { return game::PlayerData::Instance(); }
    void Online() { game::InitMark::Instance().hasNetwork = true; }
    void Seconds(double s) { rt().RunFor(s); }
    // The device clock moves on (time away, the next day).
    void WallAdvance(double s) { rt().virtualWallClock()->Advance(static_cast<int64_t>(s * 1000)); }

    game::JudgeLayer* Open() {
        auto open = game::JudgeLayer::Show();
        Finish(open);
        rt().RunFrames(2);
        return game::JudgeLayer::instance();
    }
    game::JudgeLayer* window() { return game::JudgeLayer::instance(); }
    game::JudgeOpenState* run() { return window() ? window()->OpenState.Get() : nullptr; }

    // The retainer with the right (or the wrong) character, once a question waits for a tap.
    game::JudgeNPC* Side(bool right) {
        auto* r = run();
        if (!r) return nullptr;
        for (game::JudgeNPC* npc : {r->LeftNPC.Get(), r->RightNPC.Get()})
            if (npc && npc->canClick && (npc->Word != r->currentQuestion.typo) == right) return npc;
        return nullptr;
    }
    // Waits for the next question; false when none came within `seconds`.
    bool WaitQuestion(double seconds = 5) {
        return rt().RunUntil([&] { return run() && run()->questionShown(); }, static_cast<int>(seconds * 60));
    }
    // Answers the question shown by a tap on a retainer, as a finger would.
    bool Answer(bool right) {
        game::JudgeNPC* npc = Side(right);
        return npc && testsupport::Tap(npc->gameObject());
    }

    // A text drawn now anywhere on screen (a toast, a panel's line).
    bool Shows(const std::string& text) const {
        for (auto* t : root->gameObject()->GetComponentsInChildren<engine::Text>())
            if (t->gameObject()->activeInHierarchy() && t->text().find(text) != std::string::npos) return true;
        return false;
    }
    static bool Active(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    testsupport::FakeGameServer server;
    std::vector<std::string> videos;
    std::vector<bool> videoAnswers; // the next videos' outcomes; watched when none is left
    std::vector<game::ItemReceiveData> rewards;

private:
    void Prepare() {
        game::RegisterJudgeComponents();
        game::InstallJudgeMode();
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        game::InitMark::Instance().hasNetwork = false;
        auto init = game::ConfigMgr::Instance().Init();
        rt().RunUntil([&] { return init.IsCompleted(); }, 600);
        auto& player = game::PlayerData::Instance();
        player.Init();
        player.uid = 4242;
        player.level = 24;
        player.LoadFromLocal();
        player.level = 24;
        game::UiHooks::Instance().playRewardVideo.Substitute([this](std::string type, engine::Vector3, bool) -> engine::Task<bool> {
            videos.push_back(type);
            bool watched = true;
            if (!videoAnswers.empty()) {
                watched = videoAnswers.front();
                videoAnswers.erase(videoAnswers.begin());
            }
            co_await engine::WaitSeconds(3);
            co_return watched;
        });
        game::RuleHooks::Instance().showRewards.Substitute([this](std::vector<game::ItemReceiveData> items,
                                                         engine::Vector3) -> engine::Task<void> {
            rewards.insert(rewards.end(), items.begin(), items.end());
            co_return;
        });
    }
};

} // namespace judgetest
