#pragma once
// A window's declaration: the file it opens from and the argument its show step takes, side by side,
// so an opener cannot pass the wrong kind of argument and a test can check every window's file.
//
// Declaring. A window class declares itself with its path; its base Window<Arg> (Window.h) declares
// the argument (`Window<>` for none):
//     class CommonTip : public Window<std::string> {
//     public:
//         static constexpr std::string_view UIPATH = "Common/CommonTip";  // Assets/Res/UI/Common/CommonTip.prefab
//         …
// A file whose component serves several files (the OK dialogs of OkLayer) gets a declaration of
// its own in the folder's Windows.h:
//     struct RestartBox : WindowFile<OkPara> {
//         static constexpr std::string_view UIPATH = "InGamePrefabs/RestartBox";
//     };
// Each screen folder lists its windows in its Windows.h (`using PuzzleWindows = WindowList<…>;`);
// the folder's tests check that each listed file exists.
//
// Opening:
//     UIManager::Show<RestartBox>(OkPara(onOk, nullptr, true)).Forget(); // awaitable: yields the window
//     UIManager::ShowSync<Waiting>();                                   // opened at once
// `UIManager::ShowUI(path, arg)` stays underneath, for a window opened by a path that comes from
// data (the developer options' --window). A window whose file has not been made yet gets a
// declaration all the same, so its path lives in one place.

#include <concepts>
#include <string_view>

namespace game {

template <class Arg = void>
struct WindowFile {
    using Argument = Arg;
};

template <class W>
concept DeclaredWindow = requires {
    { W::UIPATH } -> std::convertible_to<std::string_view>;
    typename W::Argument;
};

// The windows of one screen folder.
template <DeclaredWindow... W>
struct WindowList {
    template <class F>
    static void ForEach(F&& fn) {
        (fn(std::string_view(W::UIPATH)), ...);
    }
};

} // namespace game
