#pragma once
// The choice of how to pay before every purchase. The way confirmed last is kept on the device
// and chosen first next time. Only one choice is open at a time: a second ask while one waits
// yields none at once, so one confirmation can never start two purchases.

#include "game/shop/PaymentType.h"
#include "game/ui/dialogs/CommonConfirm.h"
#include "game/ui/window/Window.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Button;
}

namespace game {

class PaymentSelectItem;

class PaymentSelectPanel : public Window<PaymentType> {
public:
    static constexpr std::string_view UIPATH = "Pay/PaymentSelectPanel";
    static constexpr const char* kDefaultKey = "default_payment";
    static constexpr int kPollMs = 16;

    std::vector<engine::Handle<PaymentSelectItem>> listItems;
    engine::Handle<engine::Button> btnSure;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::GameObject> groupAll;
    PaymentType selectedType = PaymentType::Default;

    // The confirmed way to pay, none when the player closed the choice (or another choice is open).
    static engine::Task<std::optional<PaymentType>> Show();
    // What the device keeps; Alipay when nothing (or nothing sound) is kept.
    static PaymentType GetDefaultType();
    static void SetDefaultType(PaymentType type);
    // Whether a choice is waiting for the player.
    static bool pending();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void Switch(PaymentType type);
    void OnItemSelected(PaymentSelectItem* item);
    void OnSureClick();
    void OnCloseClick();

protected:
    engine::Task<void> OnShow(PaymentType type) override;

private:
    void Hide();
    std::vector<engine::Subscription> clicks_;
    bool answered_ = false;
};

} // namespace game
