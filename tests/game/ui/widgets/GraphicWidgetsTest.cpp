/*
 * Runs the small display components on a live UI scene: picking a sprite by index, showing one
 * child out of several, step dots, graying out and spreading a tint. Each test builds its objects
 * under gameUI(), sets the component's fields directly and then checks sprites, active flags,
 * materials or colours. The picker, the switcher and the step calls are checked straight after the
 * call, while the building of the dots, the graying and the tint are checked only after
 * rt().RunFrame().
 */
#include "game/ui/widgets/ContentSwitcherUI.h"
#include "game/ui/widgets/ImageGroupUI.h"
#include "game/ui/lists/PageProgress.h"
#include "game/ui/widgets/UIColor.h"
#include "game/ui/effects/UIGray.h"
#include "tests/game/ui/UiTestScene.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class WidgetsTest : public uitest::UiTestScene {
protected:
    // Each call makes a new object, so comparing pointers tells which sprite was chosen.
    static SpritePtr NewSprite() { return std::make_shared<Sprite>(); }
    GameObject* Node(const char* name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent : gameUI());
    }
};

TEST_F(WidgetsTest, SpritePickerClampsAndLogsOutOfRange) {
    auto* go = Node("Title");
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<game::ImageGroupUI>();
    group->image = image;
    // An offset of 1 makes callers count from 1: SetImage(1) shows images[0] and SetImage(3) shows
    // images[2].
    group->idxOffset = 1;
    group->images = {NewSprite(), NewSprite(), NewSprite()};
    // An index out of range still shows the nearest end besides logging: 4 less the offset is 3,
    // past the last slot 2, so images[2] appears.
    struct Case {
        int idx, shown;
        bool error;
    } cases[] = {{1, 0, false}, {3, 2, false}, {0, 0, true}, {4, 2, true}, {-100, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idx);
        LogCapture log;
        group->SetImage(c.idx);
        EXPECT_EQ(image->sprite, group->images[c.shown]);
        EXPECT_EQ(log.Contains(LogLevel::Error, "imageGroup数组下标越界"), c.error);
    }
}

TEST_F(WidgetsTest, SwitcherShowsOneChild) {
    auto* go = Node("Me");
    auto* sw = go->AddComponent<game::ContentSwitcherUI>();
    // Two children share a name, so that SetName can be seen to show both and return the first.
    GameObject* kids[] = {Node("Rank", go), Node("None", go), Node("Rank", go)};
    EXPECT_EQ(sw->SetIdx(1), kids[1]);
    EXPECT_FALSE(kids[0]->activeSelf());
    EXPECT_TRUE(kids[1]->activeSelf());
    EXPECT_EQ(sw->SetIdx(7), nullptr);
    for (auto* k : kids)
        EXPECT_FALSE(k->activeSelf()) << "beyond the children: all hidden";
    // The index is kept as given, even when no child stands at it.
    EXPECT_EQ(sw->idx, 7);
    EXPECT_EQ(sw->SetName("Rank"), kids[0]);
    EXPECT_TRUE(kids[2]->activeSelf());
    EXPECT_FALSE(kids[1]->activeSelf());
}

TEST_F(WidgetsTest, StepDots) {
    auto* go = Node("Progress");
    auto* progress = go->AddComponent<game::PageProgress>();
    auto* tpl = Node("Dot", go);
    tpl->SetActive(false);
    tpl->AddComponent<Image>();
    auto* dot = tpl->AddComponent<game::PagePoint>();
    auto full = NewSprite(), empty = NewSprite();
    dot->fullSprite = full;
    dot->emptySprite = empty;
    progress->point = tpl;
    progress->count = 4;
    progress->pointSpace = {30, 0};
    rt().RunFrame();
    ASSERT_EQ(progress->points.size(), 4u);
    // Dots stand at multiples of pointSpace, so the fourth is at 3 * 30 = 90.
    EXPECT_FLOAT_EQ(progress->points[3]->gameObject()->transform()->localPosition().x, 90);
    auto fullCount = [&] {
        int n = 0;
        for (auto& p : progress->points)
            n += p->gameObject()->GetComponent<Image>()->sprite == full;
        return n;
    };
    // Ten steps on four dots stop at the last index, 3.
    progress->TakeStep(10);
    EXPECT_EQ(progress->index, 3);
    EXPECT_EQ(fullCount(), 4);
    progress->SetProgress(1);
    EXPECT_EQ(fullCount(), 1);
    EXPECT_EQ(progress->index, 3) << "SetProgress leaves the step index";
    progress->UndoStep(1);
    EXPECT_EQ(progress->index, 2);
    // A negative count changes nothing; it does not step forward.
    progress->UndoStep(-3);
    EXPECT_EQ(progress->index, 2);
    // Undoing past the start stops at -1, where no dot is full.
    progress->UndoStep(10);
    EXPECT_EQ(progress->index, -1);
    EXPECT_EQ(fullCount(), 0);
}

TEST_F(WidgetsTest, GrayOutGivesBackEachGraphicsOwnMaterial) {
    auto* go = Node("Button");
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    auto* gray = go->AddComponent<game::UIGray>();
    gray->grayMat = std::make_shared<Material>();
    auto* label = Node("Label", go)->AddComponent<Image>();
    // One graphic has a material of its own and the other has none, so a restore that used a
    // single shared value would fail for one of them.
    auto emoji = std::make_shared<Material>();
    label->material = emoji;
    auto* hidden = Node("Hidden", go);
    auto* hiddenImage = hidden->AddComponent<Image>();
    hidden->SetActive(false);
    rt().RunFrame();
    EXPECT_EQ(label->material, emoji) << "interactable: own materials";
    button->interactable = false;
    rt().RunFrame();
    EXPECT_EQ(label->material, gray->grayMat);
    EXPECT_EQ(hiddenImage->material, gray->grayMat) << "inactive ones too";
    button->interactable = true;
    rt().RunFrame();
    EXPECT_EQ(label->material, emoji);
    EXPECT_EQ(hiddenImage->material, nullptr);
}

TEST_F(WidgetsTest, ColourSpreadsToChildren) {
    auto* go = Node("Tinted");
    auto* own = go->AddComponent<Image>();
    go->AddComponent<game::UIColor>();
    auto* child = Node("Child", go)->AddComponent<Image>();
    own->SetColor({1, 0, 0, 1});
    rt().RunFrame();
    EXPECT_EQ(child->color, (Color{1, 0, 0, 1}));
}

} // namespace
