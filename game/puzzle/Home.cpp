#include "game/puzzle/Home.h"

#include "game/puzzle/InGame.h"

#include "engine/Log.h"
#include "game/core/GameUtil.h"

namespace game {

engine::Task<void> Home::Show(bool, bool) {
    engine::LogInfo("home screen not built yet: the board opens again at the player's level");
    GameUtil::RunInMainThread([] { InGame::Show().Forget(); });
    co_return;
}

} // namespace game
