#pragma once
// A level author's name and avatar in a small space: the name cut to a display width of 8 (a Chinese
// character counts 2) with "..." when anything was cut.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class RemoteImageUI;

class CreateByNameBar : public engine::Component {
public:
    static constexpr int kNameWidth = 8;

    engine::Handle<RemoteImageUI> headImg;
    engine::Handle<engine::Text> nameLabel;

    void Fields(engine::FieldVisitor& v) override;
    void SetData(const std::string& name, const std::string& avatar);
    // The name as the bar shows it.
    static std::string ShortName(const std::string& name);
};

} // namespace game
