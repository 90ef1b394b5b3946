#pragma once
// Switches UI graphics, with everything below them, between their own look and a gray one.

#include <string_view>

namespace engine {
class Graphic;
} // namespace engine

namespace game {

enum class ShaderType { None = 0, Gray = 1, Blur = 2 };

class ShaderManager {
public:
    static constexpr std::string_view GrayShader = "Game/UI/Gray";

    // For the target and every graphic below it, inactive ones included: None puts back the
    // default material, Gray gives each graphic a gray material of its own. There is no blur
    // effect: Blur logs an error and changes nothing. No target does nothing.
    static void SetEffect(engine::Graphic* target, ShaderType type);
};

} // namespace game
