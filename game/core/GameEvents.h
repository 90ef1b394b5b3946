#pragma once
// The game's events: typed ones, raised by the class that owns the change, and a map of
// events keyed by name.

#include "engine/Math.h"
#include "game/core/Event.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class TileActor;
class Home;
class InGame;
class FinishLayer;
class PoemAnswerData;
class PoemTileData;
class PoemSentenceData;

// A handler of a named event. Handlers are compared by identity: keep the handle to unregister.
using GameEventHandle = std::shared_ptr<const std::function<void(const std::any&)>>;
inline GameEventHandle MakeEventHandle(std::function<void(const std::any&)> fn) {
    return std::make_shared<const std::function<void(const std::any&)>>(std::move(fn));
}

class GameEvents {
public:
    Event<> OnNewBookIdiom{"OnNewBookIdiom"};
    Event<> OnDelBookIdiom{"OnDelBookIdiom"};
    Event<TileActor*> OnWrongTile{"OnWrongTile"};
    Event<Home*> OnHomeShowing{"OnHomeShowing"};
    Event<InGame*> OnInGameShowing{"OnInGameShowing"};
    Event<FinishLayer*> OnFinishShowing{"OnFinishShowing"};
    Event<int> OnLevelChanged{"OnLevelChanged"};
    Event<bool> OnNetworkChanged{"OnNetworkChanged"};
    Event<int> OnEnergyChanged{"OnEnergyChanged"};
    Event<> OnTipChanged{"OnTipChanged"};
    Event<> OnUserDataChange{"OnUserDataChange"};
    Event<> OnLocalDataChanged{"OnLocalDataChanged"};
    Event<> OnDataVerified{"OnDataVerified"};
    Event<> OnChallengeSuccess{"OnChallengeSuccess"};
    Event<> OnResyncFromServer{"OnResyncFromServer"};
    Event<> OnFinishOneLevel{"OnFinishOneLevel"};
    Event<> OnTipAdvertisementShowed{"OnTipAdvertisementShowed"};
    Event<> OnTipAdStart{"OnTipAdStart"};
    Event<> OnTipAdEnd{"OnTipAdEnd"};
    Event<> OnRewardAdEnd{"OnRewardAdEnd"};
    Event<bool> OnApplicationFocusSync{"OnApplicationFocusSync"};
    Event<> OnTimeError{"OnTimeError"};
    Event<> OnNextDay{"OnNextDay"};
    Event<> OnClearUserData{"OnClearUserData"};
    Event<std::string, bool> OnPurchaseResult{"OnPurchaseResult"};
    Event<bool> OnRestorePurchaseResult{"OnRestorePurchaseResult"};
    Event<> OnPoemStartGame{"OnPoemStartGame"};
    Event<> OnPoemEnterNextLevel{"OnPoemEnterNextLevel"};
    Event<> OnPoemFailLevel{"OnPoemFailLevel"};
    Event<> OnPoemPassLevel{"OnPoemPassLevel"};
    Event<PoemAnswerData*> OnPoemAnswerTileChange{"OnPoemAnswerTileChange"};
    Event<PoemTileData*> OnPoemTileAnswerChange{"OnPoemTileAnswerChange"};
    Event<engine::Vector2Int> OnPoemCurSelectedChange{"OnPoemCurSelectedChange"};
    Event<PoemTileData*> CheckSentenceFinishedState{"CheckSentenceFinishedState"};
    Event<PoemSentenceData*> OnPoemSentenceStateChange{"OnPoemSentenceStateChange"};
    Event<> OnPoemTimeOut{"OnPoemTimeOut"};
    Event<> OnPoemEnd{"OnPoemEnd"};
    Event<int> OnPoemScoreChange{"OnPoemScoreChange"};
    Event<> OnPoemLevelChange{"OnPoemLevelChange"};
    Event<> OnPoemTimeOutConfirmShow{"OnPoemTimeOutConfirmShow"};
    // Progress 0 to 1, or -1 when only the text under the loading bar changes.
    Event<float, std::string> OnLoadingState{"OnLoadingState"};

    // Named events.
    void RegisterEvent(const std::string& name, const GameEventHandle& handler);
    void UnregisterEvent(const std::string& name, const GameEventHandle& handler);
    void FireEvent(const std::string& name, const std::any& payload = {}) const;
    bool HasEvent(const std::string& name) const { return eventsMap.count(name) != 0; }

private:
    using HandlerList = std::vector<GameEventHandle>;
    // Copy-on-write, so a fire walks the list as it stood when the fire began.
    std::map<std::string, std::shared_ptr<const HandlerList>> eventsMap;
};

} // namespace game
