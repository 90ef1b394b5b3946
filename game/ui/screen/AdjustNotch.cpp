#include "game/ui/screen/AdjustNotch.h"

#include "game/ui/screen/LogicScreen.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace game {

void AdjustNotch::Fields(engine::FieldVisitor& v) {
    v.Field("mask", mask);
}

void AdjustNotch::Start() {
    gameObject()->dontDestroyOnLoad = true;
}

void AdjustNotch::Update() {
    // Nothing else reads the screen every frame: this is where a changed screen or notch is noticed.
    LogicScreen::Update();
    if (LogicScreen::ver() == ver || !mask) return;
    ver = LogicScreen::ver();
    engine::GameObject* band = mask->gameObject();
    if (LogicScreen::notch() == 0) {
        band->SetActive(false);
        return;
    }
    float px = static_cast<float>(LogicScreen::rawNotch()) *
               static_cast<float>(engine::Screen::Get().height) /
               static_cast<float>(std::max(LogicScreen::rawHeight(), 1));
    band->transform()->sizeDelta = {0, px};
    band->SetActive(true);
}

} // namespace game
