#pragma once
// The game's events: typed ones, raised by the class that owns the change, and a map of
// events keyed by name. Both are engine::Event lists, so a named event keeps the same rules (a raise
// walks the listeners as they stood when it began; a failing one is logged and the rest run) and
// takes the same tokens.

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Subscription.h"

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

// What a named event hands its listeners: the raiser's object, or nothing.
using GameEventPayload = std::any;
using GameEventHandler = std::function<void(const GameEventPayload&)>;
// A handler registered by name. Handlers are compared by identity: keep the handle to unregister.
using GameEventHandle = std::shared_ptr<const GameEventHandler>;
inline GameEventHandle MakeEventHandle(GameEventHandler fn) {
    return std::make_shared<const GameEventHandler>(std::move(fn));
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

    // Named events. A handle registered twice runs twice; unregistering takes off its last
    // registration, and a name without listeners is dropped.
    void RegisterEvent(const std::string& name, const GameEventHandle& handler);
    void UnregisterEvent(const std::string& name, const GameEventHandle& handler);
    void FireEvent(const std::string& name, const GameEventPayload& payload = {}) const;
    bool HasEvent(const std::string& name) const;
    // The token form, as engine::Event's: `fn` runs while `owner` is alive (any time, for no owner)
    // and until the token is destroyed; the token may outlive the map.
    [[nodiscard]] engine::Subscription Subscribe(const engine::Object* owner, const std::string& name,
                                                 GameEventHandler fn);
    // As Subscribe, for the next raise of the name only.
    [[nodiscard]] engine::Subscription SubscribeOnce(const engine::Object* owner, const std::string& name,
                                                     GameEventHandler fn);

private:
    using NamedEvent = engine::Event<const GameEventPayload&>;
    struct Named {
        NamedEvent event;
        // The registrations by handle, oldest first, with the listener each became.
        std::vector<std::pair<GameEventHandle, NamedEvent::Id>> registered;
    };
    // The listener of `fn` on `name`: failures are logged under the event's name.
    static NamedEvent::Listener Guarded(const std::string& name, GameEventHandler fn);
    Named& Entry(const std::string& name);

    // Shared, so a raise keeps its event while a listener drops the name.
    std::map<std::string, std::shared_ptr<Named>> eventsMap;
};

} // namespace game
