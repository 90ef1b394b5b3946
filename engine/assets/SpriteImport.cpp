/*
 * Reads, writes and applies a sprite's import settings. ReadSidecar finds and parses the file
 * beside a picture and hands the JSON to FromJson, which returns either a fully checked value or
 * an error text. ApplyTo later copies the settings to a sprite, and only there is the border
 * compared with the picture's size.
 */
#include "engine/assets/SpriteImport.h"

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/assets/JsonFields.h"

#include <cfloat>

namespace engine {

std::optional<SpriteImport> SpriteImport::FromJson(const nlohmann::ordered_json& j, std::string& error) {
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SpriteImport s;
    // Members with other names are passed over without an error.
    for (auto& [key, value] : j.items()) {
        if (key == "border") {
            if (!value.is_array() || value.size() != 4) {
                error = "\"border\" is not [left, bottom, right, top]";
                return std::nullopt;
            }
            for (size_t i = 0; i < 4; ++i) {
                // Checked as double before narrowing: 1e39 is a valid double but beyond float's
                // range. The negated form also refuses NaN, for which both comparisons are false.
                if (!value[i].is_number() ||
                    !(value[i].get<double>() >= 0 && value[i].get<double>() <= FLT_MAX)) {
                    error = "\"border\" holds a value that is not a number of 0 or more";
                    return std::nullopt;
                }
                s.border[i] = value[i].get<float>();
            }
        } else if (key == "pixelsPerUnit") {
            if (!value.is_number() || !(value.get<double>() > 0 && value.get<double>() <= FLT_MAX)) {
                error = "\"pixelsPerUnit\" is not a number above 0";
                return std::nullopt;
            }
            s.pixelsPerUnit = value.get<float>();
        }
    }
    return s;
}

nlohmann::ordered_json SpriteImport::ToJson() const {
    nlohmann::ordered_json j;
    j["border"] = {TidyFloat(border[0]), TidyFloat(border[1]), TidyFloat(border[2]), TidyFloat(border[3])};
    j["pixelsPerUnit"] = TidyFloat(pixelsPerUnit);
    return j;
}

std::optional<SpriteImport> SpriteImport::ReadSidecar(const std::filesystem::path& source, bool* damaged) {
    std::filesystem::path meta = source;
    meta += ".meta";
    std::error_code ec;
    // With `ec` this does not throw; a path that cannot be examined counts as having no sidecar.
    if (!std::filesystem::is_regular_file(meta, ec)) return std::nullopt;
    auto text = ReadFile(meta);
    if (!text) {
        LogError("sprite settings: cannot read " + meta.string());
        if (damaged) *damaged = true;
        return std::nullopt;
    }
    std::string error = "malformed JSON";
    auto j = TryParseJsonText<nlohmann::ordered_json>(*text, &error);
    auto s = j ? FromJson(*j, error) : std::nullopt;
    if (!s) {
        LogError("sprite settings " + meta.string() + ": " + error + " (ignored)");
        // `damaged` is only ever set to true, so the caller must start it at false.
        if (damaged) *damaged = true;
    }
    return s;
}

void SpriteImport::ApplyTo(Sprite& sprite, std::string_view where) const {
    // Set before the border check, so the scale holds even when the border is dropped. Left 30
    // plus right 40 on a picture 64 wide is refused, and the sprite keeps the border it had; a sum
    // of exactly 64 fits.
    sprite.pixelsPerUnit = pixelsPerUnit;
    if (border[0] + border[2] > sprite.rect.width || border[1] + border[3] > sprite.rect.height) {
        LogError("sprite " + std::string(where) + ": the border does not fit the picture (ignored)");
        return;
    }
    sprite.borderLeft = border[0];
    sprite.borderBottom = border[1];
    sprite.borderRight = border[2];
    sprite.borderTop = border[3];
}

} // namespace engine
