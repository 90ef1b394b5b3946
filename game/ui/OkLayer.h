#pragma once
// The fixed dialogs opened by path with an OkPara: their texts and captions are in their window
// files; OK runs the caller's action and (unless told otherwise) closes, cancel runs its action and
// always closes. Both close at once, without an exit animation.

#include "game/ui/IWindow.h"

#include "engine/Handle.h"
#include "engine/Event.h"

#include <functional>

namespace engine {
class Button;
}

namespace game {

class OkLayer : public WindowBaseWithGrayBg {
public:
    static constexpr float kPopSeconds = 0.25f;

    struct OkPara {
        OkPara() = default;
        OkPara(std::function<void()> ok, std::function<void()> cancel, bool hide)
            : okAction(std::move(ok)), cancelAction(std::move(cancel)), hideOnOk(hide) {}
        std::function<void()> okAction;
        std::function<void()> cancelAction;
        bool hideOnOk = true;
    };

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
    engine::Task<void> OnShowAsync(std::any args) override;
};

using OkPara = OkLayer::OkPara;

} // namespace game
