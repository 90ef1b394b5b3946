/*
 * Cuts an atlas into sprites by the rects of a JSON sheet and serves them by number. The list is
 * built at the first read and then kept; SetEmojis replaces it and marks it built, so a later read
 * does not go to the sheet. An entry's place in the sheet is its id, so a bad entry becomes a null
 * sprite.
 */
#include "game/ui/text/Emojis.h"

#include "engine/JsonText.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <optional>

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

// Null means either an id outside the list or an entry that Build rejected.
engine::SpritePtr Emojis::At(int64_t id) {
    const auto& list = emojis();
    if (id < 0 || id >= static_cast<int64_t>(list.size())) return nullptr;
    return list[static_cast<size_t>(id)];
}

void Emojis::Build() {
    // Set ahead of the early returns, so a missing or malformed sheet yields an empty list once,
    // not a new attempt at each read.
    built_ = true;
    emojis_.clear();
    if (!atlas || !sheet) return;
    std::string error;
    auto j = engine::TryParseJsonText<nlohmann::json>(sheet->text, &error);
    if (!j || !j->is_object() || !j->contains("sprites") || !j->at("sprites").is_array()) {
        engine::LogError("emoji sheet " + sheet->path + " is not a sprite list" + (j ? "" : ": " + error));
        return;
    }
    static const nlohmann::json none;
    for (const auto& entry : j->at("sprites")) {
        const auto found = entry.find("rect"); // the end for anything but an object
        // A missing rect becomes a null value, which fails the array test below and ends in the
        // same error branch.
        const auto& r = found != entry.cend() ? *found : none;
        std::optional<float> v[4];
        if (r.is_array() && r.size() == 4)
            for (size_t i = 0; i < 4; ++i)
                v[i] = engine::JsonNumber<float>(r[i]);
        if (!v[0] || !v[1] || !v[2] || !v[3]) {
            engine::LogError("emoji sheet " + sheet->path + ": an entry without a rect");
            emojis_.push_back(nullptr); // the later ids keep their numbers
            continue;
        }
        engine::Rect rect{*v[0], *v[1], *v[2], *v[3]};
        // A rect may touch the edge: x = 448 with width 64 fits an atlas 512 wide.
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
        if (auto name = entry.find("name"); name != entry.cend() && name->is_string())
            sprite->name = name->get<std::string>();
        emojis_.push_back(std::move(sprite));
    }
}

} // namespace game
