#pragma once
// The bar above the board: the level title and the home button.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class EventBus;

class Headbar : public engine::Component {
public:
    // Taps on the home button this soon after the window showed are taken as stray.
    static constexpr int kHomeGuardSeconds = 2;

    engine::Handle<EventBus> eventBus;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Button> btnHome;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void OnClickHome();
    void OnStartLevel(int level);
    void OnHeadTilte(const std::string& text);

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
