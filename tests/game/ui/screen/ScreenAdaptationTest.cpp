/*
 * Feeds chosen screen sizes and safe areas into the global Screen and checks the logical screen
 * worked out from them, then the canvas, camera, backgrounds and elements that follow it.
 * LogicScreen keeps its results, and on Android its last notch, between calls, so the tests that
 * read it directly call Refresh after changing the screen. The component tests run frames instead
 * and let the components pick up the change. The design size is 640 by 1136: taller screens keep
 * the width, wider ones keep the height.
 */
#include "game/ui/screen/AdjustCamera.h"
#include "game/ui/screen/AdjustCanvas.h"
#include "game/ui/screen/AdjustNotch.h"
#include "game/ui/screen/HairPosFixer.h"
#include "game/ui/screen/LogicScreen.h"
#include "game/ui/screen/PositionAlgin.h"
#include "game/ui/screen/ScaleBG.h"
#include "tests/game/ui/UiTestScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using game::LogicScreen;

namespace {

class ScreenAdaptationTest : public uitest::UiTestScene {
protected:
    // The safe area as a phone reports it: bottom edge y, top edge yMax.
    static void SetScreen(int w, int h, float y, float yMax, bool android) {
        auto& s = Screen::Get();
        s.width = w;
        s.height = h;
        // The last value is a height, not an edge. With h = 2436 and yMax = 2304, the inset at the
        // top is 132.
        s.safeArea = {0, y, static_cast<float>(w), yMax - y};
        s.isAndroid = android;
    }
};

// One screen and what it should give. The size, edges and rawNotch are in screen pixels; width,
// height and notch are in logical units, so 132 pixels on a 1125 wide screen become 132 × 640 /
// 1125 = 75.
struct ScreenCase {
    const char* name;
    int w, h;
    float y, yMax;
    bool android;
    int width, height, notch, fixHeight, rawNotch;
};

TEST_F(ScreenAdaptationTest, LogicalScreenForAspectRatiosAndNotches) {
    const ScreenCase cases[] = {
        {"tablet, no insets", 1536, 2048, 0, 2048, true, 852, 1136, 0, 0, 0},
        {"design aspect", 640, 1136, 0, 1136, true, 640, 1136, 0, 0, 0},
        {"notched, not Android", 1125, 2436, 102, 2304, false, 640, 1386, 75, 153, 132},
        // The larger inset counts as the notch and the logical screen grows by it.
        {"wide, not Android, bottom inset larger", 1536, 2048, 40, 2028, false, 869, 1158, 22, 0, 40},
        {"Android notch, first computation", 1080, 2340, 0, 2260, true, 640, 1387, 101, 171, 171},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(c.w, c.h, c.y, c.yMax, c.android);
        // Drops what the case before left behind. Without it the Android case would not be a first
        // computation.
        LogicScreen::Refresh();
        int ver = LogicScreen::ver();
        LogicScreen::Update();
        EXPECT_EQ(LogicScreen::ver(), ver + 1);
        // These getters return what Update stored. On Android another computation would already
        // move the notch from 101 to 74.
        EXPECT_EQ(LogicScreen::logicWidth(), c.width);
        EXPECT_EQ(LogicScreen::logicHeight(), c.height);
        EXPECT_EQ(LogicScreen::logicNotch(), c.notch);
        EXPECT_EQ(LogicScreen::fixHeight(), c.fixHeight);
        EXPECT_EQ(LogicScreen::rawNotch(), c.rawNotch);
    }
}

TEST_F(ScreenAdaptationTest, AnAndroidNotchSettlesAfterAFewReads) {
    SetScreen(1080, 2340, 0, 2260, true);
    LogicScreen::Refresh();
    std::vector<int> notches;
    for (int i = 0; i < 10; ++i)
        notches.push_back(LogicScreen::notch());
    // The screen does not change, yet the values do: each computation builds on the one before,
    // swinging above and below with smaller steps until it rests at 83.
    EXPECT_EQ(notches, (std::vector<int>{101, 74, 87, 81, 84, 82, 83, 83, 83, 83}));
    int ver = LogicScreen::ver();
    EXPECT_EQ(LogicScreen::width(), 640);
    EXPECT_EQ(LogicScreen::height(), 1387);
    EXPECT_EQ(LogicScreen::FixHeight(), 141);
    EXPECT_EQ(LogicScreen::rawNotch(), 141);
    EXPECT_EQ(LogicScreen::ver(), ver); // settled: reads no longer compute
}

TEST_F(ScreenAdaptationTest, AnAndroidScreenJustTallerThanTheDesignAlternatesWithoutChangingTheNumbers) {
    // 640 × 1280 / 720 rounds to 1138, two units above the design height.
    SetScreen(720, 1280, 0, 1280, true);
    LogicScreen::Refresh();
    std::vector<int> fix;
    for (int i = 0; i < 4; ++i) {
        int ver = LogicScreen::ver();
        EXPECT_EQ(LogicScreen::notch(), 0);
        // Here a read of notch() computes every time and never settles. Only fixHeight flips
        // between 1 and 0; the sizes that layouts use stay put.
        EXPECT_EQ(LogicScreen::ver(), ver + 1);
        EXPECT_EQ(LogicScreen::logicWidth(), 640);
        EXPECT_EQ(LogicScreen::logicHeight(), 1138);
        fix.push_back(LogicScreen::fixHeight());
    }
    EXPECT_EQ(fix, (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(ScreenAdaptationTest, ADegenerateScreenStillGivesFiniteNumbers) {
    SetScreen(0, 0, 0, 0, false);
    LogicScreen::Refresh();
    EXPECT_GE(LogicScreen::width(), 0);
    // The safe area has no height, so the notch takes up the whole screen, and the logical height
    // must still be above zero.
    SetScreen(100, 200, 0, 0, false); // all notch
    EXPECT_GT(LogicScreen::height(), 0);
}

TEST_F(ScreenAdaptationTest, TheRootCanvasScalesToTheLogicalScreenAndWindowsSitBelowTheNotch) {
    SetScreen(1125, 2436, 102, 2304, false);
    rt().RunFrames(3);
    auto* scaler = root->gameObject()->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution, (Vector2{640, 1386}));
    auto* game = root->gameUI.Get();
    EXPECT_EQ(game->sizeDelta, (Vector2{640, 1386 - 75}));
    // Taking 75 off the top of a centred rectangle lowers its centre by half of that.
    EXPECT_EQ(game->anchoredPosition, (Vector2{0, -37.5f}));
    // The window parent's top edge is the notch's bottom edge, in screen pixels.
    EXPECT_NEAR(ScreenRectOf(game).y, 75 * 1125 / 640.f, 1);

    auto* band = GameObject::FindRoot("NotchBand")->FindChild("Mask");
    EXPECT_TRUE(band->activeSelf());
    // The band is sized in screen pixels, so it takes the raw 132 and not the logical 75.
    EXPECT_EQ(band->transform()->sizeDelta, (Vector2{0, 132}));

    SetScreen(640, 1136, 0, 1136, false);
    rt().RunFrames(3);
    EXPECT_FALSE(band->activeSelf());
    EXPECT_EQ(game->sizeDelta, (Vector2{640, 1136}));
}

TEST_F(ScreenAdaptationTest, TheViewFollowsTheScreenSizeButNotTheNotchAlone) {
    SetScreen(1125, 2436, 0, 2436, false);
    auto* cam = GameObject::Create("Camera")->AddComponent<game::AdjustCamera>();
    EXPECT_EQ(game::AdjustCamera::instance(), cam);
    EXPECT_EQ(cam->orthographicSize, 1386 * 0.5f);
    // Only the safe area changes. The logical size stays 640 by 1386, so the camera must keep its
    // half height of 693.
    SetScreen(1125, 2436, 0, 2300, false);
    rt().RunFrame();
    EXPECT_EQ(cam->orthographicSize, 1386 * 0.5f);
    SetScreen(1536, 2048, 0, 2048, false);
    rt().RunFrame();
    EXPECT_EQ(cam->orthographicSize, 568);
}

TEST_F(ScreenAdaptationTest, BackgroundsScaleToTheLogicalWidthOnceAndElementsMoveNextToTheNotch) {
    SetScreen(1536, 2048, 0, 2048, false); // 852 logical units wide
    auto* bg = GameObject::Create("Bg", gameUI());
    bg->transform()->sizeDelta = {640, 1136};
    auto* scale = bg->AddComponent<game::ScaleBG>();
    rt().RunFrame();
    EXPECT_FLOAT_EQ(bg->transform()->localScale.x, 852 / 640.f);
    // Switches itself off once it has scaled, so later screen changes do not reach it.
    EXPECT_FALSE(scale->enabled());

    SetScreen(1125, 2436, 102, 2304, false); // notch 75
    auto* badge = GameObject::Create("Badge", gameUI());
    badge->transform()->anchoredPosition = {0, 100};
    badge->AddComponent<game::HairPosFixer>();
    rt().RunFrame();
    // The element moves up by 65, ten less than the notch of 75, from the position it had before
    // the component was added.
    EXPECT_EQ(badge->transform()->anchoredPosition.y, 165);
}

TEST_F(ScreenAdaptationTest, AClampedElementStaysInItsBoxAndAMinimumAboveItsMaximumWins) {
    struct Case {
        float minX, maxX, minY, maxY;
        Vector3 from, to;
    } cases[] = {
        {-50, 50, -20, 20, {80, -90, 3}, {50, -20, 3}},
        {-50, 50, -20, 20, {10, 5, 0}, {10, 5, 0}},
        {10, 0, 0, 0, {-300, 0, 0}, {10, 0, 0}},
        {10, 0, 0, 0, {300, 0, 0}, {10, 0, 0}},
    };
    for (const auto& c : cases) {
        auto* go = GameObject::Create("Clamped");
        go->transform()->SetPosition(c.from);
        auto* clamp = go->AddComponent<game::PositionAlgin>();
        clamp->minX = c.minX;
        clamp->maxX = c.maxX;
        clamp->minY = c.minY;
        clamp->maxY = c.maxY;
        // Align is called directly, so no frame is needed. z passes through unchanged. With minX
        // 10 above maxX 0, both -300 and 300 end at 10, so the minimum has the last word.
        clamp->Align();
        EXPECT_EQ(go->transform()->position(), c.to);
    }
}

} // namespace
