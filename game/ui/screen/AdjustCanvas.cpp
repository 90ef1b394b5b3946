#include "game/ui/screen/AdjustCanvas.h"

#include "game/ui/screen/LogicScreen.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

void AdjustCanvas::Apply() {
    // The version is read without computing; reading the sizes may compute again, and then the new
    // numbers are applied on the next frame.
    if (LogicScreen::ver() == ver) return;
    ver = LogicScreen::ver();
    auto* canvas = gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) return;
    if (canvas->renderMode == engine::Canvas::RenderMode::WorldSpace) {
        auto* rt = transform();
        int notch = LogicScreen::notch();
        rt->sizeDelta = {static_cast<float>(LogicScreen::width()),
                         static_cast<float>(LogicScreen::height() - notch)};
        rt->anchoredPosition = {0, -static_cast<float>(notch) * 0.5f};
        return;
    }
    if (auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>()) {
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {static_cast<float>(LogicScreen::width()),
                                       static_cast<float>(LogicScreen::height())};
    }
}

} // namespace game
