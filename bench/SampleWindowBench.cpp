// Layout and render of the Sample window, per frame: headless (null device) and offscreen.

#include "bench/BenchSupport.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/AssetRuntime.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiComponents.h"

#include <benchmark/benchmark.h>


namespace {

engine::RuntimeOptions Options() {
    return bench::Options("ic-bench-sample");
}

void OpenSample() {
    engine::RegisterUiComponents();
    engine::RegisterTextComponents();
    engine::RegisterAssetDecoders();
    engine::UseFolderAssets(IC_PROJECT_ROOT);
    auto* root = engine::GameObject::Create("UIRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    auto prefab = engine::LoadAsset<engine::PrefabAsset>("Assets/Res/UI/Sample.prefab");
    if (prefab) engine::Instantiate(*prefab, root);
}

void BM_SampleFrameHeadless(benchmark::State& state) {
    engine::Runtime rt(Options());
    OpenSample();
    rt.RunFrames(3);  // glyphs rasterised, meshes built
    for (auto _ : state) rt.RunFrame();
    state.counters["vertices"] = static_cast<double>(engine::UISystem::Get().lastVertexCount());
}
BENCHMARK(BM_SampleFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_SampleFrameOffscreen(benchmark::State& state) {
    engine::OffscreenRenderDevice device;
    engine::Runtime rt(Options());
    engine::UISystem::Get().SetDevice(&device);
    OpenSample();
    rt.RunFrames(3);
    for (auto _ : state) rt.RunFrame();
    engine::UISystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_SampleFrameOffscreen)->Unit(benchmark::kMillisecond);

} // namespace
