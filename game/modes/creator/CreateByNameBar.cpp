#include "game/modes/creator/CreateByNameBar.h"

#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "game/core/StringEx.h"
#include "game/data/net/RemoteImageUI.h"

namespace game {

void CreateByNameBar::Fields(engine::FieldVisitor& v) {
    v.Field("headImg", headImg);
    v.Field("nameLabel", nameLabel);
}

std::string CreateByNameBar::ShortName(const std::string& name) {
    // Whole characters are dropped, never a byte of one.
    std::u32string chars = engine::DecodeUtf8(name);
    bool cut = false;
    while (!chars.empty() && StringEx::LenfthOfChar(engine::EncodeUtf8(chars)) > kNameWidth) {
        chars.pop_back();
        cut = true;
    }
    return cut ? engine::EncodeUtf8(chars) + "..." : name;
}

void CreateByNameBar::SetData(const std::string& name, const std::string& avatar) {
    if (nameLabel) nameLabel->SetText(ShortName(name));
    if (headImg) headImg->SetUrl(avatar);
}

} // namespace game
