#pragma once
// The handbook's detail popup of one retainer: portrait, name, count, short text and story.
// One at a time.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class WifeCell;

class WifeDisplayLayer : public Window<engine::Handle<WifeCell>> {
public:
    static constexpr std::string_view UIPATH = "WifeLayer/WifeDisplayLayer";

    engine::Handle<engine::Text> Name;
    engine::Handle<engine::Text> Count;
    engine::Handle<engine::Image> Icon;
    engine::Handle<engine::Text> SmallText;
    engine::Handle<engine::Text> StoryText;
    engine::Handle<engine::GameObject> StoryTitle;
    engine::Handle<engine::Button> CloseBtn;

    // A detail popup is open (or opening).
    static bool IsShow();
    static void SetIsShow(bool on);
    // Opens the popup on the cell unless one is open.
    static engine::Task<void> Show(WifeCell* cell);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShow(engine::Handle<WifeCell> cell) override;
    void UpdateInfo(WifeCell* cell);
    void OnClose();

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
