/*
 * Feeds three JSON readers a text of 100,000 nested arrays and checks that they return nothing and
 * log the depth as the reason. Two of them parse a string, while the third reads a file from a
 * folder.
 */
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/PrefabAsset.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// The brackets balance, so with a fitting before and after the text is well-formed JSON and its
// depth is the sole ground for refusal.
std::string Deep(const std::string& before, const std::string& after) {
    return before + std::string(100000, '[') + std::string(100000, ']') + after;
}

// Each reader of files from outside refuses nesting this deep with an error instead of
// overflowing the stack.
TEST(DeepJsonReadersTest, EachReaderRefusesDeepNestingWithAnError) {
    LogCapture log;
    EXPECT_EQ(PrefabAsset::Parse(Deep(R"({"name":"W","children":)", "}"), "Assets/Res/UI/W.prefab"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "malformed window file Assets/Res/UI/W.prefab: JSON nested deeper"));

    log.Clear();
    EXPECT_FALSE(BundleManifest::Parse(Deep(R"({"version":1,"bundles":)", "}"), "Linux"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged bundle manifest in Linux: JSON nested deeper"));

    testsupport::TempDir dir;
    // ASSERT stops the test if the file cannot be written, because the read below depends on it.
    ASSERT_TRUE(WriteFileAtomic(dir.path() / std::string(BundleIndex::kFileName),
                                Deep(R"({"version":1,"paths":{},"bundles":)", "}")));
    log.Clear();
    EXPECT_FALSE(BundleIndex::Read(dir.path()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not JSON: JSON nested deeper"));
}

} // namespace
