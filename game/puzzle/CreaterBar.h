#pragma once
// The author's name and avatar over a board whose level was made by a player; hidden for a level
// that names no author (every packaged one).

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <vector>

namespace engine {
class Text;
}

namespace game {

class EventBus;
class RemoteImageUI;
class TilesManager;

class CreaterBar : public engine::Component {
public:
    engine::Handle<RemoteImageUI> imgHead;
    engine::Handle<engine::Text> labelName;
    engine::Handle<TilesManager> tilesManager;
    engine::Handle<EventBus> eventBus;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    // Shows the author of the board's level, or hides the bar.
    void Refresh();

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
