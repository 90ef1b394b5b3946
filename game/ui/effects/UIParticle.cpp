#include "game/ui/effects/UIParticle.h"

#include "game/core/GameUtil.h"
#include "game/core/TimerManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace game {

namespace {

bool TimersAlive() {
    return engine::Runtime::Exists();
}

} // namespace

void UIParticle::Fields(engine::FieldVisitor& v) {
    v.Field("mScaleFactor", mScaleFactor);
    v.Field("mSortingOrder", mSortingOrder);
    v.Field("mSortingLayerName", mSortingLayerName);
    v.Field("isDebug", isDebug);
    v.Field("mParticleTarget", mParticleTarget);
    v.Enum("mParticlePosition", mParticlePosition);
    v.Field("Id", Id);
    v.Field("AutoClear", AutoClear);
    v.Field("AutoPlay", AutoPlay);
    v.Field("LoopCount", LoopCount);
}

void UIParticle::Start() {
    Trace("Start");
    particleSystems.clear();
    for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        particleSystems.emplace_back(ps);
    if (Id.empty()) Id = gameObject()->name();
    renders.clear();
    for (auto* r : gameObject()->GetComponentsInChildren<engine::ParticleSystemRenderer>(false))
        renders.emplace_back(r);
    const int layer = GameUtil::NameToLayer("Particle");
    gameObject()->layer = layer;
    particleScaleDatas.clear();
    for (auto& ps : particleSystems) {
        ps->gameObject()->layer = layer;
        ps->playOnAwake = false;
        particleScaleDatas.push_back({ps->transform(), {1, 1, 1}});
    }
    isInited = true;
    ApplySorting();
    ApplyStageScale();
    AutomaticPlay();
}

void UIParticle::OnEnable() {
    Trace("OnEnable");
    if (!isInited) return;
    AutomaticPlay();
    PlayingState = -1;
}

void UIParticle::OnDisable() {
    Trace("OnDisable");
    // Hidden, an effect stops, also one that was playing: its end and callback never run unseen.
    if (isInited) Stop();
    PlayingState = -1;
}

void UIParticle::OnDestroy() {
    if (ownsClock_ && TimersAlive()) TimerManager::Remove(Id);
    ownsClock_ = false;
}

void UIParticle::AutomaticPlay() {
    if (!isInited) return;
    if (PlayingState == -1) {
        if (AutoPlay) Play(LoopCount, PlayCallback);
        else Stop();
    } else if (PlayingState == 1) {
        Play(LoopCount, PlayCallback);
    } else {
        Stop();
    }
}

float UIParticle::Duration() const {
    float longest = 0;
    for (auto& ps : particleSystems)
        if (ps) longest = std::max(longest, ps->duration);
    return longest;
}

void UIParticle::Play(int loopCount, std::function<void()> onComplete) {
    Trace("Play");
    PlayingState = 1;
    LoopCount = loopCount;
    PlayCallback = std::move(onComplete);
    if (!isInited) return;
    ApplyStageScale();
    for (auto& ps : particleSystems) {
        if (!ps) continue;
        if (ps->isPlaying()) ps->Stop(true, engine::ParticleStopBehavior::StopEmitting);
        ps->gameObject()->SetActive(true);
        ps->Play(true);
    }
    const uint64_t play = ++play_;
    // A clock left from an earlier play would keep that play's handler.
    if (ownsClock_) TimerManager::Remove(Id);
    ownsClock_ = false;
    engine::Handle<UIParticle> self(this);
    if (static_cast<int>(Duration() * 1000) <= 0) {
        // No clock runs a cycle under a millisecond: a counted play ends with this frame, as if its
        // cycles had passed; an endless one plays until stopped.
        if (loopCount > 0)
            GameUtil::RunInMainThread([self, play] {
                if (self && self->play_ == play) self->EndOfPlay();
            });
        return;
    }
    TimerClock* clock = TimerManager::Add(Id, Duration(), 0, loopCount, 1000);
    if (!clock) return;
    ownsClock_ = true;
    // Ending stops the effect, which removes this clock from inside its own handler: the timers allow it.
    clock->OnComplete.AddListener([self, play] {
        if (self && self->play_ == play) self->EndOfPlay();
    });
}

void UIParticle::EndOfPlay() {
    Trace("Play Complete");
    auto callback = PlayCallback;
    if (AutoClear) {
        // The manager's own effect of this id clears through it; one it does not hold clears itself.
        auto& live = ParticleManager::particleMap();
        auto it = live.find(Id);
        if (it != live.end() && it->second.Get() == this) ClearFromManager();
        else Clear();
    } else {
        Stop();
    }
    if (callback) callback();
}

void UIParticle::Stop() {
    Trace("Stop");
    if (isInited) {
        for (auto& ps : particleSystems) {
            if (!ps) continue;
            ps->Stop(true, engine::ParticleStopBehavior::StopEmitting);
            // Systems on the effect's own object stay where they are: hiding it would disable the effect.
            if (ps->gameObject() != gameObject()) ps->gameObject()->SetActive(false);
        }
        if (ownsClock_ && TimersAlive()) TimerManager::Remove(Id);
        ownsClock_ = false;
        ++play_;
    }
    PlayingState = 0;
}

void UIParticle::Clear() {
    Stop();
    if (isInited) {
        for (auto& r : renders) {
            if (!r) continue;
            r->texture.reset();
            r->material.reset();
        }
        for (auto& ps : particleSystems)
            if (ps) ps->Clear(true);
        renders.clear();
        particleSystems.clear();
    }
    if (!gameObject()->IsDestroyPending()) engine::Destroy(gameObject());
}

void UIParticle::SetScaleFactor(float value) {
    mScaleFactor = value;
    if (isInited) ApplyStageScale();
}

void UIParticle::SetSortingLayerName(std::string value) {
    mSortingLayerName = std::move(value);
    if (!isInited) return;
    for (auto& r : renders)
        if (r) r->sortingLayerName = mSortingLayerName;
}

void UIParticle::SetSortingOrder(int value) {
    mSortingOrder = value;
    if (!isInited) return;
    for (auto& r : renders)
        if (r) r->sortingOrder = mSortingOrder;
}

void UIParticle::ApplySorting() {
    if (!mSortingLayerName.empty()) {
        for (auto& r : renders)
            if (r) {
                r->sortingLayerName = mSortingLayerName;
                r->sortingOrder = mSortingOrder;
            }
        return;
    }
    if (!gameObject()->GetComponentInParent<engine::Canvas>(true)) return;
    for (auto& r : renders)
        if (r) r->sortingOrder = kCanvasSortingOrder;
}

void UIParticle::ApplyStageScale() {
    const auto& screen = engine::Screen::Get();
    float a = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1;
    stageScaleFactor = a < kNarrowAspect ? a / kNarrowAspect : 1;
    for (auto& d : particleScaleDatas) {
        if (!d.transform) continue;
        float s = mScaleFactor * stageScaleFactor;
        d.transform->localScale = {d.initScale.x * s, d.initScale.y * s, d.initScale.z * s};
    }
}

engine::Canvas* UIParticle::ParticleTargetCanvas() {
    if (mParticleTargetCanvas) return mParticleTargetCanvas.Get();
    if (!mParticleTarget) return nullptr;
    engine::GameObject* target = mParticleTarget->gameObject();
    engine::Canvas* canvas = target->GetComponent<engine::Canvas>();
    if (!canvas) {
        canvas = target->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kCanvasSortingOrder;
    }
    mParticleTargetCanvas = canvas;
    return canvas;
}

void UIParticle::SetTarget(engine::RectTransform* t, ParticlePositionType p, bool force) {
    if (!force && (!t || (t == mParticleTarget.Get() && p == mParticlePosition))) return;
    if (t != mParticleTarget.Get()) {
        if (mParticleTargetCanvas) {
            mParticleTargetCanvas->overrideSorting = false;
            engine::Destroy(mParticleTargetCanvas.Get());
        }
        mParticleTargetCanvas = nullptr;
    }
    mParticleTarget = t;
    mParticlePosition = p;
    engine::Canvas* canvas = ParticleTargetCanvas();
    if (!canvas) return;
    int order = canvas->sortingOrder +
                (p == ParticlePositionType::InFrontOfTarget ? kTargetSortingOffset : -kTargetSortingOffset);
    for (auto& r : renders)
        if (r) r->sortingOrder = order;
}

void UIParticle::Trace(const char* step) const {
    if (!isDebug) return;
    engine::GameObject* parent = gameObject()->parent();
    if (!parent || parent->name() != "NextButton") return;
    engine::LogWarning(std::string(step) + ": id:" + Id + ",PlayingState:" + std::to_string(PlayingState) +
                       ",hasInit:" + (isInited ? "True" : "False"));
}

} // namespace game
