#pragma once
// The poem board inside the festival window: the rows of the level's lines and the answer tiles,
// bound afresh to each level's model (the items redraw themselves from the poem events).

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class PoemAnswerItem;
class PoemSentenceItem;

class PoemLayer : public engine::Component {
public:
    static constexpr const char* kSentencePath = "Assets/Res/UI/Festival/PoemSentenceItem.prefab";
    static constexpr const char* kAnswerPath = "Assets/Res/UI/Festival/PoemAnswerItem.prefab";
    static constexpr const char* kTimePath = "groupUI/groupTime";
    static constexpr const char* kAniPath = "aniController";

    engine::Handle<engine::GameObject> groupQuestion, groupAnswers;

    void Fields(engine::FieldVisitor& v) override;
    // Shows the level now in the model.
    engine::Task<void> StartSetUp();

    const std::vector<engine::Handle<PoemSentenceItem>>& listSentence() const { return listSentence_; }
    const std::vector<engine::Handle<PoemAnswerItem>>& listAnswers() const { return listAnswers_; }

private:
    engine::Task<void> SetupSentence();
    engine::Task<void> SetupAnswer();

    std::vector<engine::Handle<PoemSentenceItem>> listSentence_;
    std::vector<engine::Handle<PoemAnswerItem>> listAnswers_;
};

} // namespace game
