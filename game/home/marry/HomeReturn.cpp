#include "game/home/marry/HomeReturn.h"

#include "engine/Runtime.h"
#include "game/home/Home.h"
#include "game/home/HomeBG.h"

namespace game {

HomeReturn& HomeReturn::Instance() {
    return engine::Runtime::Current().Singleton<HomeReturn>();
}

HomeReturn::HomeReturn() {
    show = [](bool needFade, std::optional<int> wifeIndex) { return Home::Show(needFade, wifeIndex); };
    currentBG = []() -> engine::GameObject* {
        Home* home = Home::instance();
        return home && home->CurrentBG ? home->CurrentBG->gameObject() : nullptr;
    };
}

engine::Task<void> HomeReturn::Show(bool needFade, std::optional<int> wifeIndex) {
    auto& slot = Instance().show;
    if (!slot) return engine::CompletedTask();
    return slot(needFade, wifeIndex);
}

engine::GameObject* HomeReturn::CurrentBG() {
    auto& slot = Instance().currentBG;
    return slot ? slot() : nullptr;
}

} // namespace game
