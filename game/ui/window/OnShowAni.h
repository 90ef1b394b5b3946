#pragma once
// A window's standard entrance and exit: its listed parts pop in one after another with a slight
// overshoot, and shrink away one after another when it closes. The lists are set in the window file.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Task.h"

#include <vector>

namespace game {

class OnShowAni : public engine::Component {
public:
    static constexpr double kOpenStepMs = 80;
    static constexpr float kOpenDuration = 0.375f;
    static constexpr double kCloseStepMs = 150;
    static constexpr float kCloseDuration = 0.25f;

    std::vector<engine::Handle<engine::GameObject>> listOpenAniContent;
    std::vector<engine::Handle<engine::GameObject>> listCloseAniContent;

    void Fields(engine::FieldVisitor& v) override;

    // Hides the entrance parts (scale 0); complete when it returns.
    engine::Task<void> OnInit();
    // Completes after the wait that follows the last part; that part's tween is still running then.
    // A missing entry fails the task there; the earlier parts keep their tweens.
    engine::Task<void> PlayOnShowAnimation();
    // Completes 150 ms after the last part started shrinking.
    engine::Task<void> PlayOnCloseAnimation();

private:
    static engine::Task<void> Open(std::vector<engine::Handle<engine::GameObject>> parts);
    static engine::Task<void> Close(std::vector<engine::Handle<engine::GameObject>> parts);
};

} // namespace game
