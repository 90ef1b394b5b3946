#include "game/shop/PriceText.h"

#include <cstdio>

namespace game {

std::string ShortPrice(float yuan) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "¥ %.7g", static_cast<double>(yuan));
    return buf;
}

std::string TwoDecimalPrice(float yuan) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "¥ %.2f", static_cast<double>(yuan));
    return buf;
}

} // namespace game
