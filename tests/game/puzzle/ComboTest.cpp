// Score and combo over sequences of judged idioms and moves, the combo sound and colour by the
// combo, the banners and the combo's time window on the virtual clock.

#include "tests/game/puzzle/BoardScene.h"

#include "engine/Asset.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UISystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/AudioSourceManager.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/puzzle/ComboBar.h"

#include <cmath>

using namespace boardtest;

namespace {

class ComboTest : public BoardScene {
protected:
    void SetUp() override {
        ASSERT_NE(board, nullptr);
        auto init = game::ConfigMgr::Instance().Init();
        ASSERT_TRUE(Finish(init));
        conf = game::ConfigMgr::Instance().GetOnlineConf();
        ASSERT_NE(conf, nullptr);
        conf->comboStart = 6;
        conf->comboCD = 0;
        bar = window->GetComponentInChildren<game::ComboBar>(true);
        ASSERT_NE(bar, nullptr);
        rt().RunFrames(1); // the bar listens from its first frame
    }
    void Play(const std::string& moves) {
        namespace ev = game::BoardEvent;
        auto& bus = *board->eventBus;
        for (char m : moves) switch (m) {
            case 'R': bus.Fire(ev::GroupRight, false); break;
            case 'H': bus.Fire(ev::GroupRight, true); break;
            case 'W': bus.Fire(ev::GroupWrong); break;
            case 'S': bus.Fire(ev::SelectNewTile); break;
            case 'C': bus.Fire(ev::Recall); break;
            case 'X': bus.Fire(ev::Restart); break;
            case 'Q': bus.Fire(ev::BackHome); break;
            }
    }
    bool Playing(const std::string& sound) {
        auto clip = engine::LoadAsset<engine::AudioClip>(game::SoundEffectManager::Instance().ClipPath(sound));
        auto* source = game::AudioSourceManager::Instance().GetAudioSource(clip);
        return source && source->isPlaying();
    }
    bool BarShown() const { return bar->gameObject()->activeSelf(); }

    game::OnlineConf* conf = nullptr;
    game::ComboBar* bar = nullptr;
    game::PlayerData& player = game::PlayerData::Instance();
};

TEST_F(ComboTest, ScoreAndComboOverMoves) {
    struct Case {
        const char* moves;
        bool rule;
        int startScore;
        int score, best, combo;
        bool shown;
    } cases[] = {
        {"RRR", false, 0, 30, 0, 0, false},
        {"RRR", true, 0, 59, 3, 3, true},
        {"RRW", true, 0, 28, 2, 0, false},      // 14 + 19 − 5
        {"W", true, 3, 0, 0, 0, false},         // never below 0
        {"RSR", true, 0, 28, 1, 1, true},       // another cell breaks the combo
        {"RC", true, 0, 14, 1, 0, true},        // recall breaks it but leaves the bar up
        {"RRX", true, 0, 0, 2, 0, false},       // a restart clears the score
        {"RQ", true, 0, 14, 1, 0, false},       // leaving breaks it
        {"RHR", true, 0, 14 + 10 + 19, 2, 2, true}, // a hinted idiom scores 10 and keeps the combo
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves);
        player.level = c.rule ? 6 : 5;
        player.finishScore = c.startScore;
        player.curLevelMaxCombo = 0;
        Play("Q"); // a clean combo
        Play(c.moves);
        EXPECT_EQ(player.finishScore, c.score);
        EXPECT_EQ(player.curLevelMaxCombo, c.best);
        EXPECT_EQ(bar->comboCount(), c.combo);
        EXPECT_EQ(BarShown(), c.shown);
    }
}

TEST_F(ComboTest, SoundRisesWithTheComboAndColourAndBannerFollowTheTiers) {
    player.level = 6;
    for (int n = 1; n <= 12; ++n) {
        Play("R");
        rt().RunFrames(2);
        const std::string want = "combo" + std::to_string(std::min(n, 10) + 1);
        EXPECT_TRUE(Playing(want)) << "combo " << n;
    }
    EXPECT_FALSE(Playing("combo1"));

    struct Tier {
        int combo;
        engine::Color color;
        engine::SpritePtr banner;
    } tiers[] = {{0, bar->colorWhite, nullptr}, {2, bar->colorWhite, nullptr},
                 {3, bar->colorYellow, bar->SpriteYiGuZuoQi}, {5, bar->colorYellow, bar->SpriteYiGuZuoQi},
                 {6, bar->colorRed, bar->SpriteShiRuPoZhu}, {8, bar->colorRed, bar->SpriteShiRuPoZhu},
                 {9, bar->colorRed, bar->SpriteXingYunLiuShui}, {40, bar->colorRed, bar->SpriteXingYunLiuShui}};
    for (const auto& t : tiers) {
        EXPECT_EQ(bar->GetFontColor(t.combo), t.color) << t.combo;
        EXPECT_EQ(bar->BannerOf(t.combo), t.banner) << t.combo;
    }
    ASSERT_NE(bar->SpriteYiGuZuoQi, nullptr);
}

TEST_F(ComboTest, ThirdComboSlidesTheFirstBannerIn) {
    player.level = 6;
    Play("RR");
    EXPECT_TRUE(bar->groupCombo->gameObject()->activeSelf());
    Play("R");
    EXPECT_FALSE(bar->groupCombo->gameObject()->activeSelf());
    ASSERT_TRUE(bar->groupAchievement->gameObject()->activeSelf());
    EXPECT_EQ(bar->imgAchievement->sprite, bar->SpriteYiGuZuoQi);
    auto* group = bar->groupAchievement->transform();
    EXPECT_EQ(group->anchoredPosition.x, -300) << "starts off to the left";
    rt().RunFor(0.6);
    EXPECT_NEAR(group->localPosition().x, 0, 0.5);
    EXPECT_TRUE(bar->labelAchievementCount->gameObject()->activeSelf());
}

TEST_F(ComboTest, TimeWindowFillsFadesAndEndsTheComboButNotDuringAVideo) {
    player.level = 6;
    conf->comboCD = 10;
    Play("R");
    rt().RunFor(5);
    EXPECT_NEAR(bar->imgCdTiao->fillAmount, 0.5, 0.05) << "the bar fills as the window runs out";
    auto& events = game::GameGlobal::Instance().EventManager();
    events.OnTipAdStart.Invoke();
    rt().RunFor(30);
    events.OnTipAdEnd.Invoke();
    EXPECT_EQ(bar->comboCount(), 1) << "a video's time is not counted";
    rt().RunFor(3.8); // 8.8 s counted
    EXPECT_EQ(bar->groupCombo->alpha, 1);
    rt().RunFor(0.6); // past 9 s the displays fade
    EXPECT_LT(bar->groupCombo->alpha, 1);
    EXPECT_TRUE(BarShown());
    rt().RunFor(0.8); // past 10 s
    EXPECT_EQ(bar->comboCount(), 0);
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(player.curLevelMaxCombo, 1);
}

// WCAG's contrast of two colours, 1 (same) to 21 (black on white).
double Contrast(engine::Color a, engine::Color b) {
    auto lum = [](engine::Color c) {
        auto lin = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    };
    double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

bool Overlap(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(ComboTest, CountsReadOnTheHeadBarAndCoverNeitherTheLevelSignNorTheEdge) {
    engine::OffscreenRenderDevice device;
    engine::UISystem::Get().SetDevice(&device);
    player.level = 6;
    auto* sign = window->FindChild("HeadBar/LevelSign");
    ASSERT_NE(sign, nullptr);
    const engine::Rect signRect = engine::ScreenRectOf(sign->transform());
    const engine::Rect screen{0, 0, 640, 1136};
    // The head bar as drawn where the counts go, before any combo shows.
    rt().RunFrames(2);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(device.ReadPixels(rgba, w, h));
    const engine::Rect barRect = engine::ScreenRectOf(bar->transform());
    double sum[3] = {};
    int n = 0;
    for (int y = static_cast<int>(barRect.y); y < barRect.y + barRect.height && y < h; ++y)
        for (int x = static_cast<int>(barRect.x); x < barRect.x + barRect.width && x < w; ++x, ++n)
            for (int k = 0; k < 3; ++k)
                sum[k] += rgba[(static_cast<size_t>(y) * w + x) * 4 + k];
    ASSERT_GT(n, 0);
    const engine::Color ground(sum[0] / n / 255, sum[1] / n / 255, sum[2] / n / 255);
    engine::UISystem::Get().SetDevice(nullptr);

    for (const auto& [name, colour] : {std::pair{"first tier", bar->colorWhite}, {"second tier", bar->colorYellow},
                                        {"third tier", bar->colorRed}})
        EXPECT_GE(Contrast(colour, ground), 3.0) << name << " on the head bar";
    EXPECT_GE(Contrast(bar->labelAddSign->color, ground), 3.0) << "连击";

    struct Step {
        const char* moves;
        int combo;
    } steps[] = {{"R", 1}, {"RR", 3}, {"RRRRRRRRR", 12}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.combo);
        Play(step.moves);
        rt().RunFor(1.2); // every pop and slide has settled
        ASSERT_EQ(bar->comboCount(), step.combo);
        for (auto* part : bar->gameObject()->GetComponentsInChildren<engine::Graphic>()) {
            const engine::Rect r = engine::ScreenRectOf(part->transform());
            EXPECT_FALSE(Overlap(r, signRect)) << part->gameObject()->name() << " covers the level sign";
            EXPECT_TRUE(r.x >= screen.x && r.x + r.width <= screen.width) << part->gameObject()->name() << " leaves the screen";
        }
    }
}

} // namespace
