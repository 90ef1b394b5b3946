#pragma once
// The device-clock error box: a blocking notice with the gray background and no button, raised and
// removed by the clock check. At most one at a time.

#include "game/ui/window/Window.h"

#include "engine/GameObject.h"

#include <string_view>

namespace game {

class ErrorBox : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Common/ErrorBox";

    // Fire and forget; nothing while a box is up or loading.
    static void Show();
    static void Hide();
    static bool isShowing();
    static engine::GameObject* current();

    engine::Task<void> OnShow() override;

private:
    static engine::Task<void> Open(int ticket);
};

} // namespace game
