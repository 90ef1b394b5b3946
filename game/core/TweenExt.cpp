#include "game/core/TweenExt.h"

#include "engine/tween/Tweens.h"

namespace game {

engine::Task<void> TweenExt::WaitForCompletionAsync(engine::Tween tween) {
    // Kept alive past its end, so that completion can be seen here; the wait kills it.
    tween.SetAutoKill(false);
    while (tween.IsActive() && !tween.IsComplete())
        co_await engine::Delay(13);
    tween.Kill();
}

engine::Tween TweenExt::DODummy(engine::Object* target, float dur) {
    return engine::Tweens::To<int>([] { return 0; }, [](int) {}, 0, dur).SetTarget(target);
}

engine::Task<void> TweenExt::WaitForCompletionSafeKill(engine::Tween tween) {
    tween.SetAutoKill(false);
    co_await tween.WaitForCompletion();
    tween.Kill();
}

} // namespace game
