#pragma once
// Opens windows — declared ones by type (`Show<RestartBox>(para)`, see WindowFile.h), any by path
// ("Common/ErrorBox" is "Assets/Res/UI/Common/ErrorBox.prefab") — under the UI
// root's window parent, puts the shared gray background behind those that ask for it and runs their
// show step. There is no registry of open windows: each window destroys itself when it closes, and a
// persistent screen keeps its own reference and is shown again through the by-object forms.

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Task.h"
#include "game/ui/WindowFile.h"

#include <any>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

class IWindow;

class UIManager {
public:
    static constexpr std::string_view kUIRoot = "Assets/Res/UI/";
    static constexpr std::string_view kWindowExtension = ".prefab";
    static constexpr std::string_view kGrayBgPath = "Assets/Res/UI/Common/GrayBg.prefab";
    static constexpr std::string_view kGrayBgName = "GrayBG";

    // "Common/InfoBox" → "Assets/Res/UI/Common/InfoBox.prefab".
    static std::string FullPath(std::string_view path);

    // The click guard's flag: true from a guarded click until its reset.
    static bool IsClicked();

    // A declared window (WindowFile.h) with the argument it declares; otherwise as ShowUI and
    // ShowUISync by its path.
    template <DeclaredWindow W>
    requires(!std::is_void_v<typename W::Argument>)
    static engine::Task<engine::GameObject*> Show(typename W::Argument args) {
        return ShowUI(std::string(W::UIPATH), std::any(std::move(args)));
    }
    template <DeclaredWindow W>
    requires std::is_void_v<typename W::Argument>
    static engine::Task<engine::GameObject*> Show() {
        return ShowUI(std::string(W::UIPATH));
    }
    template <DeclaredWindow W>
    requires(!std::is_void_v<typename W::Argument>)
    static engine::GameObject* ShowSync(typename W::Argument args) {
        return ShowUISync(std::string(W::UIPATH), std::any(std::move(args)));
    }
    template <DeclaredWindow W>
    requires std::is_void_v<typename W::Argument>
    static engine::GameObject* ShowSync() {
        return ShowUISync(std::string(W::UIPATH));
    }

    // Loads, opens and shows a window by its path; input is off until it has shown. A missing window file or a
    // failed show fails the task (input switched on again first). Yields the window, or none when
    // the window destroyed itself while showing.
    static engine::Task<engine::GameObject*> ShowUI(std::string path, std::any args = {});
    // Opens the window at once and starts its show step without awaiting it (a failure there only
    // reaches the log). Throws when the window file cannot be loaded.
    static engine::GameObject* ShowUISync(const std::string& path, std::any args = {});
    // Shows an existing window again: on top, active, with the gray background it already has.
    static engine::Task<engine::GameObject*> ShowUI(engine::GameObject* ui, std::any args = {});
    // A persistent screen: shown again while `ui` exists, else opened from `path`.
    template <class T>
    requires std::derived_from<T, engine::Component>
    static engine::Task<engine::GameObject*> ShowUI(engine::Handle<T> ui, std::string path,
                                                    std::any args = {}) {
        if (ui.IsNullOrDestroyed()) return ShowUI(std::move(path), std::move(args));
        return ShowUI(ui->gameObject(), std::move(args));
    }

    // The common show step: the gray background when the window asks for it, then its OnShowAsync.
    // An object without a window component is left as it is.
    static engine::Task<void> DoWindow(engine::GameObject* ui, std::any args);
    // The gray background found inside `parent`, or a new one; placed just below the topmost window.
    static engine::RectTransform* CreateWindowBG(engine::RectTransform* parent);

    // True when the click must be ignored; otherwise holds the guard for `frame` frames.
    static bool PreventMultiButtonClick(int frame);

    // The first component of the object that is a window.
    static IWindow* FindWindow(const engine::GameObject* ui);

private:
    static engine::GameObject* Instantiate(const std::string& fullPath, engine::GameObject* parent);
    static engine::GameObject* WindowParent();
};

} // namespace game
