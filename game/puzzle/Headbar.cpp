#include "game/puzzle/Headbar.h"

#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/InGame.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/core/TimeUtil.h"

namespace game {

void Headbar::Fields(engine::FieldVisitor& v) {
    v.Field("eventBus", eventBus);
    v.Field("title", title);
    v.Field("btnHome", btnHome);
}

void Headbar::Awake() {
    if (!eventBus) eventBus = gameObject()->GetComponentInParent<EventBus>(true);
    if (eventBus) {
        subscriptions_.push_back(
            eventBus->Subscribe(BoardEvent::StartLevel, this, [this](int level) { OnStartLevel(level); }));
        subscriptions_.push_back(eventBus->Subscribe(BoardEvent::HeadTitle, this,
                                                     [this](const std::string& text) { OnHeadTilte(text); }));
    }
    if (btnHome) subscriptions_.push_back(btnHome->onClick.Subscribe(this, [this] { OnClickHome(); }));
}

void Headbar::OnClickHome() {
    if (TimeUtil::ServerTime() - InGame::ShowTime() < kHomeGuardSeconds) return;
    if (eventBus) eventBus->Fire(BoardEvent::BackHome);
}

void Headbar::OnStartLevel(int level) {
    if (title) title->SetText(std::to_string(level));
}

void Headbar::OnHeadTilte(const std::string& text) {
    if (title) title->SetText(text);
}

} // namespace game
