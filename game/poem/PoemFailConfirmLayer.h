#pragma once
// The time-out dialog's poem: every line with its own characters (what was placed is not
// shown), the dialog grown to fit it.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

class PoemSentenceData;

class PoemFailConfirmLayer : public engine::Component {
public:
    engine::Handle<engine::RectTransform> groupAll, groupContent;
    engine::Handle<engine::Text> labelContent;

    void Fields(engine::FieldVisitor& v) override;
    void updateContent(const std::vector<std::shared_ptr<PoemSentenceData>>& lines);
    static std::string PoemText(const std::vector<std::shared_ptr<PoemSentenceData>>& lines);
};

} // namespace game
