#pragma once
// The retainer handbook: every retainer of the game by page, owned ones first in full colour
// with their count, the others as silhouettes with a hint; opened on a retainer it scrolls there.

#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "engine/render/Texture.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace game {

class WifeCell;
class WifeTitle;

class WifeLayer : public Window<std::optional<int>> {
public:
    static constexpr std::string_view UIPATH = "WifeLayer/WifeLayer";
    // The retainer to scroll to, or none.

    engine::Handle<engine::ScrollRect> ThisScrollRect;
    engine::Handle<engine::Button> BackBtn;
    engine::Handle<engine::RectTransform> ItemFather;
    engine::Handle<WifeCell> WifeCellTemplate;
    engine::Handle<WifeTitle> Title;
    engine::Handle<engine::GameObject> LockTitle;
    int m_selectWife = -1;
    engine::Handle<engine::GameObject> lockTitle;

    // A page's retainers in display order with their owned counts: owned ones first.
    static std::vector<std::pair<int, int>> PageOrder(const std::vector<int>& page, const std::vector<int>& owned);
    // The single-colour material that turns a portrait into a silhouette.
    static engine::MaterialPtr OneColorMaterial();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    engine::Task<void> OnShow(std::optional<int> wifeId) override;
    void initWifeScroller();
    engine::Task<void> MoveToAimOne(engine::Handle<WifeCell> cell);
    void OnClose();

    const std::vector<engine::Handle<WifeCell>>& cells() const { return cells_; }

private:
    std::vector<engine::Handle<WifeCell>> cells_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
