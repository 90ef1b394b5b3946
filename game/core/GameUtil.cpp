#include "game/core/GameUtil.h"

#include "game/core/Updater.h"

namespace game {

using engine::Routine;
using engine::Task;

namespace {

engine::Component* Proxy() {
    return Updater::Instance().proxy.Get();
}

Routine Delayed(engine::Component* target, float delay, GameUtil::Action action, bool realTime) {
    if (delay <= 0) {
        if (action) action();
        return {};
    }
    if (!target) return {};
    return target->StartRoutine([delay, realTime, action = std::move(action)]() -> Task<void> {
        if (realTime)
            co_await engine::Delay(delay * 1000.0);
        else
            co_await engine::WaitSeconds(delay);
        if (action) action();
    });
}

Routine Frames(engine::Component* target, int frames, GameUtil::Action action) {
    if (frames <= 0) {
        if (action) action();
        return {};
    }
    if (!target) return {};
    return target->StartRoutine([frames, action = std::move(action)]() -> Task<void> {
        for (int i = 0; i < frames; ++i)
            co_await engine::NextFrame();
        if (action) action();
    });
}

} // namespace

Routine GameUtil::RunAsync(std::function<Task<void>()> routine) {
    return Proxy()->StartRoutine(std::move(routine));
}

Routine GameUtil::RunDelay(float delay, Action action) {
    return Delayed(Proxy(), delay, std::move(action), false);
}
Routine GameUtil::RunDelay(engine::Component* target, float delay, Action action) {
    return Delayed(target, delay, std::move(action), false);
}
void GameUtil::RunDelayEx(float delay, Action action, std::vector<Routine>& list) {
    list.push_back(RunDelay(delay, std::move(action)));
}
void GameUtil::RunDelayEx(engine::Component* target, float delay, Action action, std::vector<Routine>& list) {
    list.push_back(RunDelay(target, delay, std::move(action)));
}
Routine GameUtil::RunDelayIgnoreTimeScale(float delay, Action action) {
    return Delayed(Proxy(), delay, std::move(action), true);
}
Routine GameUtil::RunDelayIgnoreTimeScale(engine::Component* target, float delay, Action action) {
    return Delayed(target, delay, std::move(action), true);
}
Routine GameUtil::RunNextFrame(int frames, Action action) {
    return Frames(Proxy(), frames, std::move(action));
}
Routine GameUtil::RunNextFrame(engine::Component* target, int frames, Action action) {
    return Frames(target, frames, std::move(action));
}
void GameUtil::CancelRunDelay(const Routine& run) {
    engine::Component::StopRoutine(run);
}
void GameUtil::RunInMainThread(Action action) {
    Updater::Instance().actions.Enqueue(std::move(action));
}

} // namespace game
