#pragma once
// A page header of the retainer handbook; it also holds and numbers its page's cells.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

class WifeCell;

class WifeTitle : public engine::Component {
public:
    engine::Handle<engine::Text> Name;
    engine::Handle<engine::RectTransform> ItemFather;
    int StartChildIndex = 0;

    void Fields(engine::FieldVisitor& v) override;
    void UpdateInfo(const std::string& name);
    // Puts the cell under this page's layout; the first cell is number 1.
    void AddChild(WifeCell* cell);
};

} // namespace game
