#pragma once
// The game's events: typed ones, raised by the class that owns the change, and a map of
// events keyed by name.

#include "engine/Math.h"
#include "engine/Event.h"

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
    engine::Event<> OnNewBookIdiom{"OnNewBookIdiom"};
    engine::Event<> OnDelBookIdiom{"OnDelBookIdiom"};
    engine::Event<TileActor*> OnWrongTile{"OnWrongTile"};
    engine::Event<Home*> OnHomeShowing{"OnHomeShowing"};
    engine::Event<InGame*> OnInGameShowing{"OnInGameShowing"};
    engine::Event<FinishLayer*> OnFinishShowing{"OnFinishShowing"};
    engine::Event<int> OnLevelChanged{"OnLevelChanged"};
    engine::Event<bool> OnNetworkChanged{"OnNetworkChanged"};
    engine::Event<int> OnEnergyChanged{"OnEnergyChanged"};
    engine::Event<> OnTipChanged{"OnTipChanged"};
    engine::Event<> OnUserDataChange{"OnUserDataChange"};
    engine::Event<> OnLocalDataChanged{"OnLocalDataChanged"};
    engine::Event<> OnDataVerified{"OnDataVerified"};
    engine::Event<> OnChallengeSuccess{"OnChallengeSuccess"};
    engine::Event<> OnResyncFromServer{"OnResyncFromServer"};
    engine::Event<> OnFinishOneLevel{"OnFinishOneLevel"};
    engine::Event<> OnTipAdvertisementShowed{"OnTipAdvertisementShowed"};
    engine::Event<> OnTipAdStart{"OnTipAdStart"};
    engine::Event<> OnTipAdEnd{"OnTipAdEnd"};
    engine::Event<> OnRewardAdEnd{"OnRewardAdEnd"};
    engine::Event<bool> OnApplicationFocusSync{"OnApplicationFocusSync"};
    engine::Event<> OnTimeError{"OnTimeError"};
    engine::Event<> OnNextDay{"OnNextDay"};
    engine::Event<> OnClearUserData{"OnClearUserData"};
    engine::Event<std::string, bool> OnPurchaseResult{"OnPurchaseResult"};
    engine::Event<bool> OnRestorePurchaseResult{"OnRestorePurchaseResult"};
    engine::Event<> OnPoemStartGame{"OnPoemStartGame"};
    engine::Event<> OnPoemEnterNextLevel{"OnPoemEnterNextLevel"};
    engine::Event<> OnPoemFailLevel{"OnPoemFailLevel"};
    engine::Event<> OnPoemPassLevel{"OnPoemPassLevel"};
    engine::Event<PoemAnswerData*> OnPoemAnswerTileChange{"OnPoemAnswerTileChange"};
    engine::Event<PoemTileData*> OnPoemTileAnswerChange{"OnPoemTileAnswerChange"};
    engine::Event<engine::Vector2Int> OnPoemCurSelectedChange{"OnPoemCurSelectedChange"};
    engine::Event<PoemTileData*> CheckSentenceFinishedState{"CheckSentenceFinishedState"};
    engine::Event<PoemSentenceData*> OnPoemSentenceStateChange{"OnPoemSentenceStateChange"};
    engine::Event<> OnPoemTimeOut{"OnPoemTimeOut"};
    engine::Event<> OnPoemEnd{"OnPoemEnd"};
    engine::Event<int> OnPoemScoreChange{"OnPoemScoreChange"};
    engine::Event<> OnPoemLevelChange{"OnPoemLevelChange"};
    engine::Event<> OnPoemTimeOutConfirmShow{"OnPoemTimeOutConfirmShow"};
    // Progress 0 to 1, or -1 when only the text under the loading bar changes.
    engine::Event<float, std::string> OnLoadingState{"OnLoadingState"};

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
