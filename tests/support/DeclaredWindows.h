#pragma once
// Checks the window files of a folder's declared windows (game/ui/WindowFile.h) in the project tree.

#include "engine/assets/PrefabAsset.h"
#include "game/ui/window/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// Every declared window's file is under Assets/Res/UI and reads as a window file.
template <class List>
void ExpectDeclaredWindowFiles(const std::filesystem::path& projectRoot) {
    int count = 0;
    List::ForEach([&](std::string_view path) {
        ++count;
        const std::string full = game::UIManager::FullPath(path);
        std::ifstream in(projectRoot / full, std::ios::binary);
        if (!in) {
            ADD_FAILURE() << "declared window without a file: " << full;
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_NE(engine::PrefabAsset::Parse(text.str(), full), nullptr) << full;
    });
    EXPECT_GT(count, 0);
}

} // namespace testsupport
