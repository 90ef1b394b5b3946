#pragma once
// A runtime on the virtual clock with the project's window files and art and an event system, so
// the host's overlays open, draw and take taps as in the game.

#include "host/HostComponents.h"
#include "host/NativeHost.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/AssetRuntime.h"
#include "engine/text/Font.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/UiDriver.h"

#include <string>
#include <utility>
#include <vector>

namespace hosttest {

inline std::filesystem::path ProjectRoot() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

struct Answer {
    std::string message, payload;
    bool operator==(const Answer&) const = default;
};

class HostScene : public testsupport::RuntimeTest {
protected:
    HostScene() {
        auto& screen = engine::Screen::Get();
        screen.width = 640;
        screen.height = 1136;
        screen.safeArea = {0, 0, 640, 1136};
        engine::RegisterUiComponents();
        engine::RegisterTextComponents();
        engine::RegisterAssetDecoders();
        host::RegisterHostComponents();
        engine::UseFolderAssets(ProjectRoot());
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::UISystem::Get();
    }
    ~HostScene() override { engine::SetAssetSource(nullptr); }

    // Collects the host's answers as they are delivered.
    void Listen(host::NativeHost& h) {
        h.SetReceiver([this](const std::string& m, const std::string& p) { answers.push_back({m, p}); });
    }

    std::vector<Answer> answers;
};

} // namespace hosttest
