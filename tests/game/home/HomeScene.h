#pragma once
// The home screen opened the way the game opens it, over the project's window files and tables and
// the game's hooks, with a fresh player on level 1, and a retinue strip stand-in that records what
// the screen asks.

#include "tests/game/ui/UiTestScene.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/home/stories/CollectionComponents.h"
#include "game/home/HomeParts.h"
#include "game/home/Home.h"
#include "game/home/HomeComponents.h"
#include "game/home/HomeModes.h"
#include "game/home/HomeWifeStrip.h"
#include "game/puzzle/PuzzleComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hometest {

// What the retinue strip was asked, in order.
class StripRecorder : public engine::Component, public game::HomeWifeStrip {
public:
    std::vector<std::string> calls;
    void UpdateInfo() override { calls.push_back("UpdateInfo"); }
    void SetLastOne(bool isShow) override { calls.push_back(isShow ? "SetLastOne(true)" : "SetLastOne(false)"); }
    void ShowNewWife(int index) override { calls.push_back("ShowNewWife(" + std::to_string(index) + ")"); }
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls)
            n += c == call;
        return n;
    }
};

class HomeScene : public uitest::UiTestScene {
protected:
    HomeScene() {
        EXPECT_TRUE(testsupport::BootStages(kGameBootHooks));
        engine::ComponentRegistry::Get().Register<StripRecorder>("StripRecorder");
        logSink_ = engine::Logger::Get().AddSink([this](const engine::LogMessage& m) { log.push_back(m.text); });
    }
    ~HomeScene() override { engine::Logger::Get().RemoveSink(logSink_); }

    void SetUp() override {
        auto init = game::ConfigMgr::Instance().Init();
        ASSERT_TRUE(Finish(init));
        ASSERT_TRUE(init.Result());
        game::PlayerData::Instance().Init();
    }

    // Shows the screen (made the first time) and lets its loads land.
    void ShowHome(bool withStrip = true) {
        auto shown = game::Home::Show(false);
        ASSERT_TRUE(Finish(shown));
        home = game::Home::instance();
        ASSERT_NE(home, nullptr);
        if (withStrip && !strip) {
            strip = home->gameObject()->FindChild("WifeScroll")->AddComponent<StripRecorder>();
            home->RefreshAll();
        }
        rt().RunFrames(5);
    }
    // The player on `level` with the rank, house and draws given.
    static void PlayerAt(int level, int role, int house, int marry) {
        auto& p = game::PlayerData::Instance();
        p.level = level;
        p.roleLvl = role;
        p.houseLvl = house;
        p.marryCnt = marry;
        p.nextUpdateLvl = 1;
    }
    engine::GameObject* Find(const std::string& path) const { return home->gameObject()->FindChild(path); }
    bool Shown(const std::string& path) const {
        auto* go = Find(path);
        return go && go->activeSelf();
    }
    bool Logged(const std::string& text) const {
        for (auto& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    game::Home* home = nullptr;
    StripRecorder* strip = nullptr;
    std::vector<std::string> log;

private:
    int logSink_ = 0;
};

} // namespace hometest
