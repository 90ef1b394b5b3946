// The developer tools are in a developer build and nowhere in a release build: neither their
// component types nor the settings panel's way to them.

#include "engine/ComponentRegistry.h"
#include "game/components/GameComponents.h"
#include "game/ui/settings/OptionLayer.h"
#include "game/ui/window/UiHooks.h"
#include "tests/support/RuntimeFixture.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

#ifdef IC_DEVELOPER_BUILD
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif

class DeveloperBuildTest : public testsupport::RuntimeTest {};

TEST_F(DeveloperBuildTest, TheToolsAreRegisteredOnlyInDeveloperBuilds) {
    game::RegisterGameComponents();
    auto& registry = engine::ComponentRegistry::Get();
    for (const char* type : {"DebugLayer", "TestGame", "ShowFPS"}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(registry.Find(type) != nullptr, kDeveloperBuild);
    }
    EXPECT_EQ(game::OptionLayer::kHasDeveloperRow, kDeveloperBuild);
}

TEST_F(DeveloperBuildTest, AReleaseBuildsPanelHookOpensNothing) {
    if (kDeveloperBuild) GTEST_SKIP() << "a developer build installs the panel";
    engine::LogCapture log;
    game::UiHooks::Instance().openDebugLayer();
    EXPECT_TRUE(log.Contains("a seam"));
}

} // namespace
