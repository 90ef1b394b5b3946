/*
 * Stops a run on a wrong answer and lets the player give it up or win it back with a rewarded
 * video. UpdaetInfo marks the run stopped in JudgeData and keeps the run panel and the seconds
 * left; either button then acts on that panel and hides this one. While a video plays, watching_
 * makes both buttons ignore taps.
 */
#include "game/modes/judge/JudgeErrorState.h"

#include "game/modes/judge/JudgeData.h"
#include "game/modes/judge/JudgeOpenState.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/config/ConfigMgr.h"
#include "game/ui/window/UiHooks.h"

namespace game {

void JudgeErrorState::Fields(engine::FieldVisitor& v) {
    v.Field("IdiomText", IdiomText);
    v.Field("PronText", PronText);
    v.Field("ExplText", ExplText);
    v.Field("CloseBtn", CloseBtn);
    v.Field("ContinueBtn", ContinueBtn);
}

void JudgeErrorState::Awake() {
    if (CloseBtn) clicks_.push_back(CloseBtn->onClick.Subscribe(this, [this] { OnClickClose(); }));
    if (ContinueBtn) clicks_.push_back(ContinueBtn->onClick.Subscribe(this, [this] { OnClickContinue().Forget(); }));
}

void JudgeErrorState::UpdaetInfo(JudgeOpenState* panel, const ConfJudge& question, int64_t remaining) {
    auto& data = JudgeData::Ins();
    // Set and saved before anything is shown: from here HasPendingRun() is false, so a layer
    // opened later does not resume this run.
    data.IsAnswerWrong = true;
    data.saveJudgeState();
    gameObject()->SetActive(true);
    if (IdiomText) IdiomText->SetText(question.idiom);
    auto info = ConfigMgr::Instance().GetWordDetail(question.idiom);
    if (PronText) PronText->SetText(info ? info->pron : std::string());
    if (ExplText) ExplText->SetText(info ? info->expl : std::string());
    leftTime = remaining;
    Fahter = engine::Handle<JudgeOpenState>(panel);
}

void JudgeErrorState::OnClickClose() {
    if (watching_) return;
    if (Fahter) Fahter->GiveUP();
    gameObject()->SetActive(false);
}

engine::Task<void> JudgeErrorState::OnClickContinue() {
    if (watching_) co_return;
    // The panel can be destroyed during the video, so members are touched after the wait only if
    // this handle still holds.
    engine::Handle<JudgeErrorState> self(this);
    watching_ = true;
    auto video = UiHooks::Instance().playRewardVideo(VideoType, {0, 0, 0}, false);
    const bool watched = co_await video;
    if (!self) co_return;
    watching_ = false;
    // Not watched: the run stays stopped here; the player may try again or give up.
    if (!watched) co_return;
    // Lowered before the run panel resumes, so the run counts as pending again.
    JudgeData::Ins().IsAnswerWrong = false;
    if (Fahter) Fahter->ContinueAnswer(leftTime);
    gameObject()->SetActive(false);
}

} // namespace game
