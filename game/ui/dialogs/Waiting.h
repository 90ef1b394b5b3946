#pragma once
// The wait mask: a busy overlay that blocks touches while the game waits for the host, a video, a
// purchase or a sync. At most one; shows and hides are not counted.

#include "game/ui/window/Window.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"

#include <string_view>

namespace game {

class Waiting : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Common/Waiting";

    // The busy indicator, turned while the mask is up.
    engine::Handle<engine::RectTransform> spinner;

    // Nothing while the mask is up. A window that cannot be opened throws, and the mask then counts
    // as up until the next HideWaiting.
    static void ShowWaiting();
    static void HideWaiting();
    static bool isShowing();
    static engine::GameObject* current();

    bool IsShowGrayBG() const override { return false; }
    engine::Task<void> OnShow() override;
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
};

} // namespace game
