#pragma once
// The story text of a claimed story: its banner, its four characters and the story itself. Closing
// it empties the chip store's new set; the collection behind stays open.

#include "engine/Handle.h"
#include "game/ui/window/Window.h"

#include "engine/Subscription.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

class AutoFillMask;
class IdiomStoryCell;

class IdiomStoryLayer : public Window<engine::Handle<IdiomStoryCell>> {
public:
    static constexpr std::string_view UIPATH = "IdiomCollLayer/IdiomStoryLayer";

    std::vector<engine::Handle<engine::Image>> words;
    engine::Handle<engine::Text> Story;
    engine::Handle<engine::Text> Title;
    engine::Handle<AutoFillMask> StoryBG;
    engine::Handle<engine::Button> CloseBtn;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShow(engine::Handle<IdiomStoryCell> cell) override;
    void OnClickClose();

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
