/*
 * Builds a modal question from one window: the Show methods check for a registered box, arm the
 * click guard, let Create open and fill the window, then attach the callbacks. Awake ties the
 * buttons to handlers that run the matching callback and then destroy the box. The returned
 * pointer lets the caller set onUpdate or register the box. Boxes that were never registered do
 * not block one another.
 */
#include "game/ui/dialogs/MessageBox.h"

#include "game/ui/window/TopUIOrder.h"
#include "game/ui/window/UIManager.h"

#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {
// Filled only by SetOnlyMsgBox. As a handle it empties when the box is destroyed, so closing needs
// no reset.
struct MessageBoxSlot {
    engine::Handle<engine::GameObject> onlyMsgBox;
};
MessageBoxSlot& Slot() {
    return engine::Runtime::Current().Singleton<MessageBoxSlot>();
}


// The bottom and top offsets of a rectangle from its anchors.
float OffsetMinY(const engine::RectTransform& r) {
    // With y at 10, a height of 100 and a pivot of 0.5, the bottom is 10 - 50 = -40 and the top is
    // 10 + 50 = 60.
    return r.anchoredPosition.y - r.sizeDelta.y * r.pivot.y;
}
float OffsetMaxY(const engine::RectTransform& r) {
    return r.anchoredPosition.y + r.sizeDelta.y * (1 - r.pivot.y);
}
} // namespace

engine::GameObject* MessageBox::onlyMsgBox() {
    return Slot().onlyMsgBox.Get();
}

void MessageBox::Fields(engine::FieldVisitor& v) {
    v.Field("b_ok", b_ok);
    v.Field("t_ok", t_ok);
    v.Field("b_y", b_y);
    v.Field("t_y", t_y);
    v.Field("b_n", b_n);
    v.Field("t_n", t_n);
    v.Field("title", title);
    v.Field("msg", msg);
    v.Field("window", window);
}

MessageBox* MessageBox::ShowOK(const std::string& title, const std::string& msg, std::function<void()> okOnly,
                               std::optional<std::string> okText) {
    // Tested before the click guard is armed, so a refused request has no side effect; callers
    // must expect null.
    if (onlyMsgBox()) return nullptr;
    // Arms the guard for this frame: a button pressed in the same frame does not click through.
    UIManager::PreventMultiButtonClick(1);
    MessageBox* box = Create(title, msg, Mode::OK);
    box->onOk = std::move(okOnly);
    if (okText && box->t_ok) box->t_ok->SetText(*okText);
    return box;
}

MessageBox* MessageBox::ShowYesNo(const std::string& title, const std::string& msg,
                                  std::function<void()> onYes, std::function<void()> onNo,
                                  std::optional<std::string> yesText, std::optional<std::string> noText) {
    if (onlyMsgBox()) return nullptr;
    UIManager::PreventMultiButtonClick(1);
    MessageBox* box = Create(title, msg, Mode::YesNo);
    box->onYes = std::move(onYes);
    box->onNo = std::move(onNo);
    if (yesText && box->t_y) box->t_y->SetText(*yesText);
    if (noText && box->t_n) box->t_n->SetText(*noText);
    return box;
}

// Does not look at the registered box itself; that check belongs to ShowOK and ShowYesNo.
MessageBox* MessageBox::Create(const std::string& title, const std::string& msg, Mode mode) {
    engine::GameObject* go = UIManager::ShowSync<MessageBox>();
    auto* box = go->GetComponent<MessageBox>();
    if (!box) {
        // The window is already open at this point, so it is removed before the error leaves.
        engine::Destroy(go);
        throw std::runtime_error("the message box window carries no MessageBox");
    }
    box->SetData(title, msg, mode);
    if (box->window) {
        // Starts at half size and springs to full size in a tenth of a second, slightly
        // overshooting.
        box->window->localScale = {0.5f, 0.5f, 0.5f};
        engine::Tweens::Scale(box->window.Get(), engine::Vector3{1, 1, 1}, 0.1f)
            .SetEase(engine::Ease::OutBack);
    }
    return box;
}

void MessageBox::SetData(const std::string& titleText, const std::string& msgText, Mode mode) {
    if (title) title->SetText(titleText);
    if (msg) msg->SetText(msgText);
    bool ok = mode == Mode::OK;
    if (b_ok) b_ok->SetActive(ok);
    if (b_y) b_y->SetActive(!ok);
    if (b_n) b_n->SetActive(!ok);
    if (window && msg) {
        const engine::RectTransform& m = *msg->transform();
        // Bottom minus top offset is the room kept around a vertically stretched text. With
        // offsets of 100 and -60 that is 160; a text 50 high counts as 70, so the window becomes
        // 230 high.
        float h = std::max(msg->preferredHeight(), 70.f) + OffsetMinY(m) - OffsetMaxY(m);
        window->sizeDelta.y = h;
    }
}

void MessageBox::OnOKClick() {
    // The callback runs while this box still exists. If the box is registered, a ShowOK or
    // ShowYesNo call made from the callback returns null.
    if (onOk) onOk();
    Close();
}
void MessageBox::OnYesClick() {
    if (onYes) onYes();
    Close();
}
void MessageBox::OnNoClick() {
    if (onNo) onNo();
    Close();
}

void MessageBox::Close() {
    engine::Destroy(gameObject());
}

void MessageBox::SetOnlyMsgBox() {
    // A later registration replaces an earlier one, and only the latest box then holds others
    // back.
    Slot().onlyMsgBox = gameObject();
}

void MessageBox::Awake() {
    TopUIOrder::Add(gameObject());
    auto Bind = [this](const engine::Handle<engine::GameObject>& button, std::function<void()> fn) {
        // A button missing from the window file, or one without a Button component, is skipped and
        // its handler never runs from a click.
        if (!button) return;
        if (auto* b = button->GetComponent<engine::Button>())
            subscriptions_.push_back(b->onClick.Subscribe(this, std::move(fn)));
    };
    Bind(b_ok, [this] { OnOKClick(); });
    Bind(b_y, [this] { OnYesClick(); });
    Bind(b_n, [this] { OnNoClick(); });
}

void MessageBox::Update() {
    // Runs each frame when set, for instance to let the caller refresh the text while the box is
    // up.
    if (onUpdate) onUpdate();
}

void MessageBox::OnDestroy() {
    // Placed here, not in Close, so the draw order entry also goes when something else destroys
    // the box.
    TopUIOrder::Remove(gameObject());
}

} // namespace game
