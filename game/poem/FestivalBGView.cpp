#include "game/poem/FestivalBGView.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ui/window/UiAssets.h"

#include <string>

namespace game {

void FestivalBGView::Fields(engine::FieldVisitor& v) {
    v.Field("cloudView1", cloudView1);
    v.Field("cloudView2", cloudView2);
}

engine::Task<void> FestivalBGView::ScrollBg(bool down) {
    engine::RectTransform* current = currentCloud();
    engine::RectTransform* incoming = second_ ? cloudView1.Get() : cloudView2.Get();
    if (!current || !incoming) co_return;
    for (const char* name : {"cloud1", "cloud2"}) {
        engine::GameObject* cloud = incoming->gameObject()->FindChild(name);
        auto* image = cloud ? cloud->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        const std::string path =
            "Assets/Res/Textures/Festival/img_cloud_" + std::to_string(engine::Random::Get().Range(1, 5)) + ".png";
        if (auto sprite = UiAssets::Load<engine::Sprite>(path)) {
            image->SetSprite(sprite);
            image->SetNativeSize();
        }
        cloud->transform()->anchoredPosition.y = static_cast<float>(engine::Random::Get().Range(-150, 300));
    }
    engine::Tweens::Kill(current);
    engine::Tweens::Kill(incoming);
    current->anchoredPosition = {0, 0};
    incoming->anchoredPosition = {0, down ? kTravel : -kTravel};
    const float seconds = down ? 0.6f : 0.3f;
    const engine::Ease ease = down ? engine::Ease::OutQuad : engine::Ease::InQuad;
    engine::Tweens::AnchorPosY(current, down ? -kTravel : kTravel, seconds).SetEase(ease);
    auto move = engine::Tweens::AnchorPosY(incoming, 0, seconds).SetEase(ease);
    second_ = !second_;
    auto done = move.WaitForCompletion();
    co_await done;
}

} // namespace game
