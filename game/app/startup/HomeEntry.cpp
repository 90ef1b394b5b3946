#include "game/app/startup/HomeEntry.h"

#include "game/puzzle/Home.h"

namespace game {

engine::Task<void> EnterHomeScreen() {
    auto show = Home::Show(true, false);
    co_await show;
}

} // namespace game
