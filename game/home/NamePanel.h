#pragma once
// The ladder of every rank title ("Home/HeroPanel") or house name ("Home/HousePanel"): one row a
// title, the first at the bottom, each from the second on with the level to complete to reach
// it; scrolled so the player's title is in view, the rows near it popping in one after another.

#include "game/ui/window/Window.h"
#include "game/ui/window/WindowFile.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace game {

class NamePanelItem;

enum class NamePanelType { HeroUpgradeType = 0, HouseUpgradeType = 1 };

class NamePanel : public Window<> {
public:
    static constexpr float RowHeight = 86.8f;

    engine::Handle<NamePanelItem> prefab; // the row template
    engine::Handle<engine::RectTransform> content;
    NamePanelType type = NamePanelType::HeroUpgradeType;
    engine::Handle<engine::ScrollRect> scrollView;
    engine::Handle<engine::Button> closeBtn;
    float timeIntervelPerItem = 0.03f;
    float timeDelayItemsBegin = 0.1f;

    // The tip of title i (from 0) given the key levels.
    static std::string TipOf(int i, const std::vector<int>& keys);
    // The pop-in delay of row i with the player on title `cur`; negative: no pop-in.
    static float PopDelayOf(int i, int cur);
    // The content's y that brings title `cur` of `count` into view.
    static float ScrollYOf(int count, int cur);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    engine::Task<void> OnShow() override;
    void Populate();

private:
    engine::Subscription close_;
};

struct HeroPanel : WindowFile<void> {
    static constexpr std::string_view UIPATH = "Home/HeroPanel";
};
struct HousePanel : WindowFile<void> {
    static constexpr std::string_view UIPATH = "Home/HousePanel";
};

} // namespace game
