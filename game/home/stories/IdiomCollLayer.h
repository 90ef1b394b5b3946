#pragma once
// The story collection: one cell per story of the story table, rebuilt each time it opens, and
// scrolled so that the story of the first new chip sits at the top. Closing it clears the
// story-chip red dot and the chip store's new set.

#include "engine/Handle.h"
#include "game/ui/window/Window.h"

#include "engine/Subscription.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class ScrollRect;
} // namespace engine

namespace game {

class IdiomStoryCell;

class IdiomCollLayer : public Window<> {
public:
    static constexpr std::string_view UIPATH = "IdiomCollLayer/IdiomCollLayer";

    engine::Handle<engine::ScrollRect> ThisScrollRect;
    engine::Handle<engine::RectTransform> ItemFahter;
    engine::Handle<engine::GameObject> Template;
    engine::Handle<engine::Button> CloseBtn;
    std::vector<engine::Handle<IdiomStoryCell>> IdiomStoryCells;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;
    engine::Task<void> OnShow() override;
    void UpdateInfo();
    void OnClickClose();

private:
    // Each cell's drawing part: only the cells near the view draw, so a long list costs what a
    // screenful does.
    std::vector<engine::Handle<engine::GameObject>> bodies_;
    engine::Task<void> MoveToAimOne(engine::Handle<IdiomStoryCell> cell);
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
