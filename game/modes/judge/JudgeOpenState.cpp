/*
 * Runs the judging game as a chain of coroutines around the shared JudgeData. Opening the panel
 * resumes a run still inside its time or sets up the waiting screen, and a start event from
 * JudgeData leads on to UpdateGaming, SetCurrentAnswer and ShowQuestion. A tap returns through
 * NPCAnswer, which settles and saves the result at once and leaves the animation and the next
 * question to ShowAnsweAfterAnim. Time is held twice, as seconds left here and as StartTime in
 * JudgeData; ReanchorAndSave must carry the first into the second before anything reads StartTime
 * again.
 */
#include "game/modes/judge/JudgeOpenState.h"

#include "game/modes/judge/JudgeBar.h"
#include "game/modes/judge/JudgeData.h"
#include "game/modes/judge/JudgeErrorState.h"
#include "game/modes/judge/JudgeLayer.h"
#include "game/modes/judge/JudgeNPC.h"
#include "game/modes/judge/JudgePlayer.h"
#include "game/modes/judge/JudgetAllTiles.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/ui/dialogs/CommonUtils.h"

#include <algorithm>

namespace game {

namespace {

void Sound(const char* name) {
    SoundEffectManager::Instance().PlaySoundEffect(name, 1).Forget();
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// False for a missing skeleton, an empty track, another clip or a finished pass, so the loops that
// poll it end in all of these cases.
bool Playing(const engine::SkeletonAnimation* anim, const char* clip) {
    if (!anim) return false;
    const engine::TrackEntry* e = anim->state.GetCurrent(0);
    return e && e->animation == clip && !e->isComplete;
}

} // namespace

void JudgeOpenState::Fields(engine::FieldVisitor& v) {
    v.Field("ThisJudgeBar", ThisJudgeBar);
    v.Field("ThisJudgetAllTiles", ThisJudgetAllTiles);
    v.Field("TimeText", TimeText);
    v.Field("LeftCountText", LeftCountText);
    v.Field("StartBtn", StartBtn);
    v.Field("StartTip", StartTip);
    v.Field("LeftStick", LeftStick);
    v.Field("RightStick", RightStick);
    v.Field("Audience", Audience);
    v.Field("JudgeAnim", JudgeAnim);
    v.Field("UpgradeAnim", UpgradeAnim);
    v.Field("LeftNPC", LeftNPC);
    v.Field("RightNPC", RightNPC);
}

void JudgeOpenState::Awake() {
    if (StartBtn) clicks_.push_back(StartBtn->onClick.Subscribe(this, [this] { OnClickStartGame().Forget(); }));
}

bool JudgeOpenState::questionShown() const {
    return (LeftNPC && LeftNPC->canClick) || (RightNPC && RightNPC->canClick);
}

void JudgeOpenState::UpdateInfo(JudgeLayer* window) {
    Father = engine::Handle<JudgeLayer>(window);
    started_ = JudgeData::Ins().OnGameStarted.Subscribe(this, [this](const JudgeEvent& e) { UpdateGameStartInfo(e); });
    auto& data = JudgeData::Ins();
    const int64_t used = data.SecondsUsed(TimeUtil::ServerTime());
    // With a 120-second run, 45 seconds used resumes with 75 left, while 130 used, or a start time
    // in the future, gives the waiting screen. Exactly 120 still resumes, with 0 left, and the
    // clock's first tick ends the run.
    if (data.StartTime != 0 && used >= 0 && used <= JudgeData::RunSeconds && !data.IsAnswerWrong)
        UpdateGaming();
    else
        Updatewaiting();
}

void JudgeOpenState::Updatewaiting() {
    auto& data = JudgeData::Ins();
    // Besides opening the start button, this flag tells OnDisable that no run is on screen.
    CanStart = true;
    Sound("judgeWord_start");
    SetActive(StartTip.Get(), true);
    if (LeftCountText) LeftCountText->gameObject()->SetActive(true);
    if (StartBtn) StartBtn->gameObject()->SetActive(true);
    if (ThisJudgetAllTiles) ThisJudgetAllTiles->gameObject()->SetActive(false);
    for (auto* stick : {LeftStick.Get(), RightStick.Get()}) {
        if (!stick) continue;
        stick->Play("cycle", 5);
        // The routine gets a handle instead of the raw pointer, because it outlives this call and
        // has to notice when the stick is gone.
        StartRoutine([this, s = engine::Handle<engine::SkeletonAnimation>(stick)] { return PlayAnimEnd(s); });
    }
    if (JudgeAnim && JudgeAnim->PlayerAnim) JudgeAnim->PlayerAnim->SetAnimation(0, "judge", true);
    if (LeftCountText) LeftCountText->SetText("(今日还有" + std::to_string(data.RemainChances) + "次挑战机会)");
    if (TimeText) TimeText->SetText(std::to_string(JudgeData::RunSeconds) + "秒");
    data.CorrectCnt = 0;
    BringTo(LeftNPC.Get(), false);
    BringTo(RightNPC.Get(), false);
    // The old routine goes first, so that only one at a time drives the audience's clips.
    StopRoutine(crowd_);
    crowd_ = StartRoutine([this] { return PlayAudienceAnimEnd(); });
    if (ThisJudgeBar) ThisJudgeBar->UpdateInfo(false);
    if (JudgeAnim) {
        JudgeAnim->gameObject()->SetActive(false);
        JudgeAnim->UpdateInfo(1);
    }
    SetActive(UpgradeAnim ? UpgradeAnim->gameObject() : nullptr, false);
}

// CanStart drops before the request is awaited, which turns a second tap away while the first is
// pending. The screen does not change here: that happens in UpdateGameStartInfo, when JudgeData
// raises its event. The panel may be destroyed during the wait, hence the handle to itself.
engine::Task<void> JudgeOpenState::OnClickStartGame() {
    if (!CanStart) co_return;
    engine::Handle<JudgeOpenState> self(this);
    CanStart = false;
    auto start = JudgeData::Ins().startGame();
    const bool ok = co_await start;
    // A failed start leaves the button for another tap.
    if (self) CanStart = !ok;
}

// Any failure leaves the waiting screen as it is. An error without a case of its own passes
// without a toast, and a server error shows the server's own message unless that is empty.
void JudgeOpenState::UpdateGameStartInfo(const JudgeEvent& e) {
    if (e.success) {
        UpdateGaming();
        return;
    }
    switch (e.error) {
    case JudgeEvent::BadQuestions:
        CommonUtils::ShowToast("题目配置有误", 3000);
        break;
    case JudgeEvent::NoNetwork:
        CommonUtils::ShowToast("无法连接，请检查网络", 3000);
        break;
    case JudgeEvent::ServerError:
        CommonUtils::ShowToast(e.msg.empty() ? std::string("断案服务繁忙，请稍后再试") : e.msg, 3000);
        break;
    default:
        break;
    }
}

void JudgeOpenState::UpdateGaming() {
    auto& data = JudgeData::Ins();
    if (ThisJudgeBar) ThisJudgeBar->UpdateInfo(false);
    // Serves a fresh start and a resumed run alike: StartTime 1000 read at 1045 leaves 1000 + 120
    // - 1045 = 75 seconds.
    m_nRemainSecs = std::max<int64_t>(0, data.StartTime + JudgeData::RunSeconds - TimeUtil::ServerTime());
    if (TimeText) TimeText->SetText(std::to_string(m_nRemainSecs) + "秒");
    for (auto* stick : {LeftStick.Get(), RightStick.Get()})
        if (stick) stick->state.ClearTracks();
    StartRoutine([this] { return SetCurrentAnswer(); });
    StopRoutine(crowd_);
    crowd_ = StartRoutine([this] { return PlayAudienceAnimEnd(); });
    if (JudgeAnim) {
        // A resumed run gets its robe back directly, without the upgrade effect: 7 right answers
        // give 7 / 3 + 1 = level 3.
        JudgeAnim->UpdateInfo(JudgeLevel(data.CorrectCnt));
        JudgeAnim->gameObject()->SetActive(true);
        auto* t = JudgeAnim->transform();
        engine::Tweens::Kill(t);
        const float restY = t->anchoredPosition.y;
        t->anchoredPosition.y = restY - 300;
        engine::Tweens::AnchorPosY(t, restY, 0.5f).SetTarget(t);
    }
}

// Whatever is not the left retainer is answered with the left one, so callers must pass one of the
// two.
JudgeNPC* JudgeOpenState::OtherOf(JudgeNPC* npc) const {
    return npc == LeftNPC.Get() ? RightNPC.Get() : LeftNPC.Get();
}

void JudgeOpenState::BringTo(JudgeNPC* side, bool slide) {
    if (!side) return;
    const JudgeNPC* other = OtherOf(side);
    // Not awaited, so the caller goes on before the figure stands. Without a retainer opposite, 0
    // is passed as the id to avoid.
    side->UpdateInfo(RandomOneWife(other ? other->WifeID : 0), slide).Forget();
}

// Draws without putting back, so a retainer returns only after a refill. Positions are collected
// instead of ids so that the drawn entry can be erased: from {1, 2, 3} with 2 opposite, positions
// 0 and 2 are open, and drawing position 2 returns 3 and leaves {1, 2}. A pool holding just the
// opposite id counts as used up and is refilled.
int JudgeOpenState::RandomOneWife(int otherSide) {
    auto candidates = [&] {
        std::vector<size_t> at;
        for (size_t i = 0; i < m_arrWifePool.size(); ++i)
            if (m_arrWifePool[i] != otherSide) at.push_back(i);
        return at;
    };
    std::vector<size_t> open = candidates();
    if (open.empty()) {
        // Refilled with every retainer in table order; the one on the other side is left out below.
        m_arrWifePool.clear();
        if (const auto* table = ConfigMgr::Instance().confWifeInfo.Value.get())
            for (const auto& [id, row] : table->entries())
                m_arrWifePool.push_back(id);
        open = candidates();
    }
    // Still nothing open after the refill means the table is empty, giving 0, or lists only the
    // opposite retainer, who is then returned though already on stage.
    if (open.empty()) return m_arrWifePool.empty() ? 0 : m_arrWifePool.front();
    const size_t pick = open[static_cast<size_t>(engine::Random::Get().Range(0, static_cast<int>(open.size())))];
    const int id = m_arrWifePool[pick];
    m_arrWifePool.erase(m_arrWifePool.begin() + static_cast<std::ptrdiff_t>(pick));
    return id;
}

// Enters the question loop, both for a run beginning or resumed and after a wrong answer. The
// clock starts only once the question has been put up, so the half second of waiting costs the
// player nothing.
engine::Task<void> JudgeOpenState::SetCurrentAnswer() {
    CanStart = false;
    if (LeftCountText) LeftCountText->gameObject()->SetActive(false);
    if (StartBtn) StartBtn->gameObject()->SetActive(false);
    SetActive(StartTip.Get(), false);
    // A side whose figure is still standing keeps it; only an empty side gets someone new.
    for (auto* side : {LeftNPC.Get(), RightNPC.Get()})
        if (side && !side->HasNPC()) BringTo(side, true);
    co_await engine::WaitSeconds(0.5);
    ShowQuestion();
    RestartClock();
}

void JudgeOpenState::ReanchorAndSave() {
    auto& data = JudgeData::Ins();
    // The reverse of the sum in UpdateGaming: 75 seconds left at 1045 gives 1045 + 75 - 120 =
    // 1000. Time during which the countdown stood still is thereby not charged to the run.
    data.StartTime = TimeUtil::ServerTime() + m_nRemainSecs - JudgeData::RunSeconds;
    data.saveJudgeState();
}

// CorrectCnt doubles as the index of the question, so four right answers lead to the fifth entry.
// A wrong answer leaves the count alone, and the same question comes up again.
void JudgeOpenState::ShowQuestion() {
    auto& data = JudgeData::Ins();
    const auto& list = data.CurrentQuestions;
    // The range test has to come before the lookup. It also stops a count that has already reached
    // the end of the list.
    if (data.CorrectCnt < 0 || data.CorrectCnt >= static_cast<int>(list.size()) ||
        JudgeData::RightWord(list[static_cast<size_t>(data.CorrectCnt)]).empty()) {
        engine::LogError("断案题目判断出错 (" + gameObject()->name() + ")");
        return;
    }
    if (LeftNPC) LeftNPC->PlayIdle();
    if (RightNPC) RightNPC->PlayIdle();
    // Must be set before the retainers show their characters, since NPCAnswer judges a tap against
    // this copy.
    currentQuestion = list[static_cast<size_t>(data.CorrectCnt)];
    if (ThisJudgetAllTiles) {
        ThisJudgetAllTiles->gameObject()->SetActive(true);
        ThisJudgetAllTiles->UpdateInfo(currentQuestion);
    }
    engine::LogInfo("正确答案：" + currentQuestion.idiom);
    ReanchorAndSave();
    const std::string right = JudgeData::RightWord(currentQuestion);
    // An even chance decides the side of the right character; the typo goes to the other.
    const bool rightOnLeft = engine::Random::Get().Value() < 0.5;
    if (LeftNPC) LeftNPC->ShowQuestion(this, rightOnLeft ? right : currentQuestion.typo);
    if (RightNPC) RightNPC->ShowQuestion(this, rightOnLeft ? currentQuestion.typo : right);
}

void JudgeOpenState::RestartClock() {
    // Two countdowns at once would both subtract from m_nRemainSecs and run the time down twice as
    // fast.
    StopRoutine(clock_);
    clock_ = StartRoutine([this] { return StartTimerCountDown(); });
}

void JudgeOpenState::NPCAnswer(JudgeNPC* tapped) {
    if (!tapped || !tapped->canClick) return;
    JudgeNPC* other = OtherOf(tapped);
    auto& data = JudgeData::Ins();
    // Right means anything but the typo; the tapped word is not compared with the right character
    // itself.
    const bool right = tapped->Word != currentQuestion.typo;
    bool levelUp = false, finish = false;
    if (right) {
        data.CorrectCnt += 1;
        if (ThisJudgeBar) ThisJudgeBar->UpdateInfo(true);
        // True at 3, 6, 9 and so on. The last answer, the 21st, sets both flags, and UpdateJudger
        // then skips the effect.
        levelUp = data.CorrectCnt % 3 == 0 && data.CorrectCnt > 0;
        finish = data.CorrectCnt >= JudgeData::QuestionCount;
        // With the run complete, the time must not run out during the closing animation. After
        // other right answers the clock goes on ticking.
        if (finish) StopRoutine(clock_);
    } else {
        data.recordErrorIdx(currentQuestion.id);
        // Freezes m_nRemainSecs at the value the wrong-answer panel receives later.
        StopRoutine(clock_);
    }
    // Kept at once: a run killed during the answer's animation resumes past this answer, and a
    // complete one still finds its chest.
    ReanchorAndSave();
    tapped->UpdateFace(right);
    if (other) other->UpdateFace(!right);
    Sound(right ? "judgeWord_correct" : "judgeWord_error");
    if (ThisJudgetAllTiles) ThisJudgetAllTiles->ShowResult(right);
    tapped->HideAnswer(true);
    if (other) other->HideAnswer(true);
    // Whoever holds the typo is kicked out: the other one after a right answer, the tapped one
    // after a wrong answer.
    engine::Handle<JudgeNPC> typoNpc(right ? other : tapped);
    StartRoutine([this, typoNpc, right, levelUp, finish] { return ShowAnsweAfterAnim(typoNpc, right, levelUp, finish); });
}

// Plays the result step by step, then picks the next screen. After an ordinary right answer the
// next question comes after 0.5 + 0.2 + 0.5 + 0.3 = 1.5 seconds, and after a level-up 3 seconds.
// The retainer is held by handle and tested again after each wait.
engine::Task<void> JudgeOpenState::ShowAnsweAfterAnim(engine::Handle<JudgeNPC> typoNpc, bool right, bool levelUp,
                                                      bool finish) {
    co_await engine::WaitSeconds(0.5);
    if (right) {
        if (ThisJudgetAllTiles) ThisJudgetAllTiles->DisappearAnim();
        co_await engine::WaitSeconds(0.2);
    }
    if (typoNpc) typoNpc->PlayBeDivorce();
    co_await engine::WaitSeconds(0.5);
    if (levelUp) {
        StartRoutine([this] { return UpdateJudger(); });
        co_await engine::WaitSeconds(1.5);
    }
    if (!right) {
        if (Father && Father->ErrorState) Father->ErrorState->UpdaetInfo(this, currentQuestion, m_nRemainSecs);
    } else if (finish) {
        if (Father) Father->UpdateInfoWithCloseTip(JudgeLayer::JudgeState::BoxNoOpen, JudgeLayer::ClaimTip);
    } else {
        // Only the typo's side is refilled; the one who wrote it right stays for the next
        // question.
        if (typoNpc) BringTo(typoNpc.Get(), true);
        co_await engine::WaitSeconds(0.3);
        ShowQuestion();
    }
}

engine::Task<void> JudgeOpenState::StartTimerCountDown() {
    // Real time: a slowed game does not slow the court's clock. Each tick waits for its own
    // second since the clock started, so late frames never add up to extra time.
    const double origin = engine::Runtime::Current().realtimeSinceStartup();
    for (int tick = 1;; ++tick) {
        if (m_nRemainSecs < 0 || JudgeData::Ins().IsAnswerWrong) co_return;
        // Third tick, clock started at 10.0, now 12.2: the wait is (13.0 - 12.2) * 1000 = 800 ms.
        // If it is already 13.4, the tick runs without delay and catches up.
        const double wait = (origin + tick - engine::Runtime::Current().realtimeSinceStartup()) * 1000;
        co_await engine::Delay(wait > 0 ? wait : 0);
        // Held at zero because a return from a pause can leave a negative number, which the next
        // tick thus turns into time over.
        m_nRemainSecs = std::max<int64_t>(0, m_nRemainSecs - 1);
        if (m_nRemainSecs <= WarnSeconds) Sound("countdown");
        if (TimeText) TimeText->SetText(std::to_string(m_nRemainSecs) + "秒");
        if (m_nRemainSecs == 0) {
            engine::Handle<JudgeLayer> window = Father;
            if (window) window->UpdateInfo(JudgeLayer::JudgeState::TimeOver);
            JudgeData::Ins().finishGame(false, 0).Forget();
            co_return;
        }
    }
}

engine::Task<void> JudgeOpenState::UpdateJudger() {
    // Read before the wait, so the robe matches the answer that earned it.
    const int correct = JudgeData::Ins().CorrectCnt;
    if (correct >= JudgeData::QuestionCount) co_return;
    const int level = JudgeLevel(correct);
    Sound("Wow");
    co_await engine::WaitSeconds(0.5);
    if (JudgeAnim) JudgeAnim->UpdateInfo(level);
    if (level > 1 && UpgradeAnim) {
        UpgradeAnim->gameObject()->SetActive(true);
        UpgradeAnim->Play("upgrade", 1);
        // The effect's picture would otherwise stay after its one pass.
        const auto clip = UpgradeAnim->FindClip("upgrade");
        // A skeleton without this clip gets one second instead of the clip's length.
        co_await engine::WaitSeconds(clip ? clip->duration : 1);
        if (UpgradeAnim) UpgradeAnim->gameObject()->SetActive(false);
    }
}

engine::Task<void> JudgeOpenState::PlayAnimEnd(engine::Handle<engine::SkeletonAnimation> stick) {
    while (stick && Playing(stick.Get(), "cycle"))
        co_await engine::NextFrame();
    // The closing clip follows only if the cycle is still the current one; a clip that has
    // replaced it is left alone.
    if (stick && stick->currentAnimation() == "cycle") stick->Play("end", 1);
}

engine::Task<void> JudgeOpenState::PlayAudienceAnimEnd() {
    if (!Audience) co_return;
    const char* clip = "idle_1";
    Audience->Play(clip, 1);
    while (Audience && Playing(Audience.Get(), clip))
        co_await engine::NextFrame();
    if (Audience) Audience->SetAnimation(0, "idle_2", true);
}

// Takes up the run at the same question. ShowQuestion derives StartTime anew from the seconds set
// here, so the time spent on the wrong-answer panel is not counted.
void JudgeOpenState::ContinueAnswer(int64_t remaining) {
    m_nRemainSecs = remaining;
    if (ThisJudgetAllTiles) ThisJudgetAllTiles->ResetTo(currentQuestion);
    StartRoutine([this] { return SetCurrentAnswer(); });
}

void JudgeOpenState::GiveUP() {
    JudgeData::Ins().finishGame(false, 0).Forget();
    if (LeftNPC) LeftNPC->ClearNPC();
    if (RightNPC) RightNPC->ClearNPC();
    // No run on screen any more: leaving the panel must not bring the run's clock back.
    CanStart = true;
    if (Father) Father->UpdateInfo();
}

void JudgeOpenState::OnApplicationPause(bool paused) {
    auto& data = JudgeData::Ins();
    if (data.StartTime == 0) return;
    if (paused) {
        ReanchorAndSave();
        engine::LogInfo("暂停断案:" + std::to_string(m_nRemainSecs));
    } else {
        // Unlike the stopped clock of a wrong answer, time away from the app counts: leaving with
        // 50 seconds and returning 20 later gives 30. The result may be negative and is left to
        // the next tick.
        m_nRemainSecs = data.StartTime + JudgeData::RunSeconds - TimeUtil::ServerTime();
        engine::LogInfo("继续断案:" + std::to_string(m_nRemainSecs));
    }
}

void JudgeOpenState::OnDisable() {
    // A run on screen keeps its clock running while away; the next opening resumes it.
    if (!CanStart && JudgeData::Ins().StartTime != 0) ReanchorAndSave();
    started_.Reset();
    clock_ = {};
    crowd_ = {};
}

} // namespace game
