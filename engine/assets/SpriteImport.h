#pragma once
// Import settings of a sprite: the 9-slice border and pixels per unit. In the project tree they sit
// in a JSON sidecar next to the picture, "<source file>.meta" ("panel.svg.meta", "icon.png.meta");
// in a bundle they sit in its table.

#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct SpriteImport {
    std::array<float, 4> border{0, 0, 0, 0}; // left, bottom, right, top, in pixels
    float pixelsPerUnit = 100;

    bool operator==(const SpriteImport&) const = default;

    // {"border":[l,b,r,t],"pixelsPerUnit":100}; missing members keep their defaults. None (with
    // `error` set) for anything else.
    static std::optional<SpriteImport> FromJson(const nlohmann::ordered_json& j, std::string& error);
    nlohmann::ordered_json ToJson() const;

    // The sidecar of `source`, none when there is none; a damaged one is logged and ignored
    // (and `damaged` set, when given).
    static std::optional<SpriteImport> ReadSidecar(const std::filesystem::path& source,
                                                   bool* damaged = nullptr);

    // Sets the sprite's border and scale; a border wider or taller than the picture is logged and
    // dropped (`where` names the picture in that message).
    void ApplyTo(Sprite& sprite, std::string_view where) const;
};

} // namespace engine
