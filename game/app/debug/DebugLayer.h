#pragma once
// The developer panel of developer builds: a tab that opens the tool list, and one button for
// each tool (DebugActions). Release builds carry neither this code nor its window file.
// With the tools closed only the tab stays, floating over whatever window opens later, so a
// puzzle or a judge run can be played and then finished from the tab.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class DebugLayer : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Debug/DebugLayer";

    engine::Handle<engine::GameObject> groupContent;
    engine::Handle<engine::Button> btnDebug, btnClose, btnClearUserData, btnRwardAds, btnInterAds, btnUpdate,
        btnFinishCurRound, btnFinishJudge, btnChangeTime;

    static engine::Task<engine::GameObject*> Show();

    // The tools dim the screen themselves; closed, nothing but the tab may cover the game.
    bool IsShowGrayBG() const override { return false; }
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    engine::Task<void> OnShow() override;

private:
    std::vector<engine::Subscription> clicks_;
};

} // namespace game
