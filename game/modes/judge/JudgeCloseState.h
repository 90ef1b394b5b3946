#pragma once
// The closed panel: why there is no case to judge now.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class JudgeCloseState : public engine::Component {
public:
    engine::Handle<engine::Text> TipText;

    void Fields(engine::FieldVisitor& v) override;
    void UpdateInfo(const std::string& tip);
    std::string tip() const;
};

} // namespace game
