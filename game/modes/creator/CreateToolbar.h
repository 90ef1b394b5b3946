#pragma once
// The level creator's controls: the step dots, the tip, undo and finish (with the signed-upload
// toggle for a WeChat-bound player) while building, and the answer board's button in a preview.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
} // namespace engine

namespace game {

class EventBus;
class PageProgress;

class CreateToolbar : public engine::Component {
public:
    static constexpr const char* TipStart = "从下方选择一个成语开始";
    static constexpr const char* TipGoOn = "继续选择成语";
    static constexpr const char* TipDone = "已完成";
    // Pushed down into the board's middle, where the preview's empty rows are.
    static constexpr const char* TipNoAnswer = "\n\n\n暂无人答题";
    static constexpr const char* NoNetworkToast = "无法连接，请检查网络";
    static constexpr int ToastMs = 2000;

    engine::Handle<EventBus> eventBus;
    engine::Handle<PageProgress> progress;
    engine::Handle<engine::Button> undoBtn, finishBtn, rankBtn;
    engine::Handle<engine::Text> tipLabel;
    engine::Handle<engine::GameObject> previewNode; // holds the answer board's button
    engine::Handle<engine::GameObject> createNode;
    engine::Handle<engine::Toggle> sign;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void ShowCreate();
    void ShowPreview();
    void OnStepChange(int n);
    void OnClickUndo();
    void OnClickFinish();
    void OnClickRank();
    // The upload is signed only when the toggle is shown, enabled and on.
    bool SignChosen() const;

private:
    static void SetShown(engine::GameObject* go, bool shown);
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
