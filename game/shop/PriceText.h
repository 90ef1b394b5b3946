#pragma once
// How the shop writes its prices: membership cards in the short number form (30 is "¥ 30", 6.8 is
// "¥ 6.8"), gift packs always with two decimals ("¥ 12.00").

#include <string>

namespace game {

std::string ShortPrice(float yuan);
std::string TwoDecimalPrice(float yuan);

} // namespace game
