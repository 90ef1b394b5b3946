#pragma once
// The device-clock error box: a blocking notice with the gray background and no button, raised and
// removed by the clock check. At most one at a time.

#include "game/ui/IWindow.h"

#include "engine/GameObject.h"

#include <string_view>

namespace game {

class ErrorBox : public WindowBaseWithGrayBg {
public:
    static constexpr std::string_view UIPATH = "Common/ErrorBox";
    using Argument = void;

    // Fire and forget; nothing while a box is up or loading.
    static void Show();
    static void Hide();
    static bool isShowing();
    static engine::GameObject* current();

    engine::Task<void> OnShowAsync(std::any args) override;

private:
    static engine::Task<void> Open(int ticket);
};

} // namespace game
