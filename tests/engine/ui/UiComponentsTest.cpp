#include "engine/ui/UiComponents.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/RuntimeFixture.h"

using namespace engine;

namespace {

class UiComponentsTest : public testsupport::RuntimeTest {};

TEST_F(UiComponentsTest, WindowFilesCreateWidgetsByName) {
    RegisterUiComponents();
    const char* names[] = {"Image",
                           "RawImage",
                           "Selectable",
                           "Button",
                           "Toggle",
                           "ToggleGroup",
                           "ScrollRect",
                           "HorizontalLayoutGroup",
                           "VerticalLayoutGroup",
                           "GridLayoutGroup",
                           "ContentSizeFitter",
                           "LayoutElement",
                           "EventSystem",
                           "EventTrigger",
                           "Canvas",
                           "CanvasScaler",
                           "CanvasGroup",
                           "RectMask2D"};
    GameObject* go = GameObject::Create("node");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const ComponentType* type = ComponentRegistry::Get().Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->name, name);
    }
    EXPECT_NE(dynamic_cast<Button*>(go->AddComponent("Button")), nullptr);
    EXPECT_NE(dynamic_cast<ScrollRect*>(go->AddComponent("ScrollRect")), nullptr);
}

} // namespace
