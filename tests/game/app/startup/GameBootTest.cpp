// The boot's stages run once a runtime; a hook that two subsystems answer, or a developer option the
// game cannot use, stops it with its reason instead of a start that silently differs.

#include "tests/game/data/account/AccountScene.h"
#include "tests/support/BootStages.h"

#include "engine/Log.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/window/UiHooks.h"

#include <string>
#include <vector>

namespace {

class GameBootTest : public accounttest::AccountScene {};

TEST_F(GameBootTest, EachStageRunsOnceARuntime) {
    ASSERT_TRUE(testsupport::BootStages(kGameBootHooks | kGameBootGuides));
    EXPECT_TRUE(game::RuleHooks::Instance().showRewards.installed());
    EXPECT_TRUE(game::UiHooks::Instance().showHome.installed());
    for (unsigned stage : {kGameBootHooks, kGameBootGuides, kGameBootUiRoot, kGameBootComponents}) {
        engine::LogCapture log;
        EXPECT_FALSE(testsupport::BootStages(stage)) << stage;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already ran")) << stage;
    }
}

TEST_F(GameBootTest, AHookAnsweredTwiceStopsTheBootNamingIt) {
    game::RuleHooks::Instance().showRewards.Install(
        [](std::vector<game::ItemReceiveData>, engine::Vector3) { return engine::CompletedTask(); });
    engine::LogCapture log;
    EXPECT_FALSE(testsupport::BootStages(kGameBootHooks));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "hook showRewards installed twice"));
}

TEST_F(GameBootTest, OptionsTheGameCannotUseAreRefused) {
    struct Case {
        const char* what;
        GameBootOptions options;
    };
    auto with = [](auto set) {
        GameBootOptions o{};
        o.silent = 1;
        o.assetsReady = 1;
        o.hostReady = 1;
        set(o);
        return o;
    };
    const Case cases[] = {
        {"an empty idiom", with([](GameBootOptions& o) { o.idiom = ""; })},
        {"an idiom too long",
         with([](GameBootOptions& o) { o.idiom = "一二三四五六七八九十一二三四五六七"; })},
        {"text that is not UTF-8", with([](GameBootOptions& o) { o.idiom = "\xff\xfe"; })},
        {"a negative level", with([](GameBootOptions& o) { o.level = -3; })},
        {"windows counted but not given", with([](GameBootOptions& o) { o.windowCount = 1; })},
        {"a host script that is not there", with([](GameBootOptions& o) {
             o.stages = kGameBootHooks;
             o.hostReady = 0;
             o.hostScript = "/no/such/script.json";
         })},
        {"a level that does not exist", with([](GameBootOptions& o) {
             o.stages = kGameBootStartUp;
             o.level = 99999;
         })},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameBoot(&c.options), kGameBootBadOption) << c.what;
}

} // namespace
