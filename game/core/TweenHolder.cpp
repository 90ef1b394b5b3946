#include "game/core/TweenHolder.h"

#include <algorithm>

namespace game {

bool TweenHolder::IsDirty(const engine::Tween& t) const {
    // An ended tween's handle answers no id, so it is dirty as well.
    return t.id() != engine::TweenId::Of(this);
}

void TweenHolder::DropDirty() {
    std::erase_if(*tweens, [this](const engine::Tween& t) { return IsDirty(t); });
}

void TweenHolder::AddTween(engine::Tween t) {
    t.SetId(engine::TweenId::Of(this));
    if (!tweens)
        tweens.emplace();
    else
        DropDirty();
    tweens->push_back(t);
}

void TweenHolder::ForEach(const std::function<void(engine::Tween&)>& action) {
    if (!tweens || tweens->empty()) return;
    DropDirty();
    // A copy: an action's callbacks may add to this holder.
    auto held = *tweens;
    for (auto& t : held)
        action(t);
}

void TweenHolder::Kill() {
    ForEach([](engine::Tween& t) { t.Kill(); });
    if (tweens) tweens->clear();
}

void TweenHolder::Pause() {
    ForEach([](engine::Tween& t) { t.Pause(); });
}

void TweenHolder::Play() {
    ForEach([](engine::Tween& t) { t.Play(); });
}

bool TweenHolder::IsComplete() {
    if (!tweens || tweens->empty()) return true;
    DropDirty();
    return std::all_of(tweens->begin(), tweens->end(), [](const engine::Tween& t) { return t.IsComplete(); });
}

} // namespace game
