#include "game/puzzle/ChallengeEnd.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace game {

namespace {

engine::Task<void> NoChallengeMode() {
    engine::LogWarning("ChallengeEnd.finish: a seam, not connected yet");
    co_return;
}

} // namespace

ChallengeEnd::ChallengeEnd() : finish("ChallengeEnd.finish", NoChallengeMode) {}

ChallengeEnd& ChallengeEnd::Instance() {
    return engine::Runtime::Current().Singleton<ChallengeEnd>();
}

} // namespace game
