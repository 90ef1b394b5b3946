#pragma once
// A runtime on the virtual clock with its own data and cache folders: every test starts from a
// clean process state (singletons live in the runtime).

#include "engine/Runtime.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() {
        engine::RuntimeOptions o;
        o.dataDir = dir_.path() / "data";
        o.cacheDir = dir_.path() / "cache";
        o.randomSeed = 12345;
        rt_ = std::make_unique<engine::Runtime>(o);
    }
    engine::Runtime& rt() { return *rt_; }
    const std::filesystem::path& dir() const { return dir_.path(); }

private:
    TempDir dir_;
    std::unique_ptr<engine::Runtime> rt_;
};

} // namespace testsupport
