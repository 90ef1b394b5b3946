#pragma once
// The game's standard button: a click sound on press, at most one button click per frame across the
// whole UI, and no further click on this button for enableDealy seconds nor on any such button for
// 0.2 s.

#include "engine/Handle.h"
#include "engine/ui/Button.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class OnlyOneClickButton : public engine::Button {
public:
    static constexpr float kGlobalDelay = 0.2f;

    engine::Handle<engine::Text> lable; // for the editor; no behaviour reads it
    std::string sound = "common";       // empty: silent
    float enableDealy = 0.5f;
    bool canClick = false; // the current press passed the global guard
    bool enable = true;

    // Whether any OnlyOneClickButton accepts a click.
    static bool enable_globle();

    void Fields(engine::FieldVisitor& v) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnApplicationPause(bool paused) override;

private:
    static void SetGlobal(bool on);
};

} // namespace game
