#pragma once
// A data asset that holds one sprite, made with the art rather than by code.

#include "engine/Asset.h"
#include "engine/render/Texture.h"

namespace game {

class SpriteHolder final : public engine::Asset {
public:
    engine::SpritePtr sprite;
};

} // namespace game
