#include "game/modes/challenge/ChallengeHeadBar.h"

#include "game/modes/challenge/ChallengeData.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/core/TimeUtil.h"
#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/Headbar.h"
#include "game/puzzle/InGame.h"

namespace game {

std::string ChallengeHeadBar::DurationText(int64_t elapsed) {
    if (elapsed >= kLimitSeconds) return "用时:超过30分";
    return "用时:" + TimeUtil::FormatTimeString1(elapsed, false);
}

void ChallengeHeadBar::Fields(engine::FieldVisitor& v) {
    v.Field("eventBus", eventBus);
    v.Field("durationLabel", durationLabel);
    v.Field("btnHome", btnHome);
}

void ChallengeHeadBar::Awake() {
    if (!eventBus) eventBus = gameObject()->GetComponentInParent<EventBus>(true);
    if (btnHome) click_ = btnHome->onClick.Subscribe(this, [this] { OnClickHome(); });
}

void ChallengeHeadBar::Update() {
    if (!durationLabel) return;
    const std::string text = DurationText(TimeUtil::ServerTime() - ChallengeData::Instance().StartTime());
    if (durationLabel->text() != text) durationLabel->SetText(text);
}

void ChallengeHeadBar::OnClickHome() {
    // The same guard against stray taps as the puzzle's own bar.
    if (TimeUtil::ServerTime() - InGame::ShowTime() < Headbar::kHomeGuardSeconds) return;
    if (eventBus) eventBus->Fire(BoardEvent::BackHome);
}

} // namespace game
