#include "game/modes/rank/RankHooks.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace game {

RankHooks::RankHooks()
    : challengeTaskId("challengeTaskId", [] {
          engine::LogWarning("challengeTaskId: a seam, not connected yet");
          return 0;
      }) {}

RankHooks& RankHooks::Instance() {
    return engine::Runtime::Current().Singleton<RankHooks>();
}

} // namespace game
