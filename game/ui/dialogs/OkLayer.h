#pragma once
// The fixed dialogs opened with an OkPara (declared in their folders' Windows.h: RestartBox,
// NeedSyncLayer, CloseConfirmLayer): their texts and captions are in their window
// files; OK runs the caller's action and (unless told otherwise) closes, cancel runs its action and
// always closes. Both close at once, without an exit animation.

#include "game/ui/window/Window.h"

#include "engine/Subscription.h"

#include "engine/Handle.h"
#include "engine/Event.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
}

namespace game {

struct OkPara {
    OkPara() = default;
    OkPara(std::function<void()> ok, std::function<void()> cancel, bool hide)
        : okAction(std::move(ok)), cancelAction(std::move(cancel)), hideOnOk(hide) {}
    std::function<void()> okAction;
    std::function<void()> cancelAction;
    bool hideOnOk = true;
};

class OkLayer : public Window<OkPara> {
public:
    static constexpr float kPopSeconds = 0.25f;

    std::function<void()> onOk;
    std::function<void()> onCancel;
    bool hideOnOk = true;
    // Listeners set up by the window's owner; nothing here raises it.
    engine::Event<> Event;
    // The window's buttons, bound to OnClickOK and OnClickCancel when it wakes (a cancel button is
    // optional).
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Button> cancelButton;

    void OnClickOK();
    void OnClickCancel();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShow(OkPara para) override;

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
