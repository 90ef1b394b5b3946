#pragma once
// The membership cards, by their place in the membership window and in the online list of cards.

namespace game {

enum class VIPType { Life = 0, Month = 1, Cnt = 2, Default = 3 };

} // namespace game
