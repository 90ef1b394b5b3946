/*
 * Cuts an atlas texture into sprites by the rects of a JSON sheet and serves them by index. The
 * list is built on the first request and then kept. A list given to SetEmojis takes its place and
 * counts as built, so At serves either kind.
 */
#include "game/ui/Emojis.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace game {

void Emojis::Fields(engine::FieldVisitor& v) {
    v.Field("atlas", atlas);
    v.Field("sheet", sheet);
}

const std::vector<engine::SpritePtr>& Emojis::emojis() {
    if (!built_) Build();
    return emojis_;
}

void Emojis::SetEmojis(std::vector<engine::SpritePtr> sprites) {
    emojis_ = std::move(sprites);
    built_ = true;
}

engine::SpritePtr Emojis::At(int64_t id) {
    const auto& list = emojis();
    // The id is checked while still signed, so a negative one gives null instead of a huge index
    // after the cast.
    if (id < 0 || id >= static_cast<int64_t>(list.size())) return nullptr;
    return list[static_cast<size_t>(id)];
}

void Emojis::Build() {
    // Set before the work, so a missing atlas or bad sheet leaves an empty list and is not tried
    // again on every lookup.
    built_ = true;
    emojis_.clear();
    if (!atlas || !sheet) return;
    // With exceptions off, malformed text yields a discarded value, which fails the object test
    // below.
    auto j = nlohmann::json::parse(sheet->text, nullptr, false);
    if (!j.is_object() || !j["sprites"].is_array()) {
        engine::LogError("emoji sheet " + sheet->path + " is not a sprite list");
        return;
    }
    for (const auto& entry : j["sprites"]) {
        const auto& r = entry.is_object() ? entry["rect"] : nlohmann::json();
        if (!r.is_array() || r.size() != 4 || !r[0].is_number() || !r[1].is_number() || !r[2].is_number() ||
            !r[3].is_number()) {
            engine::LogError("emoji sheet " + sheet->path + ": an entry without a rect");
            emojis_.push_back(nullptr); // the later ids keep their numbers
            continue;
        }
        engine::Rect rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        // A rect may touch the border: in an atlas 256 wide, x 192 with width 64 passes.
        if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
            rect.x + rect.width > static_cast<float>(atlas->width()) ||
            rect.y + rect.height > static_cast<float>(atlas->height())) {
            engine::LogError("emoji sheet " + sheet->path + ": a rect outside the atlas");
            emojis_.push_back(nullptr);
            continue;
        }
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = atlas;
        sprite->rect = rect;
        if (entry.contains("name") && entry["name"].is_string())
            sprite->name = entry["name"].get<std::string>();
        emojis_.push_back(std::move(sprite));
    }
}

} // namespace game
