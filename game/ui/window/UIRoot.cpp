#include "game/ui/window/UIRoot.h"

#include "game/ui/screen/AdjustCanvas.h"
#include "game/ui/screen/AdjustNotch.h"
#include "game/ui/UiWindowComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/Layers.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
struct UIRootSlot {
    engine::Handle<UIRoot> instance;
};
UIRootSlot& Slot() {
    return engine::Runtime::Current().Singleton<UIRootSlot>();
}
} // namespace

UIRoot* UIRoot::instance() {
    return Slot().instance.Get();
}

void UIRoot::Fields(engine::FieldVisitor& v) {
    v.Field("gameUI", gameUI);
    v.Field("DebugLayer", DebugLayer);
    v.Field("eventSystem", eventSystem);
    v.Field("IsShowLogPlus", IsShowLogPlus);
    v.Field("logViewer", logViewer);
}

void UIRoot::Awake() {
    gameObject()->dontDestroyOnLoad = true;
    if (DebugLayer) engine::Destroy(DebugLayer.Get());
    Slot().instance = this;
    // The ad controller belongs to the shop subsystem; it is attached once that registers it.
    if (engine::ComponentRegistry::Get().Find("AdvertiserController"))
        gameObject()->AddComponent("AdvertiserController");
    // The saving and the clock check belong to the account, which registers them.
    if (engine::ComponentRegistry::Get().Find("AutoSave"))
        gameObject()->AddComponent("AutoSave");
}

UIRoot* UIRoot::CreateScene() {
    // Components keep the name they were first created under.
    RegisterUiWindowComponents();
    auto* rootGo = engine::GameObject::Create("UIRoot");
    rootGo->AddComponent<engine::Canvas>();
    rootGo->AddComponent<engine::CanvasScaler>();
    rootGo->AddComponent<AdjustCanvas>();

    auto* gameGo = engine::GameObject::Create("GameUI", rootGo);
    // A nested canvas measured in logical units: AdjustCanvas keeps it below the notch.
    gameGo->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    gameGo->AddComponent<AdjustCanvas>();

    auto* esGo = engine::GameObject::Create("EventSystem", rootGo);
    auto* es = esGo->AddComponent<engine::EventSystem>();

    auto* root = rootGo->AddComponent<UIRoot>();
    root->gameUI = gameGo->transform();
    root->eventSystem = es;

    // The band measures in screen pixels, drawn above everything.
    auto* notchGo = engine::GameObject::Create("NotchBand");
    auto* notchCanvas = notchGo->AddComponent<engine::Canvas>();
    notchCanvas->sortingOrder = 30000;
    auto* notchScaler = notchGo->AddComponent<engine::CanvasScaler>();
    notchScaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    notchScaler->scaleFactor = 1;
    auto* maskGo = engine::GameObject::Create("Mask", notchGo);
    auto* mt = maskGo->transform();
    mt->anchorMin = {0, 1};
    mt->anchorMax = {1, 1};
    mt->pivot = {0.5f, 1};
    mt->sizeDelta = {0, 0};
    auto* mask = maskGo->AddComponent<engine::Image>();
    mask->color = engine::Color{0, 0, 0, 1};
    mask->raycastTarget = false;
    maskGo->SetActive(false);
    notchGo->AddComponent<AdjustNotch>()->mask = mask;
    // Windows lie on the UI layer, as their files say; so do the canvases that hold them.
    for (auto* go : {rootGo, gameGo, esGo, notchGo, maskGo})
        go->layer = engine::layers::UI;
    return root;
}

} // namespace game
