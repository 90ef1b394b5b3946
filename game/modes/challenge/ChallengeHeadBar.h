#pragma once
// The bar above the challenge board: the time used since the challenge started, on the server
// clock (so it runs on while the board is left), and the home button.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class EventBus;

class ChallengeHeadBar : public engine::Component {
public:
    static constexpr int64_t kLimitSeconds = 30 * 60;

    engine::Handle<EventBus> eventBus;
    engine::Handle<engine::Text> durationLabel;
    engine::Handle<engine::Button> btnHome;

    // "用时:" and the time used, "用时:超过30分" from 30 minutes on.
    static std::string DurationText(int64_t elapsed);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnClickHome();

private:
    engine::Subscription click_;
};

} // namespace game
