#pragma once
// Starts the event analytics back-end once: the device id as its anonymous id, and the super
// properties that go with every event.

#include "engine/Task.h"

namespace host {
class EventAnalytics;
}

namespace game {

class AnalyticsStarter {
public:
    // The started back-end; none before Init.
    static host::EventAnalytics* api();
    // Yields the back-end at once when it was started already. Events tracked before it finishes
    // still reach both back-ends.
    static engine::Task<host::EventAnalytics*> Init();
    // The installed app's version: the desktop app and the game ship together.
    static std::string AppVersion();
};

} // namespace game
