#pragma once
// The bar below the board: hint, restart, recall, help and (in the challenge window) the
// challenge leaderboard. Its buttons work only while a board is being played.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class EventBus;
class TilesManager;

class Toolbar : public engine::Component {
public:
    static constexpr float kEntranceOffset = 200;
    static constexpr float kEntranceSeconds = 0.5f;

    engine::Handle<engine::GameObject> tilesManager;
    engine::Handle<EventBus> eventBus;
    bool enable = false;
    engine::Handle<engine::Button> btnHint, btnRestart, btnRecall, btnHelp, btnRank;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    engine::Task<void> OnClickHint();
    void OnClickRestart();
    void OnClickRestartNoTip();
    engine::Task<void> OnClickHelp();
    void OnClickChallengeRank();

private:
    TilesManager* Board() const;
    void OnStartLevel();

    float homeX_ = 0; // where the bar rests; each level slides it in from the right of it
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
