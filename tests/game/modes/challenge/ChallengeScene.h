#pragma once
// The daily challenge from the home screen, the way the game reaches it: the game's hooks over
// the project's window files and tables, on line against the fake game server with one small
// board a day, a player on level 24 with hints, and a video stand-in that plays for three
// seconds.

#include "tests/game/home/HomeScene.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/HttpClient.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/modes/challenge/ChallengeData.h"
#include "game/modes/challenge/ChallengeFinishLayer.h"
#include "game/modes/challenge/ChallengeLayer.h"
#include "game/modes/challenge/CheckTipPanel.h"
#include "game/modes/challenge/InChallenge.h"
#include "game/modes/challenge/RewardLayer.h"
#include "game/home/stories/ChipReceiveLayer.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TilesManager.h"
#include "game/ui/window/UiHooks.h"
#include "tests/support/BoardDriver.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/UiDriver.h"

#include <string>
#include <vector>

namespace challengetest {

using Json = nlohmann::ordered_json;

// Two idioms on seven cells: 一心一意 across, 意气风发 down from its last character.
inline Json SmallBoard() {
    return Json{{"word", {"一", "心", "一", "意", "气", "风", "发"}},
                {"barrier", Json::array()},
                {"idiom", {"一心一意", "意气风发"}},
                {"posx", {2, 3, 4, 5, 5, 5, 5}},
                {"posy", {5, 5, 5, 5, 4, 3, 2}},
                {"answer", {1, 5}},
                {"id", 3},
                {"name", ""},
                {"headImg", ""}};
}

class ChallengeScene : public hometest::HomeScene {
protected:
    ChallengeScene() { Prepare(); }
    ~ChallengeScene() override {
        for (int i = 0; i < 8; ++i)
            server.Release();
    }

    void SetUp() override {
        HomeScene::SetUp();
        auto& p = game::PlayerData::Instance();
        PlayerAt(24, 2, 1, 0);
        p.uid = 4242;
        p.tipCnt = 3;
        server.SetServerTime(game::TimeUtil::ServerTime());
        server.SetChallengeBoards({SmallBoard()});
        server.SetChipInfo(Json{{"nextChip", 101}, {"remainingChip", 0}, {"rewardIdiom", Json::array()},
                                {"got", Json::object()}});
    }

    // The game process ends and starts again over the same data folder.
    void NewProcess() {
        const int64_t wall = rt().wallClock().NowUnixMs();
        Restart();
        rt().virtualWallClock()->Set(wall);
        EXPECT_TRUE(testsupport::BootStages(kGameBootHooks));
        HomeScene::SetUp();
        auto& p = game::PlayerData::Instance();
        PlayerAt(24, 2, 1, 0);
        p.uid = 4242;
        p.tipCnt = 3;
        Prepare();
    }

    // The device and the server clock move on together (time away, the next day).
    void ClockAdvance(int64_t seconds) {
        rt().virtualWallClock()->Advance(seconds * 1000);
        server.SetServerTime(game::TimeUtil::ServerTime());
    }

    game::ChallengeData& data() { return game::ChallengeData::Instance(); }
    template <class T>
    T* Open() const {
        return gameUI()->GetComponentInChildren<T>();
    }
    game::ChallengeLayer* entry() const { return Open<game::ChallengeLayer>(); }
    game::InChallenge* boardWindow() const { return Open<game::InChallenge>(); }
    game::TilesManager* board() const {
        auto* w = boardWindow();
        return w ? w->gameObject()->GetComponentInChildren<game::TilesManager>() : nullptr;
    }

    // The entry window from the home screen's button, popped in and checked.
    game::ChallengeLayer* EntryFromHome() {
        ShowHome();
        if (!testsupport::Tap(Find("groupBtnLeft/btnChallenge"))) return nullptr;
        rt().RunFor(0.6);
        return entry();
    }
    // The main button of the entry window, then the board's fade.
    bool TapMain() {
        auto* e = entry();
        if (!e || !testsupport::Tap(e->mainBtn->gameObject())) return false;
        rt().RunFor(1);
        return true;
    }
    const game::TileActor* Cell(int x, int y) const { return board()->tiles[x][y].Get(); }
    std::string HeadText() const {
        auto* w = boardWindow();
        auto* label = w ? w->gameObject()->FindChild("HeadBar/Timer/Label") : nullptr;
        return label ? label->GetComponent<engine::Text>()->text() : "";
    }
    // A text drawn now anywhere on screen (a toast, a window's line).
    bool ShowsText(const std::string& text) const {
        for (auto* t : root->gameObject()->GetComponentsInChildren<engine::Text>())
            if (t->gameObject()->activeInHierarchy() && t->text().find(text) != std::string::npos) return true;
        return false;
    }

    testsupport::FakeGameServer server;
    std::vector<std::string> videos;
    std::vector<bool> videoAnswers; // the next videos' outcomes; watched when none is left

private:
    void Prepare() {
        testsupport::UseLoopbackServer(game::HttpClient::Instance(), server.port());
        game::InitMark::Instance().hasNetwork = true;
        game::UiHooks::Instance().playRewardVideo.Substitute(
            [this](std::string type, engine::Vector3, bool) -> engine::Task<bool> {
                videos.push_back(type);
                bool watched = true;
                if (!videoAnswers.empty()) {
                    watched = videoAnswers.front();
                    videoAnswers.erase(videoAnswers.begin());
                }
                co_await engine::WaitSeconds(3);
                co_return watched;
            });
        game::UiHooks::Instance().hasRewardVideoTimes.Substitute([] { return true; });
    }
};

} // namespace challengetest
