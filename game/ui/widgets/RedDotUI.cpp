/*
 * Lights a badge from the counts in RedDotMgr, recomputed whenever one of its own kinds is
 * announced as changed.
 */
#include "game/ui/widgets/RedDotUI.h"

#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "game/data/player/RedDotMgr.h"

#include <algorithm>

namespace game {

void RedDotUI::Fields(engine::FieldVisitor& v) {
    v.Field("redDot", redDot);
    v.Field("keys", keys);
}

void RedDotUI::Start() {
    // Without keys the badge is switched off for good and nothing is subscribed.
    if (keys.empty()) {
        if (redDot) redDot->SetEnabled(false);
        return;
    }
    changed_ = RedDotMgr::Instance().Changed.Subscribe(this, [this](RedDotType kind) { OnChanged(kind); });
    // Sets the first look: any own key passes the filter, and OnChanged then checks all of them.
    OnChanged(static_cast<RedDotType>(keys.front()));
}

void RedDotUI::OnChanged(RedDotType kind) {
    if (std::find(keys.begin(), keys.end(), static_cast<int>(kind)) == keys.end()) return;
    const bool lit = std::ranges::any_of(keys, [](int k) {
        return RedDotMgr::Instance().Get(static_cast<RedDotType>(k)) > 0;
    });
    if (redDot) redDot->SetEnabled(lit);
}

} // namespace game
