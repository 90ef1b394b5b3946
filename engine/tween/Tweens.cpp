/*
 * Builds tweens for properties of transforms, graphics and canvas groups, and passes kills and
 * queries on to the manager. A shortcut checks its object, wraps the property in a getter and a
 * setter that hold the raw pointer, and sends them through MakeValue to Make, which registers the
 * tween. The getter is read when the tween starts, not when it is made. Punches instead animate a
 * plain progress from 0 to 1 and work out the offset in the setter.
 */
#include "engine/tween/Tweens.h"

#include "engine/RectTransform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <cmath>
#include <optional>
#include <string>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

Tween Make(std::unique_ptr<detail::TweenValue> value, float duration, Object* target) {
    auto c = TweenManager::Get().Create(false);
    c->value = std::move(value);
    c->duration = std::max(0.f, duration);
    // The shared liveness lets the manager end the tween once the target is gone, before the
    // setter uses a dead pointer. To and Virtual pass no target, so their tweens get no such check
    // from here.
    if (target) {
        c->target = target;
        c->targetLife = target->liveness();
    }
    return Tween(c);
}

template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                Object* target = nullptr) {
    return Make(std::make_unique<detail::ValueOf<T>>(std::move(getter), std::move(setter), end), duration,
                target);
}

template <class C>
C* Require(C* c, const char* what) {
    // Thrown before anything is registered, so a bad target leaves no tween behind.
    if (!c || !c->liveness()->alive) throw MissingObjectError(std::string("tween on no ") + what);
    return c;
}

} // namespace

// The handles' constructors are private; this lets the builders above make them.
template <Tweenable T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    // T comes from `end` alone, because type_identity_t keeps the functions out of deduction; that
    // is what lets callers pass plain lambdas.
    return MakeValue<T>(std::move(getter), std::move(setter), end, duration);
}

// The template body is visible only in this file, so other files can link only to the types listed
// here; a new type needs a line of its own.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    // The start is the fixed `from`, so a tween from 5 to 10 passes 7.5 to `onValue` at half eased
    // progress.
    return MakeValue<float>([from] { return from; }, std::move(onValue), to, duration);
}

// A tween without a value: its duration is the wait and onComplete is the call, so killing it
// without completing drops the call. Even 0 seconds waits for the next frame's step.
Tween Tweens::DelayedCall(float seconds, std::function<void()> fn) {
    auto c = TweenManager::Get().Create(false);
    c->duration = std::max(0.f, seconds);
    c->onComplete = std::move(fn);
    return Tween(c);
}

// A sequence without items has length 0 and completes on its first step, in the next frame, so it
// has to be filled or paused before then.
Sequence Tweens::NewSequence() {
    return Sequence(TweenManager::Get().Create(true));
}

Tween Tweens::Move(RectTransform* t, Vector3 end, float duration) {
    Require(t, "transform");
    return MakeValue<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end,
                              duration, t);
}

Tween Tweens::MoveX(RectTransform* t, float end, float duration) {
    Require(t, "transform");
    return MakeValue<float>([t] { return t->position().x; },
                            [t](float x) {
                                // The other components are read again on each write, so a MoveY
                                // running at the same time keeps its effect.
                                Vector3 p = t->position();
                                t->SetPosition({x, p.y, p.z});
                            },
                            end, duration, t);
}

Tween Tweens::MoveY(RectTransform* t, float end, float duration) {
    Require(t, "transform");
    return MakeValue<float>([t] { return t->position().y; },
                            [t](float y) {
                                Vector3 p = t->position();
                                t->SetPosition({p.x, y, p.z});
                            },
                            end, duration, t);
}

Tween Tweens::LocalMove(RectTransform* t, Vector3 end, float duration) {
    Require(t, "transform");
    return MakeValue<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                              end, duration, t);
}

Tween Tweens::LocalMoveX(RectTransform* t, float end, float duration) {
    Require(t, "transform");
    return MakeValue<float>([t] { return t->localPosition().x; },
                            [t](float x) {
                                Vector3 p = t->localPosition();
                                t->SetLocalPosition({x, p.y, p.z});
                            },
                            end, duration, t);
}

Tween Tweens::LocalMoveY(RectTransform* t, float end, float duration) {
    Require(t, "transform");
    return MakeValue<float>([t] { return t->localPosition().y; },
                            [t](float y) {
                                Vector3 p = t->localPosition();
                                t->SetLocalPosition({p.x, y, p.z});
                            },
                            end, duration, t);
}

Tween Tweens::AnchorPos(RectTransform* t, Vector2 end, float duration) {
    Require(t, "transform");
    return MakeValue<Vector2>([t] { return t->anchoredPosition; },
                              [t](Vector2 v) { t->anchoredPosition = v; }, end, duration, t);
}

Tween Tweens::AnchorPosX(RectTransform* t, float end, float duration) {
    Require(t, "transform");
    // Touches x alone, so it can run beside AnchorPosY.
    return MakeValue<float>([t] { return t->anchoredPosition.x; },
                            [t](float x) { t->anchoredPosition.x = x; }, end, duration, t);
}

Tween Tweens::AnchorPosY(RectTransform* t, float end, float duration) {
    Require(t, "transform");
    return MakeValue<float>([t] { return t->anchoredPosition.y; },
                            [t](float y) { t->anchoredPosition.y = y; }, end, duration, t);
}

Tween Tweens::Scale(RectTransform* t, Vector3 end, float duration) {
    Require(t, "transform");
    return MakeValue<Vector3>([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, end,
                              duration, t);
}

Tween Tweens::Scale(RectTransform* t, float end, float duration) {
    return Scale(t, Vector3{end, end, end}, duration);
}

Tween Tweens::Rotate(RectTransform* t, float endZ, float duration) {
    Require(t, "transform");
    // Goes straight between the two numbers without taking the shorter way round: from 350 to 10
    // it passes 180.
    return MakeValue<float>([t] { return t->localRotationZ; }, [t](float z) { t->localRotationZ = z; }, endZ,
                            duration, t);
}

Tween Tweens::SizeDelta(RectTransform* t, Vector2 end, float duration) {
    Require(t, "transform");
    return MakeValue<Vector2>([t] { return t->sizeDelta; }, [t](Vector2 v) { t->sizeDelta = v; }, end,
                              duration, t);
}

Tween Tweens::Fade(Graphic* g, float endAlpha, float duration) {
    Require(g, "graphic");
    return MakeValue<float>([g] { return g->color.a; },
                            [g](float a) {
                                // Changes only alpha in the graphic's current color, so r, g and b
                                // set by others in the meantime stay.
                                Color c = g->color;
                                c.a = a;
                                g->SetColor(c);
                            },
                            endAlpha, duration, g);
}

Tween Tweens::Fade(CanvasGroup* g, float endAlpha, float duration) {
    Require(g, "canvas group");
    return MakeValue<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, duration, g);
}

Tween Tweens::Tint(Graphic* g, Color end, float duration) {
    Require(g, "graphic");
    // Alpha is animated too; with a Fade on the same graphic both write it, and of two top-level
    // tweens the one made later has the last word each frame.
    return MakeValue<Color>([g] { return g->color; }, [g](Color c) { g->SetColor(c); }, end, duration, g);
}

namespace {

// The punch's offset at progress p: `waves` half-swings dying away linearly; swings back past the
// start are cut to `elasticity` of their size (0: out and back only).
float PunchAt(float p, float waves, float elasticity) {
    // With 2 waves and elasticity 0.5, p = 0.25 gives 1 * 0.75 = 0.75, and p = 0.75 gives -1 *
    // 0.25, cut to -0.125. At p = 0 and p = 1 the result is 0, so the value starts and ends on its
    // base.
    float k = std::sin(p * kPi * waves) * (1 - p);
    return k < 0 ? k * elasticity : k;
}

} // namespace

Tween Tweens::PunchScale(RectTransform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Require(t, "transform");
    // The scale it swings about is taken at the first step, when the tween starts.
    auto base = std::make_shared<std::optional<Vector3>>();
    float waves = static_cast<float>(std::max(vibrato, 1));
    // The animated value is the progress itself, hence the linear ease; the dying away is already
    // in PunchAt. `base` is shared because copies of the std::function must agree on one base.
    return MakeValue<float>([] { return 0.f; },
                            [t, base, punch, waves, elasticity](float p) {
                                // Filled once and kept, so a restart swings about the same scale.
                                if (!*base) *base = t->localScale;
                                t->localScale = **base + punch * PunchAt(p, waves, elasticity);
                            },
                            1.f, duration, t)
        .SetEase(Ease::Linear);
}

Tween Tweens::PunchPosition(RectTransform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Require(t, "transform");
    auto base = std::make_shared<std::optional<Vector3>>();
    float waves = static_cast<float>(std::max(vibrato, 1));
    return MakeValue<float>([] { return 0.f; },
                            [t, base, punch, waves, elasticity](float p) {
                                // Read before this punch writes for the first time, so the base
                                // holds none of its own offset.
                                if (!*base) *base = t->localPosition();
                                t->SetLocalPosition(**base + punch * PunchAt(p, waves, elasticity));
                            },
                            1.f, duration, t)
        .SetEase(Ease::Linear);
}

int Tweens::Kill(const Object* target, bool complete) {
    // With `complete`, matches jump to their end and run their completion callbacks first;
    // otherwise they stop at their current value.
    return TweenManager::Get().Kill(target, complete);
}

int Tweens::Kill(const TweenId& id, bool complete) {
    return TweenManager::Get().Kill(id, complete);
}

int Tweens::Complete(const Object* target) {
    return TweenManager::Get().Complete(target);
}

int Tweens::Complete(const TweenId& id) {
    return TweenManager::Get().Complete(id);
}

int Tweens::KillAll(bool complete) {
    return TweenManager::Get().KillAll(complete);
}

bool Tweens::IsTweening(const Object* target, bool alsoPlaying) {
    // Does not see tweens nested in a sequence, even if they move `target`.
    return TweenManager::Get().IsTweening(target, alsoPlaying);
}

int Tweens::PlayingCount() {
    // Counts tweens still waiting out their delay; leaves out paused, finished and nested ones.
    return TweenManager::Get().PlayingCount();
}

} // namespace engine
