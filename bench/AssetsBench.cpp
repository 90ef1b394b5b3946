// The asset layer: Initialize, then LoadAsync of 200 paths across four bundles, frames run on the
// virtual clock until every load has ended.

#include "engine/Runtime.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/AssetPacker.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/render/Texture.h"
#include "game/app/assets/AssetsManager.h"
#include "game/app/assets/Utility.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Package {
    fs::path root = fs::temp_directory_path() / "ic-bench-assets";
    std::vector<std::string> paths;

    Package() {
        fs::remove_all(root);
        engine::Texture tex(32, 32);
        for (size_t i = 0; i < tex.mutablePixels().size(); ++i)
            tex.mutablePixels()[i] = static_cast<uint8_t>(i * 7);
        const std::string png = *engine::EncodePng(tex);
        const char* folders[] = {"UI", "Textures", "Configs", "Effect"};
        for (int f = 0; f < 4; ++f)
            for (int i = 0; i < 50; ++i) {
                std::string path = "Assets/Res/" + std::string(folders[f]) + "/f" + std::to_string(i);
                std::string bytes;
                if (f == 1) {
                    path += ".png";
                    bytes = png;
                } else if (f == 2) {
                    path += ".json";
                    bytes = R"({"id":)" + std::to_string(i) + R"(,"name":"条目","values":[1,2,3,4,5,6,7,8]})";
                } else {
                    path += ".prefab";
                    bytes =
                        R"({"name":"W","components":[{"type":"Image","fields":{"sprite":{"asset":"Assets/Res/Textures/f)" +
                        std::to_string(i) + R"(.png"}}}]})";
                }
                fs::create_directories((root / path).parent_path());
                std::ofstream(root / path, std::ios::binary) << bytes;
                paths.push_back(path);
            }
        engine::PackPackaged(root, root / "packaged");
    }
    ~Package() { fs::remove_all(root); }
};

const Package& ThePackage() {
    static Package p;
    return p;
}

engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.dataDir = ThePackage().root / "data";
    o.cacheDir = ThePackage().root / "cache";
    return o;
}

bool Initialize(engine::Runtime& rt) {
    game::Utility::State().dataPath = (ThePackage().root / "packaged").string();
    auto init = game::AssetsManager::Initialize();
    rt.RunUntil([&] { return init.IsCompleted(); }, 1000);
    return init.IsCompleted() && init.Result().empty();
}

template <class T>
engine::Task<bool> LoadOne(std::string path) {
    auto load = game::AssetsManager::LoadAsync<T>(std::move(path));
    co_return (co_await load) != nullptr;
}

void BM_AssetsInitialize(benchmark::State& state) {
    engine::Logger::Get().SetConsoleLevel(engine::LogLevel::Error);
    ThePackage();
    for (auto _ : state) {
        engine::Runtime rt(Options());
        if (!Initialize(rt)) state.SkipWithError("Initialize failed");
    }
}
BENCHMARK(BM_AssetsInitialize)->Unit(benchmark::kMicrosecond);

void BM_AssetsLoadAsync200(benchmark::State& state) {
    engine::Logger::Get().SetConsoleLevel(engine::LogLevel::Error);
    const auto& paths = ThePackage().paths;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<engine::Runtime>(Options());
        if (!Initialize(*rt)) state.SkipWithError("Initialize failed");
        const int start = rt->time().frameCount;
        state.ResumeTiming();

        std::vector<engine::Task<bool>> loads;
        loads.reserve(paths.size());
        for (const auto& path : paths) {
            const std::string ext = path.substr(path.rfind('.') + 1);
            if (ext == "png")
                loads.push_back(LoadOne<engine::Sprite>(path));
            else if (ext == "json")
                loads.push_back(LoadOne<engine::TextAsset>(path));
            else
                loads.push_back(LoadOne<engine::PrefabAsset>(path));
        }
        rt->RunUntil(
            [&] { return std::all_of(loads.begin(), loads.end(), [](auto& t) { return t.IsCompleted(); }); },
            1000);
        frames = rt->time().frameCount - start;
        for (auto& t : loads)
            if (!t.IsCompleted() || !t.Result()) state.SkipWithError("a load failed");

        state.PauseTiming();
        loads.clear();
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["paths"] = static_cast<double>(paths.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}
BENCHMARK(BM_AssetsLoadAsync200)->Unit(benchmark::kMillisecond);

} // namespace
