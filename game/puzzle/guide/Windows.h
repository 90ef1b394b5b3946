#pragma once
// The guide windows of Assets/Res/UI/Guide.

#include "game/puzzle/guide/GuideFinishToHome.h"
#include "game/puzzle/guide/GuideIdiomDetail.h"
#include "game/puzzle/guide/GuidePlay.h"
#include "game/puzzle/guide/GuidePlayError.h"
#include "game/puzzle/guide/GuidePlayIdle.h"
#include "game/puzzle/guide/GuideRoleUp.h"
#include "game/ui/window/WindowFile.h"

namespace game {

using GuideWindows =
    WindowList<GuidePlay, GuidePlayError, GuidePlayIdle, GuideFinishToHome, GuideIdiomDetail, GuideRoleUp>;

} // namespace game
