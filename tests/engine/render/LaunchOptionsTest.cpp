/*
 * Runs the command-line parser on short argument lists and checks both the options it returns and
 * the error text it writes. The tests go through Parse, which supplies the program name in front.
 * An accepted line must leave the error empty, while a rejected one is a table row that only has
 * to match a fragment of the message. Rules that tie options together, such as a safe area fitting
 * its screen, are checked the same way.
 */
#include "engine/platform/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The list is taken by value, so inserting the program name leaves the caller's copy alone; the
// error table below still prints its cases as written. No null pointer follows the last argument,
// so the count is what bounds the list.
LaunchOptions Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "idiom-crossword");
    return ParseLaunchOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(LaunchOptions, NothingGivenMeansAWindowOnTheRealClock) {
    // Starts non-empty so the next check proves that a successful parse clears old text.
    std::string error = "stale";
    LaunchOptions o = Parse({}, error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.seconds);
    EXPECT_FALSE(o.screen);
    EXPECT_TRUE(o.windows.empty());
}

TEST(LaunchOptions, EveryOptionIsRead) {
    std::string error;
    // The safe area has to fit the screen given with it: 34 + 1256.5 = 1290.5, within 1334.
    // Repeated --window values keep their command-line order.
    LaunchOptions o =
        Parse({"--headless", "--window", "UI/Home.prefab", "--window", "UI/Shop.prefab", "--frames", "30",
               "--screenshot", "out/shot.png", "--screen", "750x1334", "--safe-area", "0,34,750,1256.5",
               "--data-dir", "/tmp/d", "--cache-dir", "/tmp/c"},
              error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.windows, (std::vector<std::string>{"UI/Home.prefab", "UI/Shop.prefab"}));
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, "out/shot.png");
    EXPECT_EQ(o.screen, (Vector2Int{750, 1334}));
    EXPECT_EQ(o.safeArea, (Rect{0, 34, 750, 1256.5f}));
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.cacheDir, "/tmp/c");
}

// With no run length given, --screenshot sets frames to 1. Once --seconds is there, frames stays
// unset and the given time decides.
TEST(LaunchOptions, ScreenshotAloneShotsTheFirstFrame) {
    std::string error;
    EXPECT_EQ(Parse({"--screenshot", "a.png"}, error).frames, 1);
    EXPECT_EQ(error, "");
    LaunchOptions timed = Parse({"--screenshot", "a.png", "--seconds", "2.5"}, error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(timed.frames);
    EXPECT_EQ(timed.seconds, 2.5);
}

TEST(LaunchOptions, HelpIsNotAnError) {
    std::string error;
    EXPECT_TRUE(Parse({"--help"}, error).help);
    EXPECT_EQ(error, "");
}

struct BadCase {
    std::vector<const char*> args;
    const char* fragment; // of the error
};

TEST(LaunchOptions, BadCommandLinesSayWhatIsWrong) {
    // A value that starts with two dashes counts as missing, but -1 is read as a value and fails
    // on its range. 99999999999 is past 2147483647, the largest 32-bit int. Without --screen the
    // safe area is measured against 640x1136, so a width of 641 from x 0 is one too many.
    const BadCase cases[] = {
        {{"--fullscreen"}, "unknown option: --fullscreen"},
        {{"level.json"}, "unknown option: level.json"},
        {{"--frames"}, "--frames needs a value"},
        {{"--window"}, "--window needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--data-dir", "--frames", "3"}, "--data-dir needs a value"},
        {{"--frames", "ten"}, "--frames wants"},
        {{"--frames", "3x"}, "--frames wants"},
        {{"--frames", "-1"}, "--frames wants"},
        {{"--frames", "99999999999"}, "--frames wants"},
        {{"--seconds", "0"}, "--seconds wants"},
        {{"--seconds", "-2"}, "--seconds wants"},
        {{"--seconds", "inf"}, "--seconds wants"},
        {{"--seconds", "nan"}, "--seconds wants"},
        {{"--screen", "640"}, "--screen wants"},
        {{"--screen", "640x"}, "--screen wants"},
        {{"--screen", "0x1136"}, "--screen wants"},
        {{"--screen", "640x1136x2"}, "--screen wants"},
        {{"--screen", "640X1136"}, "--screen wants"},
        {{"--safe-area", "0,0,640"}, "--safe-area wants"},
        {{"--safe-area", "0,0,640,x"}, "--safe-area wants"},
        {{"--safe-area", "0,0,640,1136,"}, "--safe-area wants"},
        {{"--safe-area", "0,0,641,1136"}, "inside the 640x1136 screen"},
        {{"--safe-area", "0,-1,640,100"}, "inside the 640x1136 screen"},
        {{"--safe-area", "0,0,0,100"}, "inside the 640x1136 screen"},
        {{"--screen", "320x480", "--safe-area", "0,0,640,1136"}, "inside the 320x480 screen"},
        {{"--frames", "3", "--seconds", "1"}, "cannot be used together"},
        {{"--frames", "0", "--screenshot", "a.png"}, "at least one frame"},
    };
    for (const auto& c : cases) {
        std::string error;
        Parse(c.args, error);
        std::string line;
        for (auto* a : c.args)
            line += std::string(a) + " ";
        // A line accepted by mistake leaves the error empty, so the fragment is not found and the
        // case still fails.
        EXPECT_NE(error.find(c.fragment), std::string::npos) << line << "-> '" << error << "'";
    }
}

// 750x1334 does not fit the 640x1136 used when no screen is given, so this passes only if the
// check waits until all arguments are read.
TEST(LaunchOptions, SafeAreaIsCheckedAgainstTheScreenGivenAfterIt) {
    std::string error;
    LaunchOptions o = Parse({"--safe-area", "0,0,750,1334", "--screen", "750x1334"}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(o.safeArea, (Rect{0, 0, 750, 1334}));
}

} // namespace
