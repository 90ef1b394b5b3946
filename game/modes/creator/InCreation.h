#pragma once
// The level creator window: an empty text builds a new level of five idioms, the text of a stored
// level previews the player's own uploaded one. Closed through the head bar's home button.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <string>
#include <string_view>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace game {

class CreateController;

class InCreation : public Window<std::string> {
public:
    static constexpr std::string_view UIPATH = "Challenge/InCreate";

    engine::Handle<engine::CanvasGroup> cg;
    engine::Handle<CreateController> controller;

    static engine::Task<engine::GameObject*> Show(std::string args);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    bool IsShowGrayBG() const override { return false; }
    void End();

protected:
    engine::Task<void> OnShow(std::string args) override;

private:
    engine::Subscription endAction_;
};

} // namespace game
