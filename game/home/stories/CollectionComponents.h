#pragma once
// The component types of the idiom stories' window files.

namespace game {

void RegisterCollectionComponents();

} // namespace game
