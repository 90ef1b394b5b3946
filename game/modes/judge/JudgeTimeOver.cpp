#include "game/modes/judge/JudgeTimeOver.h"

#include "game/modes/judge/JudgeData.h"
#include "game/modes/judge/JudgeLayer.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SoundEffectManager.h"

namespace game {

void JudgeTimeOver::Fields(engine::FieldVisitor& v) {
    v.Field("AnswerText", AnswerText);
    v.Field("CountText", CountText);
    v.Field("CloseBtn", CloseBtn);
    v.Field("OK", OK);
    v.Field("Again", Again);
}

void JudgeTimeOver::Awake() {
    if (CloseBtn) click_ = CloseBtn->onClick.Subscribe(this, [this] { OnClickClose(); });
}

void JudgeTimeOver::UpdateInfo(JudgeLayer* window) {
    Fahter = engine::Handle<JudgeLayer>(window);
    auto& data = JudgeData::Ins();
    const int c = data.RemainChances;
    if (OK) OK->SetActive(c == 0);
    if (Again) Again->SetActive(c > 0);
    if (AnswerText) AnswerText->SetText("你答对了" + std::to_string(data.CorrectCnt) + "题");
    if (CountText) CountText->SetText("今天还剩 " + std::to_string(c) + " 次挑战机会");
    SoundEffectManager::Instance().PlaySoundEffect("getmanFailure", 1, false).Forget();
}

void JudgeTimeOver::OnClickClose() {
    auto& data = JudgeData::Ins();
    // A run that timed out while on screen was reported then; one found expired on opening is
    // reported here, once.
    if (data.StartTime != 0) data.finishGame(false, 0).Forget();
    if (Fahter) Fahter->UpdateInfo();
}

} // namespace game
