#pragma once
// One row of a title ladder: three looks (passed, current, still ahead), each with its name and
// tip label; one look shows at a time.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class NamePanelItem : public engine::Component {
public:
    enum State { Passed = 0, Current = 1, Ahead = 2 };

    std::vector<engine::Handle<engine::Text>> nameLabels;
    std::vector<engine::Handle<engine::Text>> tipLabels;
    std::vector<engine::Handle<engine::GameObject>> stateGroup;

    void Fields(engine::FieldVisitor& v) override;
    void SetContent(const std::string& name, const std::string& tip, int state);
};

} // namespace game
