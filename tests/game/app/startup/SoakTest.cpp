// A long session off line: the start-up from a fresh data folder, then a player who plays every
// packaged level in a row, taps "下一关" after each and goes home now and then. Nothing may log an
// error, and the memory in use late in the session stays where it was early on. Under the sanitizers (whose allocator holds freed memory back) it plays fewer levels
// and only reports the memory.

#include "tests/game/app/native/NativeScene.h"
#include "tests/game/app/startup/StartupScene.h"
#include "tests/support/UiDriver.h"

#include "engine/ui/Button.h"
#include "engine/text/FontLibrary.h"
#include "game/data/config/ConfigMgr.h"
#include "game/home/Home.h"
#include "game/home/HomeStartBtn.h"
#include "game/puzzle/AnswerTile.h"
#include "game/puzzle/FinishLayer.h"
#include "game/puzzle/TileActor.h"
#include "game/puzzle/TilesManager.h"

#include <chrono>
#include <cstdio>
#include <fstream>

using namespace game;

namespace {

#ifdef IC_SANITIZE_BUILD
constexpr int kLevels = 50;
constexpr bool kChecksMemory = false;
#else
constexpr int kLevels = 400;
constexpr bool kChecksMemory = true;
#endif
constexpr int kEarlyLevel = kLevels >= 100 ? 50 : 10;
constexpr int kHomeEvery = 25;

// Resident memory of this process, in kB.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

size_t CountIn(engine::GameObject* go) {
    size_t n = 1;
    for (auto& c : go->children()) n += CountIn(c.get());
    return n;
}
size_t CountObjects() {
    size_t n = 0;
    for (auto& r : engine::Runtime::Current().roots()) n += CountIn(r.get());
    return n;
}

struct Memory {
    long residentKb = 0;
    int glyphPages = 0;
    size_t objects = 0;
};

Memory Measure() {
    return {ResidentKb(), engine::FontLibrary::Get().atlas().pageCount(), CountObjects()};
}

class SoakTest : public nativetest::NativeScene {
protected:
    // Frames of a slower phone: half as many for the same session.
    SoakTest() : NativeScene(1.0 / 30) { startuptest::PrepareFirstScene(); }

    TilesManager* Board() const {
        auto* window = InGame::Instance();
        return window ? window->gameObject()->GetComponentInChildren<TilesManager>() : nullptr;
    }
    // Taps the right pool tile for each waiting cell, as a player who knows the answers.
    bool PlayLevel(int level) {
        if (!rt().RunUntil([&] { return startuptest::BoardRunning() && Board()->SelectedTile(); }, 600)) return false;
        if (InGame::Instance()->gameController->level != level) return false;
        rt().RunFrames(45); // the pool rises in from below the toolbar
        for (int taps = 0; taps < 200; ++taps) {
            auto* cell = Board()->SelectedTile();
            if (!cell) return true;
            AnswerTile* pick = nullptr;
            for (auto& tile : Board()->answers)
                if (tile && tile->Isvalid() && tile->data->Word() == cell->data->Word()) pick = tile.Get();
            if (!pick) {
                ADD_FAILURE() << "no pool tile for " << cell->data->Word() << " at level " << level;
                return false;
            }
            if (!testsupport::Tap(pick->gameObject())) {
                // Says what covers the tile.
                auto hits = engine::UISystem::Get().Raycast(testsupport::ScreenCenterOf(pick->gameObject()));
                std::string path;
                for (auto* o = hits.empty() ? nullptr : hits.front()->gameObject(); o; o = o->parent())
                    path = o->name() + "/" + path;
                ADD_FAILURE() << "the tap on " << cell->data->Word() << " at level " << level << " hit " << path;
                return false;
            }
        }
        return false;
    }
    FinishLayer* WaitForFinish() {
        FinishLayer* finish = nullptr;
        rt().RunUntil(
            [&] {
                finish = gameUI()->GetComponentInChildren<FinishLayer>();
                return finish && finish->spendBtn && InputOn();
            },
            600);
        return finish;
    }
};

TEST_F(SoakTest, EveryLevelInARowOffLine) {
    engine::LogCapture log;
    LoadScript(startuptest::HostScript(false));
    auto* loading = startuptest::OpenLoading();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(rt().RunUntil([&] { return loading->stage() == Loading::Stage::Done; }, 3000));
    ASSERT_EQ(loading->entry(), Loading::Entry::Puzzle);
    ASSERT_FALSE(InitMark::Instance().hasNetwork);
    // Enough energy for every "下一关".
    PlayerData::Instance().energy = kLevels + 10;

    const auto started = std::chrono::steady_clock::now();
    Memory early, late;
    for (int level = 1; level <= kLevels; ++level) {
        ASSERT_TRUE(PlayLevel(level)) << "level " << level;
        FinishLayer* finish = WaitForFinish();
        ASSERT_NE(finish, nullptr) << "level " << level;
        ASSERT_EQ(PlayerData::Instance().level, level + 1);
        if (level == kEarlyLevel) early = Measure();
        if (level == kLevels) {
            late = Measure();
            break;
        }
        if (level % kHomeEvery == 0) {
            ASSERT_TRUE(testsupport::Tap(finish->homeBtn->gameObject()));
            // The next level starts from the home screen's play button.
            ASSERT_TRUE(rt().RunUntil([] { return game::Home::instance() && game::Home::instance()->gameObject()->activeInHierarchy(); }, 300));
            rt().RunFor(1.0); // the fade-in
            ASSERT_TRUE(testsupport::Tap(game::Home::instance()->startBtn->gameObject())) << "level " << level;
            ASSERT_TRUE(rt().RunUntil([] { return startuptest::BoardRunning(); }, 300)) << "level " << level;
        } else {
            ASSERT_TRUE(testsupport::Tap(finish->spendBtn->gameObject()));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soak: %d levels in %.1f s; at level %d resident %ld kB (glyph pages %d, objects %zu), at level %d "
                "%ld kB (glyph pages %d, objects %zu)\n",
                kLevels, seconds, kEarlyLevel, early.residentKb, early.glyphPages, early.objects, kLevels,
                late.residentKb, late.glyphPages, late.objects);
    // The host's answers are logged at error level on arrival, as the phone's bridge does; those
    // are not errors of the game.
    for (const auto& m : log.messages())
        if (m.level == engine::LogLevel::Error && !m.text.starts_with("host ")) ADD_FAILURE() << m.text;
    ASSERT_GT(early.residentKb, 0);
    if (!kChecksMemory) return;
    EXPECT_LE(late.residentKb, early.residentKb * 11 / 10) << "memory grows over the session";
    // The glyph pages of every character met so far are recycled, never held past the bound.
    EXPECT_LE(late.glyphPages, engine::GlyphAtlas::kDefaultMaxPages);
    EXPECT_EQ(engine::FontLibrary::Get().atlas().overflowCount(), 0);
}

} // namespace
