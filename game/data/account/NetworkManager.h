#pragma once
// Decides whether the game is online: a heartbeat to the game server every 5 s while the last one
// failed, every 30 s while they succeed. Each answer sets InitMark's hasNetwork and raises
// OnNetworkChanged (a failure every time, a success only when it ends an offline spell).

#include "engine/Event.h"
#include "engine/Task.h"

namespace game {

class NetworkManager {
public:
    static constexpr int kOfflineInterval = 5;
    static constexpr int kOnlineInterval = 30;

    // The state of this run (a runtime singleton).
    struct State {
        int interval = kOfflineInterval;
        float totalTime = 0;
        bool isStarted = false;
        bool sending = false;
        bool hooked = false;
        // Every heartbeat's outcome (reached the server or not), after OnNetworkChanged.
        engine::Event<bool> onAnswer{"NetworkManager.onAnswer"};
    };
    static State& state();

    // Hooks the per-frame step; the first heartbeat leaves on the next frame.
    static void Start();
    static void Update();
    // One heartbeat, not awaited; nothing while one is in flight or before Start.
    static void Check();
    // The host reports the network back: log in again, pulling when the player has no id yet.
    static void OnReconnect(bool success);

private:
    static engine::Task<void> Beat();
};

} // namespace game
