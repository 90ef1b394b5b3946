#pragma once
// The gift-pack shop: the two-item and one-item packs of the online configuration, rebuilt on
// every change of the player record. A player with unlimited energy is offered no one-item packs
// and sees the energy of two-item packs as hints. A successful purchase closes it.

#include "game/ui/window/Window.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class RectTransform;
} // namespace engine

namespace game {

class ShopPanel : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Shop/ShopPanel";
    static constexpr engine::Vector2 kBodyBoth{568, 800};
    static constexpr engine::Vector2 kBodyCombosOnly{568, 583};

    engine::Handle<engine::RectTransform> groupAll;
    engine::Handle<engine::GameObject> groupDouble;
    engine::Handle<engine::GameObject> groupSingle;
    engine::Handle<engine::Button> btnRecoverBought;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnService;

    // Whether the shop has been opened in this run.
    static bool isShowed();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // Rebuilds the cards; a rebuild that a newer one overtook while loading is dropped.
    engine::Task<void> RefreshUI();
    void OnPurchaseResult(const std::string& goodsId, bool success);
    void OnCloseClick();
    void OnBtnRecoverBoughtClick();
    void OnBtnServiceClick();

protected:
    engine::Task<void> OnShow() override;

private:
    void Hide();
    std::vector<engine::Subscription> subscriptions_;
    int rebuild_ = 0;
    bool hiding_ = false;
};

} // namespace game
