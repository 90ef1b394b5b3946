#include "game/home/marry/HomeReturn.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/puzzle/Home.h"

namespace game {

HomeReturn& HomeReturn::Instance() {
    return engine::Runtime::Current().Singleton<HomeReturn>();
}

HomeReturn::HomeReturn() {
    // Home::Show of game/puzzle/Home.h, until the home screen takes its HomeData there.
    show = [](bool needFade, std::optional<int> wifeIndex) {
        return Home::Show(needFade, wifeIndex.has_value() && *wifeIndex >= 0);
    };
    currentBG = []() -> engine::GameObject* {
        engine::LogInfo("home background: no home screen yet, the marriage draw keeps its own");
        return nullptr;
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
