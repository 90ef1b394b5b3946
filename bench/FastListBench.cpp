// A vertical recycling list scrolled frame by frame: the frame's cost must not grow with the
// number of rows, since only the rows in view exist.

#include "bench/BenchSupport.h"
#include "game/ui/lists/FastListUI_VList.h"
#include "game/ui/lists/TextListItem.h"
#include "game/ui/UiWindowComponents.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiComponents.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

game::FastListUI_VList* MakeList(int rows) {
    using engine::GameObject;
    engine::RegisterUiComponents();
    engine::RegisterTextComponents();
    engine::RegisterAssetDecoders();
    game::RegisterUiWindowComponents();
    auto& screen = engine::Screen::Get();
    screen.width = 640;
    screen.height = 1136;
    auto* root = GameObject::Create("UIRoot");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    GameObject* go = GameObject::Create("List", root);
    go->SetActive(false);
    go->transform()->sizeDelta = {600, 1000};
    auto* scroll = go->AddComponent<engine::ScrollRect>();
    GameObject* viewport = GameObject::Create("Viewport", go);
    viewport->transform()->anchorMin = {0, 0};
    viewport->transform()->anchorMax = {1, 1};
    viewport->transform()->sizeDelta = {0, 0};
    GameObject* content = GameObject::Create("Content", viewport);
    GameObject* pool = GameObject::Create("Pool", go);
    GameObject* seed = GameObject::Create("Seed", go);
    seed->AddComponent<engine::Image>();
    auto* item = seed->AddComponent<game::TextListItem>();
    item->label = GameObject::Create("Label", seed)->AddComponent<engine::Text>();
    scroll->content = content->transform();
    scroll->viewport = viewport->transform();
    auto* list = go->AddComponent<game::FastListUI_VList>();
    list->itemSeed = item;
    list->scrollRect = scroll;
    list->poolRoot = pool->transform();
    list->content = content->transform();
    list->viewport = viewport->transform();
    go->SetActive(true);
    game::ListData data;
    // Labels of one length for every row count, so that only the list's own work differs.
    char label[32];
    for (int i = 0; i < rows; ++i) {
        std::snprintf(label, sizeof label, "第%05d行", i + 1);
        data.push_back(game::MakeListValue(std::string(label)));
    }
    list->SetDataSource(std::move(data));
    return list;
}

void BM_VerticalListScrolledFrameByFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    engine::Runtime rt(bench::Options("ic-bench-fastlist"));
    game::FastListUI_VList* list = MakeList(rows);
    // Past the start-up preload, which binds one more element a frame until each was bound once.
    rt.RunUntil([&] { return !list->preloading(); }, rows + 10);
    const float span = list->content->sizeDelta.y - 1000;
    float y = 0, step = 37; // a brisk finger: a third of a row a frame
    for (auto _ : state) {
        y += step;
        if (y > span || y < 0) {
            step = -step;
            y += 2 * step;
        }
        list->content->anchoredPosition = {0, y};
        rt.RunFrame();
    }
    state.counters["live"] = static_cast<double>(list->items().size());
    state.counters["made"] =
        static_cast<double>(list->content->gameObject()->childCount() + list->poolRoot->gameObject()->childCount());
}
BENCHMARK(BM_VerticalListScrolledFrameByFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
