#pragma once
// A prompt the player sees once: a close button and an accept button, both closing it, a quick
// pop-in, and a mark in the preference store that it was shown. A prompt names its mark and its
// accept button's field, and says what accepting does.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <vector>

namespace engine {
class Button;
}

namespace game {

class OneTimePrompt : public Window<> {
public:
    engine::Handle<engine::Button> closeButton;

    void Awake() override;
    engine::Task<void> OnShow() override;
    void OnClickClose();
    // The accept button's work, then closing.
    void OnClickAccept();

protected:
    // The mark of the prompt under `shownKey`.
    static bool WasShown(const char* shownKey);
    static void MarkShown(const char* shownKey);

    // The accept button, a field of the prompt's own name.
    virtual engine::Button* AcceptButton() const = 0;
    // Before the pop-in.
    virtual void OnShowing() {}
    // The accept button's work; the prompt closes after it.
    virtual void OnAccept() {}

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
