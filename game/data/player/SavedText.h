#pragma once
// Saved JSON texts in the preference store. A text that cannot be read is never dropped: it is
// copied aside under "<key>.damaged" (or "<key>.damaged.N" when that is taken by another text),
// the store is flushed, and the caller goes on with defaults.

#include "game/core/JsonRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace game::SavedText {

// Flushes the preference store. When the disk refuses (a data folder that cannot be written),
// the failure is logged and the player is told once per run through the toast.
bool Flush();

// The text of that toast.
inline constexpr const char* SaveFailedToast = "无法保存进度：存档目录不可写入";

// The key the text went to.
std::string SetAsideDamaged(const std::string& key, const std::string& text, std::string_view reason);

// The parsed text under `key` (or `fallback` when absent); a text that does not parse is set
// aside and yields none.
std::optional<Json> Read(const std::string& key, const std::string& fallback);

} // namespace game::SavedText
