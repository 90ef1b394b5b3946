#pragma once
// The notice board popup's argument and the jumps a tap on its picture may lead to.

#include "engine/render/Texture.h"

namespace game {

// The values the online configuration's `action` takes; any other behaves as Default.
enum class NotifyJumpType { Default = 0, Shop = 1, VIP = 2, Judge = 3, Poem = 4, Update = 5 };

struct NotifyPanelData {
    int bid = 0;
    int action = 0;
    engine::TexturePtr texture;
};

} // namespace game
