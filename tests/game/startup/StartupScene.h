#pragma once
// The first scene as the launcher builds it, in a UI test scene with the scripted host: the puzzle,
// account and start-up component types, the auto-save on the UI root and the account's host
// routes; the loading screen opened as the first window starts the start-up.

#include "game/app/startup/Loading.h"
#include "game/app/startup/StartupComponents.h"
#include "game/core/GameGlobal.h"
#include "game/data/account/AccountComponents.h"
#include "game/data/account/AutoSave.h"
#include "game/data/player/PlayerData.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/InGame.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/collection/CollectionComponents.h"
#include "game/home/Home.h"
#include "game/home/HomeComponents.h"
#include "game/home/HomeParts.h"
#include "game/ui/UIManager.h"
#include "game/app/notify/Notify.h"
#include "game/ui/UIRoot.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"

#include <string>

namespace startuptest {

inline void PrepareFirstScene(game::UIRoot* root) {
    game::RegisterPuzzleComponents();
    game::RegisterAccountComponents();
    game::RegisterStartupComponents();
    game::RegisterNotifyComponents();
    game::RegisterCollectionComponents();
    game::RegisterHomeComponents();
    game::RegisterHomePartsComponents();
    game::Home::InstallUiHooks();
    game::InstallHomePartsHooks();
    game::InstallAccountRoutes();
    // The root woke before the account registered its saver; the launcher's root gets it on waking.
    if (!root->gameObject()->GetComponent<game::AutoSave>()) root->gameObject()->AddComponent<game::AutoSave>();
}

// The host of a phone that grants the permissions at once and answers the login with an account;
// `extra` adds members to "calls".
inline std::string HostScript(bool hostHasRecord, const std::string& extra = "") {
    return std::string(R"({"calls": {"getChannel": {"return": "desktop"},
        "CheckPermission": {"answer": "onPermission", "payload": "true"},
        "ReqIsHaveRecord": {"return": ")") +
           (hostHasRecord ? "true" : "false") + R"("},
        "SystemElapsedTime": {"return": "1000"},
        "getIMEI": {"return": "imei-1"},
        "SDKLogin": {"answer": "UserLoginResult", "payload": "{\"uniqueId\":\"device-1\",\"userName\":\"阿墨\"}"})" +
           (extra.empty() ? "" : ",\n" + extra) + "}}";
}

// A record the last run saved: the player at `level` with the server's id `uid`.
inline void SaveEarlierRecord(int level, int uid) {
    auto& player = game::PlayerData::Instance();
    player.Init();
    player.level = level;
    player.uid = uid;
    player.SaveToLocal();
    engine::PlayerPrefs::Save();
}

// The first scene's loading screen; its start-up begins on the next frame.
inline game::Loading* OpenLoading() {
    auto* go = game::UIManager::ShowSync<game::Loading>();
    return go ? go->GetComponent<game::Loading>() : nullptr;
}

// The puzzle window is up and playing its level.
inline bool BoardRunning() {
    auto* window = game::InGame::Instance();
    return window && window->gameObject()->activeInHierarchy() && window->gameController &&
           window->gameController->state == game::GameController::GameState::Running;
}

// The home screen was asked for: it raised its showing, or, while going home still reopens the
// board, that stand-in said so.
class HomeWatch {
public:
    HomeWatch() {
        showing_ = game::GameGlobal::Instance().EventManager().OnHomeShowing.Subscribe(
            nullptr, [this](game::Home*) { ++showings_; });
    }
    bool Shown() const { return showings_ > 0; }

private:
    int showings_ = 0;
    engine::Subscription showing_;
};

} // namespace startuptest
