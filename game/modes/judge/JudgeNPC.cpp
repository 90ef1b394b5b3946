/*
 * Runs one side of the court: a retainer figure, the character it holds up, its mood and its exit.
 * UpdateInfo loads and places the figure, ShowQuestion raises the character and opens it to taps,
 * and a tap is handed to the JudgeOpenState panel. HideAnswer closes taps again, and PlayBeDivorce
 * kicks the figure off. NPC holds the current figure, and loadSerial_ tells a load that is still
 * wanted from an outdated one.
 */
#include "game/modes/judge/JudgeNPC.h"

#include "game/modes/judge/JudgeOpenState.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/assets/AssetsManager.h"
#include "game/core/SoundEffectManager.h"

namespace game {

using engine::Tweens;

void JudgeNPC::Fields(engine::FieldVisitor& v) {
    EmptyGrapic::Fields(v);
    v.Field("IsLeft", IsLeft);
    v.Field("ShowText", ShowText);
    v.Field("WordTrans", WordTrans);
    v.Field("Divorce", Divorce);
    v.Field("Holder", Holder);
    v.Field("FaceImage", FaceImage);
    v.Field("HappySprite", HappySprite);
    v.Field("SadSprite", SadSprite);
}

void JudgeNPC::Awake() {
    if (WordTrans) WordTrans->localScale = {0, 0, 1};
    if (Divorce) Divorce->gameObject()->SetActive(false);
    if (FaceImage) FaceImage->gameObject()->SetActive(false);
}

// Looked up on each call because the figure is replaced between retainers; null while the stand is
// empty.
engine::SkeletonAnimation* JudgeNPC::Skeleton() const {
    return NPC ? NPC->GetComponentInChildren<engine::SkeletonAnimation>() : nullptr;
}

engine::Task<void> JudgeNPC::UpdateInfo(int wifeID, bool isShowTween) {
    engine::Handle<JudgeNPC> self(this);
    WifeID = wifeID;
    ClearNPC();
    // Each call takes a new number. If figure 5 is asked for as number 1 and figure 7 as number 2
    // before the first load ends, the load of 5 finds 1 != 2 and stops, so two figures never share
    // the stand.
    const int serial = ++loadSerial_;
    const std::string path = kWifePath + std::to_string(wifeID) + ".prefab";
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(path);
    auto prefab = co_await load;
    if (!self) co_return;
    // A newer call for this side has taken over.
    if (serial != loadSerial_) co_return;
    if (!prefab) {
        engine::LogWarning("judge: no retainer figure " + path);
        co_return;
    }
    engine::GameObject* parent = Holder ? Holder->gameObject() : gameObject();
    engine::GameObject* figure = engine::Instantiate(*prefab, parent);
    NPC = engine::Handle<engine::GameObject>(figure);
    auto* t = figure->transform();
    t->SetLocalPosition({0, 0, 0});
    // The prefab's x scale sets both axes: 0.8 becomes 1.2 by 1.2, with x at -1.2 on the left
    // side.
    const float s = t->localScale.x;
    // Facing the judge: the left one is mirrored.
    t->localScale = {IsLeft ? -1.5f * s : 1.5f * s, 1.5f * s, 1};
    figure->SetAsFirstSibling();
    if (auto* skeleton = Skeleton()) {
        // The handbook's figures have no court faces of their own; the court gives them these.
        if (!skeleton->FindClip("happy")) skeleton->AddClip("happy", 1.2f, 0);
        if (!skeleton->FindClip("sad")) skeleton->AddClip("sad", 1.2f, 0);
        skeleton->SetAnimation(0, "idle", true);
    }
    if (isShowTween) {
        const float outer = IsLeft ? -kSlideDistance : kSlideDistance;
        // Starts the figure off to its own outer side, then slides it to 0, the place set above.
        t->anchoredPosition.x += outer;
        Tweens::LocalMoveX(t, 0, 0.3f).SetTarget(t);
    }
    if (FaceImage) FaceImage->gameObject()->SetActive(false);
    HideAnswer(false);
}

void JudgeNPC::ShowQuestion(JudgeOpenState* panel, const std::string& c) {
    engine::LogInfo("门客:" + std::to_string(WifeID) + "的字是" + c);
    Word = c;
    if (ShowText) ShowText->SetText(c);
    if (WordTrans) {
        // A hiding tween may still be running; left alive, it would pull the character back to
        // zero against this one.
        Tweens::Kill(WordTrans.Get());
        Tweens::Scale(WordTrans.Get(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetTarget(WordTrans.Get());
    }
    canClick = true;
    Father = engine::Handle<JudgeOpenState>(panel);
}

void JudgeNPC::HideAnswer(bool isShowTween) {
    if (WordTrans) {
        Tweens::Kill(WordTrans.Get());
        if (isShowTween)
            Tweens::Scale(WordTrans.Get(), 0.0f, 0.5f).SetEase(engine::Ease::InBack).SetTarget(WordTrans.Get());
        else
            WordTrans->localScale = {0, 0, 1};
    }
    // Taps close at once, even while the character is still shrinking for half a second.
    canClick = false;
}

void JudgeNPC::PlayIdle() {
    if (FaceImage) FaceImage->gameObject()->SetActive(false);
    if (auto* skeleton = Skeleton()) skeleton->SetAnimation(0, "idle", true);
}

// The mood loops until PlayIdle or a new figure replaces it. Both clips exist by now, since
// UpdateInfo adds whichever the figure lacks.
void JudgeNPC::UpdateFace(bool happy) {
    if (auto* skeleton = Skeleton()) skeleton->SetAnimation(0, happy ? "happy" : "sad", true);
    if (FaceImage) {
        FaceImage->SetSprite(happy ? HappySprite : SadSprite);
        FaceImage->gameObject()->SetActive(true);
    }
}

void JudgeNPC::PlayBeDivorce() {
    if (FaceImage) FaceImage->gameObject()->SetActive(false);
    if (Divorce) {
        Divorce->gameObject()->SetActive(true);
        Divorce->Play("divorce", 1);
    }
    engine::GameObject* figure = NPC.Get();
    // Letting go of the figure keeps the next ClearNPC from destroying it in mid-flight, and the
    // new serial drops any load still under way for this side.
    NPC = {};
    ++loadSerial_;
    if (!figure) return;
    // Off the stand at once, so the next retainer can be brought while this one flies.
    figure->SetParent(gameObject()->parent() ? gameObject()->parent() : gameObject(), true);
    auto* t = figure->transform();
    const float side = IsLeft ? -1.0f : 1.0f;
    // The callbacks hold handles rather than this component, so they still work, or do nothing, if
    // the stand or the figure is destroyed first.
    engine::Handle<engine::SkeletonAnimation> effect = Divorce;
    engine::Handle<engine::GameObject> flying(figure);
    auto seq = Tweens::NewSequence().SetTarget(t);
    // The sound comes at 0.25 seconds; then move, shrink and turn run together for 0.6, so the
    // figure is destroyed after about 0.85. A left figure flies and turns toward negative values,
    // a right one toward positive.
    seq.AppendInterval(0.25f);
    seq.AppendCallback([] { SoundEffectManager::Instance().PlaySoundEffect("kick", 1).Forget(); });
    const engine::Vector3 from = t->position();
    seq.Append(Tweens::Move(t, {from.x + side * kKickDistance, from.y, from.z}, 0.6f));
    seq.Join(Tweens::Scale(t, 0.0f, 0.6f));
    seq.Join(Tweens::Rotate(t, t->localRotationZ + side * kKickTurn, 0.6f));
    seq.OnComplete([effect, flying] {
        if (effect) effect->gameObject()->SetActive(false);
        if (flying) engine::Destroy(flying.Get());
    });
}

void JudgeNPC::ClearNPC() {
    if (NPC) engine::Destroy(NPC.Get());
    NPC = {};
}

// Passes itself on so the panel knows which side was chosen. The flag is not lowered here; that
// happens in HideAnswer.
void JudgeNPC::OnPointerClick(engine::PointerEventData&) {
    if (!canClick || !Father) return;
    Father->NPCAnswer(this);
}

} // namespace game
