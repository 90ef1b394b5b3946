#pragma once
// The desktop's purchase: a sandbox confirmation drawn over the game window. Nothing is paid;
// the player's answer only decides which result the host reports.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace host {

class SandboxPurchaseDialog : public engine::Component {
public:
    static constexpr std::string_view kPrefabPath = "Assets/Res/UI/Host/SandboxPurchase.prefab";
    using Done = std::function<void(bool confirmed)>;

    engine::Handle<engine::Text> goodsLabel;
    engine::Handle<engine::Text> paymentLabel;
    engine::Handle<engine::Button> confirmButton;
    engine::Handle<engine::Button> cancelButton;

    // Opens the dialog as a scene root over everything; none (logged) when its window file does
    // not load.
    static SandboxPurchaseDialog* Open(const std::string& goodsId, const std::string& paymentName, Done done);

    // Forgets the caller (its host is going away); the window stays until closed.
    void Detach() { done_ = nullptr; }
    void OnConfirm() { Finish(true); }
    void OnCancel() { Finish(false); }

    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

private:
    void Finish(bool confirmed);
    Done done_;
    engine::Subscription confirmClicked_, cancelClicked_;
};

} // namespace host
