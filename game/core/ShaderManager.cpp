/*
 * Walks the target's whole subtree and replaces each graphic's material, then marks it dirty. An
 * effect without a shader is refused before the walk begins, so such a call never leaves the
 * subtree half changed.
 */
#include "game/core/ShaderManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace game {

void ShaderManager::SetEffect(engine::Graphic* target, ShaderType type) {
    if (!target) return;
    if (type != ShaderType::None && type != ShaderType::Gray) {
        engine::LogError("ShaderManager.SetEffect: effect " + std::to_string(static_cast<int>(type)) +
                         " has no shader; " + target->gameObject()->name() + " is left as it is");
        return;
    }
    auto graphics = target->gameObject()->GetComponentsInChildren<engine::Graphic>(true);
    for (engine::Graphic* g : graphics) {
        if (type == ShaderType::None) {
            // The material a graphic had before Gray is not remembered, so None ends at null and
            // not at that earlier material.
            g->material = nullptr;
        } else {
            // A copy keeps what the graphic's own material carries (the emoji texture of a label).
            auto gray = g->material ? g->material->Clone() : std::make_shared<engine::Material>();
            gray->grayscale = true;
            gray->name = std::string(GrayShader);
            gray->path.clear();
            g->material = std::move(gray);
        }
        g->SetMaterialDirty();
    }
}

} // namespace game
