/*
 * Shows one current toast and pushes out its predecessor. Show fills in text, size, position and
 * time, then records the box in a slot shared through the runtime; Start later builds the slide
 * in, wait and slide out from those values. PopOutNow cuts that sequence short with a slide of its
 * own. Both paths end by destroying the object, and OnDestroy tidies the draw order and the slot.
 */
#include "game/ui/dialogs/InfoBox.h"

#include "game/ui/screen/LogicScreen.h"
#include "game/ui/window/TopUIOrder.h"
#include "game/ui/window/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {
// A handle, so a destroyed toast reads as none instead of leaving a dangling pointer.
struct InfoBoxSlot {
    engine::Handle<InfoBox> last;
};
InfoBoxSlot& Slot() {
    return engine::Runtime::Current().Singleton<InfoBoxSlot>();
}
} // namespace

InfoBox* InfoBox::last() {
    return Slot().last.Get();
}

void InfoBox::Fields(engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("info", info);
    v.Field("fixPos", fixPos);
    v.Field("showTime", showTime);
    v.Field("rectTransform", rectTransform);
}

InfoBox* InfoBox::Show(const std::string& text, float time, engine::Vector3 position) {
    // Done before the new box takes the slot, while last() still names the old one.
    if (InfoBox* previous = last()) previous->PopOutNow();
    engine::GameObject* go = UIManager::ShowSync<InfoBox>();
    auto* box = go->GetComponent<InfoBox>();
    if (!box) {
        engine::Destroy(go);
        throw std::runtime_error("the toast window carries no InfoBox");
    }
    engine::RectTransform* rt = box->rectTransform ? box->rectTransform.Get() : box->transform();
    rt->anchoredPosition = {position.x, position.y};
    if (box->info) {
        box->info->SetText(text);
        // The width is capped at the logic screen before the margin is added: a text 300 wide
        // gives a box of 360.
        float w = std::min(box->info->preferredWidth(), static_cast<float>(LogicScreen::width()));
        rt->sizeDelta.x = w + 60;
        // The height of the text wrapped to that width.
        rt->sizeDelta.y = box->info->preferredHeight() + 50;
    }
    // Has to be set before Start runs, as the wait in its sequence copies this value.
    box->showTime = time;
    Slot().last = box;
    return box;
}

void InfoBox::Awake() {
    if (!rectTransform) rectTransform = transform();
    TopUIOrder::Add(gameObject());
}

void InfoBox::Start() {
    // A toast pushed out before it started is already sliding away; a second animation would fight
    // over the same position.
    if (poppedOut_) return;
    engine::RectTransform* rt = rectTransform.Get();
    // The position set by Show is the resting place. With y at 100 the toast starts at 40, rises
    // to 100, waits, and leaves towards 160.
    engine::Vector2 p = rt->anchoredPosition;
    rt->anchoredPosition = p - engine::Vector2{0, distance};
    engine::Handle<InfoBox> self = this;
    auto seq = engine::Tweens::NewSequence()
                   .Append(engine::Tweens::AnchorPos(rt, p, kSlideSeconds).SetEase(engine::Ease::OutCirc))
                   .AppendInterval(showTime)
                   .Append(engine::Tweens::AnchorPos(rt, engine::Vector2{0, distance}, kSlideSeconds)
                               .SetRelative()
                               .SetEase(engine::Ease::InCirc))
                   .SetUpdate(true)
                   .SetTarget(this)
                   .OnComplete([self] {
                       if (!self) return;
                       engine::Destroy(self->gameObject());
                       // A newer toast may hold the slot by now, and its entry must survive.
                       if (Slot().last == self.Get()) Slot().last = nullptr;
                   });
    gts.AddTween(seq);
}

void InfoBox::PopOutNow() {
    poppedOut_ = true;
    // The running sequence is stopped first, since it drives the same position. The slide is
    // relative, so a toast caught at y 70 leaves from there and ends at 130.
    gts.Kill();
    engine::Handle<InfoBox> self = this;
    engine::RectTransform* rt = rectTransform ? rectTransform.Get() : transform();
    engine::Tweens::AnchorPos(rt, engine::Vector2{0, distance}, kSlideSeconds)
        .SetRelative()
        .SetEase(engine::Ease::InCirc)
        .SetUpdate(true)
        .OnComplete([self] {
            if (self) engine::Destroy(self->gameObject());
        });
}

void InfoBox::OnDestroy() {
    TopUIOrder::Remove(gameObject());
    // Also covers toasts that end through PopOutNow, which leaves the slot alone.
    if (Slot().last == this) Slot().last = nullptr;
}

} // namespace game
