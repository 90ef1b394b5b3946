#pragma once
// One answer tile under the board: a tap puts its character on the cursor's cell and shrinks it
// away; taken back, it grows into the pool again.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

class PoemAnswerData;

class PoemAnswerItem : public engine::Component {
public:
    engine::Handle<engine::GameObject> groupContent;
    engine::Handle<engine::Text> labelAnswer;
    engine::Handle<engine::Button> button;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void SetAnswerData(std::shared_ptr<PoemAnswerData> answer);
    const std::shared_ptr<PoemAnswerData>& answerData() const { return answerData_; }
    void RefreshState();
    void OnAnswerItemClick();

private:
    std::shared_ptr<PoemAnswerData> answerData_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
