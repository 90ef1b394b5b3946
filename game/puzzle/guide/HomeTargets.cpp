#include "game/puzzle/guide/HomeTargets.h"

#include "game/puzzle/guide/GuideBase.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/TransformEx.h"
#include "game/home/Home.h"
#include "game/home/HomeStartBtn.h"

#include <string>

namespace game {

namespace {

struct HomeLocator {
    std::function<engine::GameObject*()> locate = HomeTargets::FindHomeWindow;
};

engine::GameObject* FindActive(engine::GameObject* go, std::string_view name) {
    if (!go->activeInHierarchy() || go->IsDestroyPending()) return nullptr;
    if (go->name() == name) return go;
    for (int i = 0; i < go->childCount(); ++i)
        if (auto* hit = FindActive(go->GetChild(i), name)) return hit;
    return nullptr;
}

} // namespace

std::function<engine::GameObject*()>& HomeTargets::Locate() {
    return engine::Runtime::Current().Singleton<HomeLocator>().locate;
}

engine::GameObject* HomeTargets::FindHomeWindow() {
    engine::GameObject* root = GuideBase::UiRootObject();
    return root ? FindActive(root, kScreenName) : nullptr;
}

HomeTargets HomeTargets::Find() {
    HomeTargets t;
    auto& locate = Locate();
    engine::GameObject* screen = locate ? locate() : nullptr;
    if (!screen) return t;
    t.screen = screen;
    // The real home screen says where its objects are; a stand-in is read by names.
    if (auto* home = screen->GetComponent<Home>()) {
        t.cg = home->cg;
        t.roleUpBtn = home->roleUpBtn;
        if (home->startBtn) t.startBtn = home->startBtn->gameObject()->GetComponent<engine::Button>();
        t.roleBase = home->roleBase;
        t.roleButton = home->roleBtn;
        return t;
    }
    t.cg = screen->GetComponent<engine::CanvasGroup>();
    auto button = [&](std::string_view name) -> engine::Button* {
        auto* go = TransformEx::FindEx(screen, name);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    };
    t.roleUpBtn = button(kRoleUpButton);
    t.startBtn = button(kStartButton);
    if (auto* base = TransformEx::FindEx(screen, kRoleBase)) {
        t.roleBase = base;
        t.roleButton = base->GetComponentInChildren<engine::Button>(true);
    }
    return t;
}

} // namespace game
