#pragma once
// Making and controlling tweens. Shortcuts animate a component's field and bind the tween to
// that component, so it ends silently when the component is destroyed and can be killed by it:
//     Tweens::Fade(group, 1.f, 0.5f);
//     Tweens::Kill(rect);                    // every tween that animates rect
// A shortcut on no component throws MissingObjectError.

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

#include <concepts>
#include <functional>
#include <type_traits>

namespace engine {

class CanvasGroup;
class Graphic;
class Object;
class RectTransform;

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

class Tweens {
public:
    // Any value through a getter and a setter; the start value is read when the tween starts.
    template <Tweenable T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    // A value from `from` to `to` handed to `onValue` at every step; animates nothing by itself.
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);
    // Runs `fn` after `seconds` (scaled time, unless SetUpdate(true)); `fn` is its OnComplete.
    static Tween DelayedCall(float seconds, std::function<void()> fn);
    static Sequence NewSequence();

    // World position.
    static Tween Move(RectTransform* t, Vector3 end, float duration);
    static Tween MoveX(RectTransform* t, float end, float duration);
    static Tween MoveY(RectTransform* t, float end, float duration);
    static Tween LocalMove(RectTransform* t, Vector3 end, float duration);
    static Tween LocalMoveX(RectTransform* t, float end, float duration);
    static Tween LocalMoveY(RectTransform* t, float end, float duration);
    static Tween AnchorPos(RectTransform* t, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* t, float end, float duration);
    static Tween AnchorPosY(RectTransform* t, float end, float duration);
    static Tween Scale(RectTransform* t, Vector3 end, float duration);
    static Tween Scale(RectTransform* t, float end, float duration);
    // The rotation about z, in degrees; goes the long way round when told to (no wrapping).
    static Tween Rotate(RectTransform* t, float endZ, float duration);
    static Tween SizeDelta(RectTransform* t, Vector2 end, float duration);
    static Tween Fade(Graphic* g, float endAlpha, float duration);
    static Tween Fade(CanvasGroup* g, float endAlpha, float duration);
    static Tween Tint(Graphic* g, Color end, float duration);
    // Swings the scale out by `punch` and back, `vibrato` times, ending on the scale it started from;
    // swings past the start are `elasticity` (0 to 1) of their size.
    static Tween PunchScale(RectTransform* t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    // The same for the local position.
    static Tween PunchPosition(RectTransform* t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);

    // These act on top-level tweens (not those inside sequences); they answer how many they touched.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const TweenId& id, bool complete = false);
    static int Kill(int id, bool complete = false) { return Kill(TweenId(id), complete); }
    template <class T>
    static int Kill(const Handle<T>& target, bool complete = false) {
        return Kill(static_cast<const Object*>(target.Get()), complete);
    }
    static int Complete(const Object* target);
    static int Complete(const TweenId& id);
    static int Complete(int id) { return Complete(TweenId(id)); }
    static int KillAll(bool complete = false);
    // Is a live tween animating this object (and, when asked, playing)?
    static bool IsTweening(const Object* target, bool alsoPlaying = false);
    template <class T>
    static bool IsTweening(const Handle<T>& target, bool alsoPlaying = false) {
        return IsTweening(static_cast<const Object*>(target.Get()), alsoPlaying);
    }
    static int PlayingCount();
};

} // namespace engine
