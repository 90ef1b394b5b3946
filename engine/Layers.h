#pragma once
// The named render layers: the one table behind the layer numbers of window files and of code.
// Window files may name a layer or give its number; "UI" is where every window lies.

#include <optional>
#include <string_view>

namespace engine {

struct NamedLayer {
    std::string_view name;
    int layer;
};

inline constexpr NamedLayer kLayers[] = {
    {"Default", 0},
    {"UI", 5},
    {"3DUI", 6},
    {"Particle", 7}, // where the UI particle effects draw
};

namespace layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
} // namespace layers

constexpr std::optional<int> LayerByName(std::string_view name) {
    for (const auto& entry : kLayers)
        if (entry.name == name) return entry.layer;
    return std::nullopt;
}

// Empty for a layer without a name.
constexpr std::string_view LayerName(int layer) {
    for (const auto& entry : kLayers)
        if (entry.layer == layer) return entry.name;
    return {};
}

static_assert(LayerByName("UI") == layers::UI && LayerByName("Default") == layers::Default);

} // namespace engine
