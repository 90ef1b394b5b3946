#pragma once
// The puzzle's help pages, paged left and right on a strip of 520 units per page; each page
// plays its own animation ("page_1", "page_2", …) once the strip has arrived.

#include "game/ui/window/Window.h"

#include "engine/Subscription.h"

#include "engine/Handle.h"
#include "engine/RectTransform.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class ScrollRect;
class SkeletonAnimation;
} // namespace engine

namespace game {

class TutorialPanel : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Common/TutorialPanel";
    static constexpr float kPageWidth = 520;
    static constexpr float kPageSeconds = 0.5f;

    engine::Handle<engine::RectTransform> content;
    engine::Handle<engine::Button> leftBtn;
    engine::Handle<engine::Button> rightBtn;
    engine::Handle<engine::ScrollRect> scrollerGroup;
    engine::Handle<engine::Image> pointer;
    std::vector<engine::Handle<engine::SkeletonAnimation>> anis;
    std::vector<engine::Handle<engine::Image>> dots;
    int currPage = -1;
    engine::Handle<engine::CanvasGroup> cg;
    engine::Handle<engine::Button> closeBtn;

    // Opens the window; done when it is open.
    static engine::Task<void> Show();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShow() override;
    void SetPage(int page);
    void OnLeftBtnTap() { SetPage(currPage - 1); }
    void OnRightBtnTap() { SetPage(currPage + 1); }
    void OnClose();

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
