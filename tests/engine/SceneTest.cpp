#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

TEST(Scene, Smoke) {
    engine::Runtime rt;
    auto* go = engine::GameObject::Create("a");
    EXPECT_EQ(go->name(), "a");
    rt.RunFrames(2);
}
