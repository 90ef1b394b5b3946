#include "game/puzzle/HomeEntry.h"

#include "game/ui/window/UiHooks.h"

namespace game {

engine::Task<void> HomeEntry::Show(bool needFade, std::optional<int> wifeIndex) {
    auto shown = UiHooks::Instance().showHome(needFade, wifeIndex);
    co_await shown;
}

} // namespace game
