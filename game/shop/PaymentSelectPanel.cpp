#include "game/shop/PaymentSelectPanel.h"

#include "game/shop/PaymentSelectItem.h"
#include "game/ui/window/CloseWindow.h"
#include "game/ui/window/PopIn.h"
#include "game/ui/window/UIManager.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"

namespace game {

namespace {

struct ChoiceState {
    CommonConfirmState confirmState = CommonConfirmState::wait;
    PaymentType DefaultPaymentType = PaymentType::Alipay;
    bool pending = false;
};

ChoiceState& State() {
    return engine::Runtime::Current().Singleton<ChoiceState>();
}

} // namespace

bool PaymentSelectPanel::pending() {
    return State().pending;
}

PaymentType PaymentSelectPanel::GetDefaultType() {
    auto type = PaymentTypeFromName(engine::PlayerPrefs::GetString(kDefaultKey, "Alipay"));
    return type.value_or(PaymentType::Alipay);
}

void PaymentSelectPanel::SetDefaultType(PaymentType type) {
    if (PaymentTypeName(type).empty()) return;
    engine::PlayerPrefs::SetString(kDefaultKey, std::string(PaymentTypeName(type)));
    engine::PlayerPrefs::Save();
}

engine::Task<std::optional<PaymentType>> PaymentSelectPanel::Show() {
    auto& s = State();
    if (s.pending) {
        engine::LogWarning("a payment choice is already open; this one yields none");
        co_return std::nullopt;
    }
    s.pending = true;
    s.confirmState = CommonConfirmState::wait;
    auto open = UIManager::Show<PaymentSelectPanel>(GetDefaultType());
    open.Forget();
    // A window that never opened, or went without an answer, counts as closed.
    auto answered = engine::WaitUntil(
        [&open] {
            auto& st = State();
            if (st.confirmState != CommonConfirmState::wait) return true;
            if (open.IsFaulted() || (open.IsCompleted() && !open.Result())) st.confirmState = CommonConfirmState::cancel;
            return st.confirmState != CommonConfirmState::wait;
        },
        kPollMs);
    co_await answered;
    s.pending = false;
    if (s.confirmState != CommonConfirmState::confirm) co_return std::nullopt;
    SetDefaultType(s.DefaultPaymentType);
    co_return s.DefaultPaymentType;
}

void PaymentSelectPanel::Fields(engine::FieldVisitor& v) {
    v.Field("listItems", listItems);
    v.Field("btnSure", btnSure);
    v.Field("btnClose", btnClose);
    v.Field("groupAll", groupAll);
}

void PaymentSelectPanel::Awake() {
    for (auto& item : listItems) {
        if (!item || !item->button) continue;
        PaymentSelectItem* raw = item.Get();
        clicks_.push_back(item->button->onClick.Subscribe(this, [this, raw] { OnItemSelected(raw); }));
    }
    if (btnSure) clicks_.push_back(btnSure->onClick.Subscribe(this, [this] { OnSureClick(); }));
    if (btnClose) clicks_.push_back(btnClose->onClick.Subscribe(this, [this] { OnCloseClick(); }));
}

void PaymentSelectPanel::OnDestroy() {
    // Gone without a button (a scene change, say): the waiting choice ends as closed.
    if (!answered_ && State().confirmState == CommonConfirmState::wait) State().confirmState = CommonConfirmState::cancel;
}

engine::Task<void> PaymentSelectPanel::OnShow(PaymentType type) {
    if (groupAll) PopIn(groupAll->transform(), {0, 0, 1}, 0.25f).Forget();
    Switch(type);
    co_return;
}

void PaymentSelectPanel::Switch(PaymentType type) {
    if (type == selectedType) return;
    selectedType = type;
    for (auto& item : listItems)
        if (item) item->SetSelected(item->type == type);
}

void PaymentSelectPanel::OnItemSelected(PaymentSelectItem* item) {
    if (item) Switch(item->type);
}

void PaymentSelectPanel::OnSureClick() {
    if (answered_) return;
    // Nothing chosen is nothing to pay with.
    if (PaymentTypeName(selectedType).empty()) return;
    answered_ = true;
    State().confirmState = CommonConfirmState::confirm;
    State().DefaultPaymentType = selectedType;
    Hide();
}

void PaymentSelectPanel::OnCloseClick() {
    if (answered_) return;
    answered_ = true;
    State().confirmState = CommonConfirmState::cancel;
    Hide();
}

void PaymentSelectPanel::Hide() {
    CloseAfterExit(engine::Handle<engine::GameObject>(gameObject()), {}).Forget();
}

} // namespace game
