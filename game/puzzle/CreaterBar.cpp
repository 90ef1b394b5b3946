#include "game/puzzle/CreaterBar.h"

#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/TilesManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/data/net/RemoteImageUI.h"
#include "game/ui/text/TextExt.h"

namespace game {

void CreaterBar::Fields(engine::FieldVisitor& v) {
    v.Field("imgHead", imgHead);
    v.Field("labelName", labelName);
    v.Field("tilesManager", tilesManager);
    v.Field("eventBus", eventBus);
}

void CreaterBar::Awake() {
    if (!eventBus) eventBus = gameObject()->GetComponentInParent<EventBus>(true);
    if (!eventBus) return;
    // The board window is kept between levels, so each new level names its own author.
    subscriptions_.push_back(eventBus->Subscribe(BoardEvent::StartLevel, this, [this](int) { Refresh(); }));
    subscriptions_.push_back(eventBus->Subscribe(BoardEvent::StartChallenge, this, [this] { Refresh(); }));
}

void CreaterBar::Start() {
    Refresh();
}

void CreaterBar::Refresh() {
    const ConfFirst* level = tilesManager ? tilesManager->config().get() : nullptr;
    if (!level || level->name.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (imgHead) imgHead->SetUrl(level->headImg);
    if (labelName) TextExt::SetTextWithEllipsis(labelName.Get(), level->name);
}

} // namespace game
