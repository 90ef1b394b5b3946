#include "game/ui/window/UIManager.h"

#include "game/core/GameUtil.h"
#include "game/core/TransformEx.h"
#include "game/ui/window/DisableTouch.h"
#include "game/ui/window/IWindow.h"
#include "game/ui/window/UIRoot.h"
#include "game/ui/window/UiAssets.h"

#include "engine/Runtime.h"
#include "engine/assets/PrefabAsset.h"

#include <algorithm>
#include <stdexcept>

namespace game {

using engine::GameObject;
using engine::Task;

namespace {

struct UIManagerState {
    bool IsClicked = false;
};
UIManagerState& State() {
    return engine::Runtime::Current().Singleton<UIManagerState>();
}

std::string WindowName(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

std::string UIManager::FullPath(std::string_view path) {
    std::string full(kUIRoot);
    full += path;
    full += kWindowExtension;
    return full;
}

bool UIManager::IsClicked() {
    return State().IsClicked;
}

GameObject* UIManager::WindowParent() {
    UIRoot* root = UIRoot::instance();
    if (!root || !root->gameUI) throw engine::MissingObjectError("no UI root to open windows under");
    return root->gameUI->gameObject();
}

GameObject* UIManager::Instantiate(const std::string& fullPath, GameObject* parent) {
    auto prefab = UiAssets::Load<engine::PrefabAsset>(fullPath);
    if (!prefab) throw std::runtime_error("cannot load " + fullPath);
    GameObject* go = engine::Instantiate(*prefab, parent);
    if (!go) throw std::runtime_error("cannot instantiate " + fullPath);
    return go;
}

Task<GameObject*> UIManager::ShowUI(std::string path, WindowArgs args) {
    std::string full = FullPath(path);
    game::DisableTouch block;
    // Tasks are named, never temporaries in a co_await: GCC 12 may destroy those twice.
    auto load = UiAssets::LoadAsync<engine::PrefabAsset>(full);
    auto prefab = co_await load;
    GameObject* go = engine::Instantiate(*prefab, WindowParent());
    if (!go) throw std::runtime_error("cannot instantiate " + full);
    // Other screens find windows by these names.
    go->SetName(WindowName(path));
    engine::Handle<GameObject> window = go;
    auto show = DoWindow(go, std::move(args));
    co_await show;
    block.Dispose();
    co_return window.Get();
}

GameObject* UIManager::ShowUISync(const std::string& path, WindowArgs args) {
    game::DisableTouch block;
    GameObject* go = Instantiate(FullPath(path), WindowParent());
    go->SetName(WindowName(path));
    DoWindow(go, std::move(args)).Forget();
    return go;
}

Task<GameObject*> UIManager::ShowUI(GameObject* ui, WindowArgs args) {
    if (!ui) throw engine::MissingObjectError("ShowUI of no window");
    game::DisableTouch block;
    engine::Handle<GameObject> window = ui;
    ui->SetAsLastSibling();
    GameUtil::SetActiveEx(ui, true);
    auto show = DoWindow(ui, std::move(args));
    co_await show;
    block.Dispose();
    co_return window.Get();
}

IWindow* UIManager::FindWindow(const GameObject* ui) {
    if (!ui) throw engine::MissingObjectError("window of no object");
    for (auto& c : ui->components())
        if (auto* w = dynamic_cast<IWindow*>(c.get()); w && !c->IsDestroyPending()) return w;
    return nullptr;
}

Task<void> UIManager::DoWindow(GameObject* ui, WindowArgs args) {
    IWindow* window = FindWindow(ui);
    if (!window) co_return;
    if (window->IsShowGrayBG()) {
        GameObject* bg = CreateWindowBG(ui->transform())->gameObject();
        bg->SetParent(ui, true);
        // Ten times the window covers the screen whatever the window's size.
        bg->transform()->localScale = {10, 10, 1};
        bg->SetAsFirstSibling();
    }
    auto show = window->OnShowAsync(std::move(args));
    co_await show;
}

engine::RectTransform* UIManager::CreateWindowBG(engine::RectTransform* parent) {
    if (!parent) throw engine::MissingObjectError("gray background for no window");
    GameObject* gameUI = WindowParent();
    // A window shown again finds the background it got the first time.
    GameObject* bg = TransformEx::FindEx(parent->gameObject(), kGrayBgName);
    if (!bg) {
        bg = Instantiate(std::string(kGrayBgPath), gameUI);
        bg->SetName(std::string(kGrayBgName));
    }
    bg->SetParent(gameUI, false);
    bg->SetSiblingIndex(std::max(0, gameUI->childCount() - 2));
    return bg->transform();
}

bool UIManager::PreventMultiButtonClick(int frame) {
    auto& s = State();
    if (s.IsClicked) return true;
    s.IsClicked = true;
    GameUtil::RunNextFrame(frame, [] { State().IsClicked = false; });
    return false;
}

} // namespace game
