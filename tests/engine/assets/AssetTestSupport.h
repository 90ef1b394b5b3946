/*
 * Lets asset tests fill a project folder with files and generated pictures, and read single pixels
 * back from a texture.
 */
#pragma once
// A runtime with the engine's decoders and a scratch project tree ("<dir>/project/Assets/Res/…").

#include "engine/assets/AssetDecoders.h"
#include "engine/assets/ImageCodec.h"
#include "engine/render/Texture.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace assetstest {

class ProjectTest : public testsupport::RuntimeTest {
protected:
    ProjectTest() {
        engine::RegisterAssetDecoders();
        std::filesystem::create_directories(project() / "Assets" / "Res");
    }

    std::filesystem::path project() const { return dir() / "project"; }

    // Creates missing parent folders and replaces an existing file. Binary mode keeps the bytes
    // exactly as given.
    void Write(const std::string& projectPath, const std::string& bytes) const {
        auto file = project() / projectPath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // A w×h PNG of one colour.
    void WritePng(const std::string& projectPath, int w, int h, uint8_t r, uint8_t g, uint8_t b,
                  uint8_t a = 255) const {
        engine::Texture tex(w, h);
        for (size_t i = 0; i < tex.pixels().size(); i += 4) {
            auto& px = tex.mutablePixels();
            px[i] = r;
            px[i + 1] = g;
            px[i + 2] = b;
            px[i + 3] = a;
        }
        auto png = engine::EncodePng(tex);
        // A failed ASSERT returns from this helper only: no file is written, and the calling test
        // goes on.
        ASSERT_TRUE(png);
        Write(projectPath, *png);
    }
};

// Four bytes a pixel, row after row: in a texture 5 wide, pixel (2, 1) starts at byte (1 * 5 + 2)
// * 4 = 28. The coordinates must lie inside the texture, as nothing here checks them.
inline std::array<int, 4> PixelAt(const engine::Texture& tex, int x, int y) {
    const uint8_t* p = tex.pixels().data() + (static_cast<size_t>(y) * tex.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace assetstest
