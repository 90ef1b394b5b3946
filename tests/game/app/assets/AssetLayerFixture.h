#pragma once
// A runtime with a scratch project ("<dir>/project/Assets/…") packed by the real packer into
// "<dir>/packaged", the layer pointed at it, and helpers to run awaited loads on the frame loop.

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/AssetPacker.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/ImageCodec.h"
#include "engine/render/Texture.h"
#include "game/app/assets/AssetsManager.h"
#include "game/app/assets/Bundles.h"
#include "game/app/assets/Utility.h"
#include "tests/support/Await.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace assetlayertest {

namespace fs = std::filesystem;

// A bundle file written by hand into `folder`, named like the bundle.
inline void WriteBundle(const fs::path& folder, const std::string& bundle,
                        const std::vector<std::pair<std::string, std::string>>& files) {
    engine::BundleWriter w(bundle);
    for (auto& [path, bytes] : files)
        w.Add(path, bytes);
    fs::create_directories(folder);
    ASSERT_TRUE(w.Write(folder / bundle));
}

// Runs frames until the entry's completion has run; false when it never did.
inline bool Complete(const std::shared_ptr<game::Asset>& entry, int maxFrames = 3000) {
    auto fired = std::make_shared<bool>(false);
    entry->completed.AddListener([fired](game::Asset&) { *fired = true; });
    return engine::Runtime::Current().RunUntil([fired] { return *fired; }, maxFrames);
}

class LayerTest : public testsupport::RuntimeTest {
protected:
    LayerTest() {
        engine::RegisterAssetDecoders();
        fs::create_directories(project() / "Assets" / "Res");
        game::Utility::State().dataPath = packaged().string();
    }

    fs::path project() const { return dir() / "project"; }
    fs::path packaged() const { return dir() / "packaged"; }
    fs::path bundleFolder() const { return packaged() / "AssetBundles" / "Linux"; }
    fs::path updateFolder() { return rt().dataDir() / "AssetBundles" / "Linux"; }

    void Write(const std::string& projectPath, const std::string& bytes) const {
        auto file = project() / projectPath;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void WritePng(const std::string& projectPath, int w, int h) const {
        engine::Texture tex(w, h);
        std::fill(tex.mutablePixels().begin(), tex.mutablePixels().end(), uint8_t{200});
        auto png = engine::EncodePng(tex);
        ASSERT_TRUE(png);
        Write(projectPath, *png);
    }
    // A window file whose one image shows `picture`.
    static std::string WindowShowing(const std::string& picture) {
        return R"({"name":"W","components":[{"type":"Image","fields":{"sprite":{"asset":")" + picture +
               R"("}}}]})";
    }

    void Pack() { ASSERT_TRUE(engine::PackPackaged(project(), packaged())); }
    size_t FileSize(const std::string& bundle) const { return fs::file_size(bundleFolder() / bundle); }

    std::string Initialize() { return testsupport::Await(game::AssetsManager::Initialize()); }
    void PackAndInitialize() {
        Pack();
        ASSERT_EQ(Initialize(), "");
    }

    static std::shared_ptr<game::Bundle> BundleNamed(const std::string& bundleName) {
        for (auto& b : game::Bundles::State().bundles)
            if (b->bundleName == bundleName) return b;
        return nullptr;
    }
    static std::shared_ptr<game::Asset> EntryOf(const std::string& path) {
        for (auto& a : game::Assets::State().assets)
            if (a->name == path) return a;
        return nullptr;
    }
};

} // namespace assetlayertest
