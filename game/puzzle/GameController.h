#pragma once
// Runs one board window's game: starts or continues a level or a challenge, ends it when the board
// reports the end, leaves for the home screen, and keeps the level in progress in the preference
// store so a later run of the game resumes it.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "game/core/GameDefines.h"
#include "game/data/config/ConfFirst.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace game {

class EventBus;
class TilesManager;

class GameController : public engine::Component {
public:
    enum class GameState { Invalide = -1, Init = 0, Running = 1, End = 2 };

    engine::Handle<TilesManager> tilesManager;
    engine::Handle<EventBus> eventBus;
    GameDefines::GameMode mode = GameDefines::GameMode::Normal;
    // Run when the controller leaves the board (finished or back home); the window closes itself here.
    engine::Event<> endAction{"endAction"};
    // The window's empty area: a tap there counts as a game action.
    engine::Handle<engine::Button> emptyArea;
    std::shared_ptr<const ConfFirst> config;
    int64_t startTime = 0;
    GameState state = GameState::Invalide;
    int level = -1;

    // Whether the board being played is a daily challenge board (the hint's video purpose follows it).
    static bool IsChallenge();
    static void SetIsChallenge(bool value);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    // A desktop quit (a closed window) ends the process with no pause before it.
    void OnApplicationQuit() override;

    void StartLevel();
    void StartChallenge(std::shared_ptr<const ConfFirst> challenge);
    void OnEnd();
    engine::Task<void> BackToHome();
    void OnEmptyAction();
    engine::Task<void> FinishGame();
    void SetState(GameState value);

    std::string GetSaveID(const ConfFirst* conf) const;
    void SaveGame();
    void ClearSave();

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
