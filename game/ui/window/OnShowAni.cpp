#include "game/ui/window/OnShowAni.h"

#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Task;

void OnShowAni::Fields(engine::FieldVisitor& v) {
    v.Field("listOpenAniContent", listOpenAniContent);
    v.Field("listCloseAniContent", listCloseAniContent);
}

Task<void> OnShowAni::OnInit() {
    for (auto& part : listOpenAniContent)
        part->transform()->localScale = {0, 0, 1};
    co_return;
}

// The lists are copied: the animation may outlive this component (its window closing under it).
Task<void> OnShowAni::PlayOnShowAnimation() {
    return Open(listOpenAniContent);
}
Task<void> OnShowAni::PlayOnCloseAnimation() {
    return Close(listCloseAniContent);
}

Task<void> OnShowAni::Open(std::vector<Handle<GameObject>> parts) {
    // None shows before its turn; a missing entry fails below, at its turn.
    for (auto& part : parts)
        if (part) part->transform()->localScale = {0, 0, 1};
    for (auto& part : parts) {
        engine::Tweens::Scale(part->transform(), engine::Vector3{1, 1, 1}, kOpenDuration)
            .SetEase(engine::Ease::OutBack);
        co_await engine::Delay(kOpenStepMs);
    }
}

Task<void> OnShowAni::Close(std::vector<Handle<GameObject>> parts) {
    for (auto& part : parts) {
        // The tweening facility's default easing.
        engine::Tweens::Scale(part->transform(), engine::Vector3{0, 0, 0}, kCloseDuration);
        co_await engine::Delay(kCloseStepMs);
    }
}

} // namespace game
