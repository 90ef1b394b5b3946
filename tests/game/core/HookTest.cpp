/*
 * Checks which callable a game::Hook runs as it goes from the seam given at construction, or none,
 * through a test's Substitute, to the one Install it accepts.
 */
#include "game/core/Hook.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HookTest, TheSeamAnswersUntilTheOneInstallAndASecondInstallIsRefused) {
    game::Hook<std::string(int)> hook("describe", [](int n) { return "seam " + std::to_string(n); });
    EXPECT_EQ(hook(1), "seam 1");
    EXPECT_FALSE(hook.installed());

    hook.Install([](int n) { return "first " + std::to_string(n); });
    EXPECT_TRUE(hook.installed());
    EXPECT_EQ(hook(2), "first 2");
    try {
        hook.Install([](int) { return std::string("second"); });
        FAIL() << "a second install went through";
    } catch (const game::HookInstalledTwice& e) {
        EXPECT_STREQ(e.what(), "hook describe installed twice");
    }
    EXPECT_EQ(hook(3), "first 3") << "the refused install changed nothing";
}

// A substitute does not use up the install: Install still succeeds after it and its callable takes
// over, so the answer goes from 7 to 1. Substituting nullptr then empties the hook even though it
// was installed.
TEST(HookTest, ATestsStandInIsNoInstall) {
    game::Hook<int()> hook("count");
    EXPECT_FALSE(hook) << "no seam: callers test it first";
    hook.Substitute([] { return 7; });
    EXPECT_EQ(hook(), 7);
    hook.Install([] { return 1; });
    EXPECT_EQ(hook(), 1);
    hook.Substitute(nullptr);
    EXPECT_FALSE(hook);
}

} // namespace
