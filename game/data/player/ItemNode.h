#pragma once
// Reward items (energy, hints, retainers) and one request to the reward popup.

#include "engine/GameObject.h"
#include "engine/Handle.h"

#include <string>

namespace game {

enum class ItemType { Energy = 1, Tip = 2, Wife = 11 };

struct ItemConst {
    // The display name of a kind; empty for a retainer (its name comes from its record).
    static std::string ItemName(ItemType type) {
        switch (type) {
        case ItemType::Tip:
            return "提示";
        case ItemType::Energy:
            return "体力";
        case ItemType::Wife:
            break;
        }
        return "";
    }
};

struct ItemNode {
    ItemType type = ItemType::Energy;
    int count = 0; // for a retainer, its id
    std::string name;

    static ItemNode ParseOneItem(ItemType type, int count) {
        return {type, count, ItemConst::ItemName(type)};
    }
    // Above 99999 an amount stands for "unlimited".
    bool isInfinite() const { return count > 99999; }
};

struct ItemReceiveData {
    ItemNode node;
    bool needFly = false;
    engine::Handle<engine::GameObject> transformTo;
    bool showDouble = false;
    std::string videoType;
};

} // namespace game
