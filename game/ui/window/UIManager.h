#pragma once
// Opens windows — by type (`Show<RestartBox>(para)`, see WindowFile.h and Window.h), or underneath
// by path ("Common/ErrorBox" is "Assets/Res/UI/Common/ErrorBox.prefab") — under the UI
// root's window parent, puts the shared gray background behind those that ask for it and runs their
// show step. There is no registry of open windows: each window destroys itself when it closes, and a
// persistent screen keeps its own reference and is shown again through the by-object forms.

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Task.h"
#include "game/ui/window/IWindow.h"
#include "game/ui/window/WindowFile.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

template <class T>
inline constexpr bool IsOptionalArgument = false;
template <class T>
inline constexpr bool IsOptionalArgument<std::optional<T>> = true;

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

    // A declared window (WindowFile.h) with the argument it declares: the entry product code opens
    // windows by. One whose argument is optional may be opened with none.
    template <DeclaredWindow W>
    requires(!std::is_void_v<typename W::Argument>)
    static engine::Task<engine::GameObject*> Show(typename W::Argument args) {
        return ShowUI(std::string(W::UIPATH), WindowArgs(std::move(args)));
    }
    template <DeclaredWindow W>
    requires(std::is_void_v<typename W::Argument> || IsOptionalArgument<typename W::Argument>)
    static engine::Task<engine::GameObject*> Show() {
        return ShowUI(std::string(W::UIPATH), EmptyArgs<typename W::Argument>());
    }
    template <DeclaredWindow W>
    requires(!std::is_void_v<typename W::Argument>)
    static engine::GameObject* ShowSync(typename W::Argument args) {
        return ShowUISync(std::string(W::UIPATH), WindowArgs(std::move(args)));
    }
    template <DeclaredWindow W>
    requires(std::is_void_v<typename W::Argument> || IsOptionalArgument<typename W::Argument>)
    static engine::GameObject* ShowSync() {
        return ShowUISync(std::string(W::UIPATH), EmptyArgs<typename W::Argument>());
    }
    // A persistent screen that keeps its own reference: shown again while `live` exists, else opened
    // from its file.
    template <DeclaredWindow W>
    requires(!std::is_void_v<typename W::Argument>)
    static engine::Task<engine::GameObject*> Show(engine::Handle<W> live, typename W::Argument args) {
        return ShowUI(std::move(live), std::string(W::UIPATH), WindowArgs(std::move(args)));
    }
    template <DeclaredWindow W>
    requires std::is_void_v<typename W::Argument>
    static engine::Task<engine::GameObject*> Show(engine::Handle<W> live) {
        return ShowUI(std::move(live), std::string(W::UIPATH));
    }

    // Underneath the typed entries, and for a window whose path comes from data (the developer
    // options' --window): loads, opens and shows a window by its path; input is off until it has
    // shown. A missing window file or a failed show fails the task (input switched on again first).
    // Yields the window, or none when the window destroyed itself while showing.
    static engine::Task<engine::GameObject*> ShowUI(std::string path, WindowArgs args = {});
    // Opens the window at once and starts its show step without awaiting it (a failure there only
    // reaches the log). Throws when the window file cannot be loaded.
    static engine::GameObject* ShowUISync(const std::string& path, WindowArgs args = {});
    // Shows an existing window again: on top, active, with the gray background it already has.
    static engine::Task<engine::GameObject*> ShowUI(engine::GameObject* ui, WindowArgs args = {});
    // A persistent screen: shown again while `ui` exists, else opened from `path`.
    template <class T>
    requires std::derived_from<T, engine::Component>
    static engine::Task<engine::GameObject*> ShowUI(engine::Handle<T> ui, std::string path, WindowArgs args = {}) {
        if (ui.IsNullOrDestroyed()) return ShowUI(std::move(path), std::move(args));
        return ShowUI(ui->gameObject(), std::move(args));
    }

    // The common show step: the gray background when the window asks for it, then its show step.
    // An object without a window component is left as it is.
    static engine::Task<void> DoWindow(engine::GameObject* ui, WindowArgs args);
    // The gray background found inside `parent`, or a new one; placed just below the topmost window.
    static engine::RectTransform* CreateWindowBG(engine::RectTransform* parent);

    // True when the click must be ignored; otherwise holds the guard for `frame` frames.
    static bool PreventMultiButtonClick(int frame);

    // The first component of the object that is a window.
    static IWindow* FindWindow(const engine::GameObject* ui);

private:
    // What an opening with no argument puts in the slot: nothing, or the window's empty optional.
    template <class Arg>
    static WindowArgs EmptyArgs() {
        if constexpr (std::is_void_v<Arg>) return {};
        else return WindowArgs(Arg{});
    }
    static engine::GameObject* Instantiate(const std::string& fullPath, engine::GameObject* parent);
    static engine::GameObject* WindowParent();
};

} // namespace game
