#pragma once
// The tweens of one component, killed, paused, resumed or tested together. Each held tween
// carries the holder as its id; a tween whose id is no longer the holder (it ended, or another
// holder took it) is dropped the next time the list is cleaned.

#include "engine/tween/Tween.h"

#include <functional>
#include <optional>
#include <vector>

namespace game {

class TweenHolder {
public:
    TweenHolder() = default;
    // The held tweens know the holder by its address.
    TweenHolder(const TweenHolder&) = delete;
    TweenHolder& operator=(const TweenHolder&) = delete;

    // Absent until the first AddTween.
    std::optional<std::vector<engine::Tween>> tweens;

    void AddTween(engine::Tween t);
    void Kill();
    void Pause();
    void Play();
    // True with no list or an empty one; otherwise whether every live held tween is complete.
    bool IsComplete();

private:
    bool IsDirty(const engine::Tween& t) const;
    void DropDirty();
    void ForEach(const std::function<void(engine::Tween&)>& action);
};

} // namespace game
