#pragma once
// The windows of the home screen (Assets/Res/UI/Home) opened by code (see game/ui/WindowFile.h).
// The windows of modes built later are declared here until their modes bring their classes; their
// files are not made yet, so an opening fails with the missing file logged, and they are not listed.

#include "game/home/Home.h"
#include "game/home/NamePanel.h"
#include "game/ui/window/WindowFile.h"

#include <string_view>

namespace game {

struct ChallengeWindowFile : WindowFile<> {
    static constexpr std::string_view UIPATH = "Challenge/ChallengeLayer";
};
struct ShopWindowFile : WindowFile<> {
    static constexpr std::string_view UIPATH = "Shop/ShopPanel";
};

using HomeWindows = WindowList<Home, HeroPanel, HousePanel>;

} // namespace game
