#pragma once
// The first-play guides' triggers. Armed once from the player's state when the game is entered;
// each trigger waits on its game event until its condition holds, then lets go of the event and
// opens its guide above the screen that raised it. A guide still armed when the game ends is
// armed again at the next start by the same rules.

#include "game/core/GuideMonitor.h"

#include "engine/Subscription.h"

#include <string_view>

namespace game {

class FinishLayer;
class GameEvents;
class Home;
class InGame;
class TileActor;

class PlayGuideMonitor final : public GuideMonitor {
public:
    enum class Guide { Play, FinishToHome, PlayError, RoleUp, PlayIdle, IdiomDetail };

    explicit PlayGuideMonitor(GameEvents& events) : ge(&events) {}

    // Whether the guide's trigger still waits on its event.
    bool Armed(Guide guide) const;

protected:
    void Arm() override;

private:
    void Play(InGame* window);
    void FinishToHome(FinishLayer* window);
    void PlayError(TileActor* tile);
    void RoleUp(Home* screen);
    void PlayIdle(InGame* window);
    void IdiomDetail(FinishLayer* window);

    GameEvents* ge;
    engine::Subscription play_, finishToHome_, playError_, roleUp_, playIdle_, idiomDetail_;
};

} // namespace game
