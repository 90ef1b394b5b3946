#pragma once
// The scratch card of a won story chip: the chip is recorded as the card shows, its character
// picture lies under a cover of 25 × 25 cells that the finger rubs away, and once more than 500
// cells are gone the card opens — once — with its finish effect and a confirm button that flies
// the chip to the home screen's collection button and lights the story-chip red dot.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventHandlers.h"
#include "game/ui/window/Window.h"

#include "engine/Subscription.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Image;
class SkeletonAnimation;
} // namespace engine

namespace game {

class ChipReceiveLayer : public Window<std::optional<int>>,
                         public engine::IPointerDownHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    static constexpr std::string_view UIPATH = "Rewards/ChipReceiveLayer";
    // Opened without an argument it takes the reward chip; an int shows that chip only.
    static constexpr int MaskX = 25;
    static constexpr int MaskY = 25;
    // More than this many cells cleared opens the card.
    static constexpr int OpenAbove = 500;
    static constexpr float RubRadius = 45;
    static constexpr float GuideEverySeconds = 5;

    static std::string BigWordPath(int chipIdx);

    engine::Handle<engine::RectTransform> Title;
    engine::Handle<engine::RectTransform> Content;
    engine::Handle<engine::Button> ConformBtn;
    engine::Handle<engine::SkeletonAnimation> FinishAnim;
    engine::Handle<engine::SkeletonAnimation> GuideAnim;
    // Grows and turns with the finish animation.
    engine::Handle<engine::RectTransform> FinishBurst;
    engine::Handle<engine::Image> WordImg;
    engine::Handle<engine::Image> GrayUpImg;
    engine::Handle<engine::GameObject> MaskTemplate;

    void Fields(engine::FieldVisitor& v) override;
    engine::Task<void> OnShow(std::optional<int> chip) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnClickGetReward();

    int ShowIndex() const { return showIndex_; }
    bool isShowGray() const { return isShowGray_; }
    bool isOpened() const { return opened_; }
    int ClearedCount() const { return cleared_; }
    const std::vector<engine::Handle<engine::GameObject>>& Masks() const { return masks_; }
    const std::vector<engine::Vector2>& ScreenPos() const { return screenPos_; }
    // The rub step at a screen point (pixels, y downward), as a drag step hands it over.
    void Rub(engine::Vector2 screenPx);
    // A finger comes down (a press or a drag start): the hint hides and rubbing starts there.
    void TouchBegin(engine::Vector2 screenPx);

private:
    engine::Task<void> BuildCells();
    engine::Task<void> GuideLoop();
    void ClearAround(engine::Vector2 screenPx);
    void OpenCard();
    void Close();

    int showIndex_ = 0;
    engine::SpritePtr aim_;
    std::vector<engine::Handle<engine::GameObject>> masks_;
    std::vector<engine::Vector2> screenPos_;
    bool isTouch_ = false;
    bool isShowGray_ = false;
    bool opened_ = false;
    int cleared_ = 0;
    engine::Vector2 oldPos_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
