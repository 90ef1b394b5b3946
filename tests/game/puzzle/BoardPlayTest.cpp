// The board played through its window as a player taps: cells, pool tiles, hints, recall, restart
// and the end of a level.

#include "tests/game/puzzle/BoardScene.h"

#include "engine/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioSourceManager.h"
#include "game/core/SoundEffectManager.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/puzzle/HintBubble.h"
#include "game/puzzle/TileBlocker.h"
#include "game/puzzle/TipActor.h"

using namespace boardtest;
using game::TileState;

namespace {

// 一心一意 across row 4; 意气风发 down column 3 from the shared 意. 心, 风 and 发 are hidden and
// 风 is locked, so the column opens only once the row is right.
std::shared_ptr<const game::ConfFirst> LockedLevel() {
    return Level(R"({"word":["一","心","一","意","气","风","发"],"barrier":[5],"idiom":["一心一意","意气风发"],
        "posx":[0,1,2,3,3,3,3],"posy":[4,4,4,4,3,2,1],"answer":[1,5,6],"id":7})");
}

class BoardPlayTest : public BoardScene {
protected:
    bool Playing(const std::string& sound) {
        auto clip = engine::LoadAsset<engine::AudioClip>(game::SoundEffectManager::Instance().ClipPath(sound));
        auto* source = game::AudioSourceManager::Instance().GetAudioSource(clip);
        return source && source->isPlaying();
    }
};

TEST_F(BoardPlayTest, LevelOneFromWrongToFinished) {
    ASSERT_NE(board, nullptr);
    Load(FirstLevel());
    EXPECT_EQ(StateAt(0, 3), TileState::Set);
    EXPECT_EQ(ShownAt(1, 2), "到");
    EXPECT_TRUE(Selected(3, 3)) << "the highest row's leftmost hidden cell comes first";
    EXPECT_EQ(board->answers.size(), 2u);

    // 功 in 腾's place: the full idiom is wrong and the selection stays for another try.
    ASSERT_TRUE(TapPool("功"));
    EXPECT_EQ(StateAt(3, 3), TileState::Wrong);
    EXPECT_EQ(ShownAt(3, 3), "功");
    EXPECT_EQ(StateAt(0, 3), TileState::Set) << "given cells are never marked wrong";
    EXPECT_EQ(Count("group_wrong"), 1);
    EXPECT_TRUE(Selected(3, 3));
    EXPECT_EQ(Pool("功"), nullptr);

    // 腾 replaces it: 功 goes back to the pool and the row turns right.
    events.clear();
    ASSERT_TRUE(TapPool("腾"));
    EXPECT_NE(Pool("功"), nullptr);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(StateAt(x, 3), TileState::Right);
    EXPECT_EQ(Count("tile_right"), 4);
    EXPECT_EQ(Count("group_right"), 1);
    EXPECT_EQ(Count("game_ending"), 0) << "马到成功 is still open";
    EXPECT_TRUE(Selected(1, 0)) << "the crossing idiom's waiting cell is next";

    ASSERT_TRUE(TapPool("功"));
    EXPECT_EQ(Count("game_ending"), 1);
    EXPECT_EQ(Count("game_finish"), 0);
    EXPECT_EQ(board->SelectedTile(), nullptr);
    rt().RunFor(0.9);
    EXPECT_EQ(Count("game_finish"), 0);
    rt().RunFor(0.2);
    EXPECT_EQ(Count("game_finish"), 1);
    rt().RunFor(2);
    EXPECT_EQ(Count("game_finish"), 1);
}

TEST_F(BoardPlayTest, SelectFillAndClear) {
    Load(LockedLevel());
    EXPECT_TRUE(Selected(1, 4));
    ASSERT_TRUE(TapCell(3, 1));
    EXPECT_TRUE(Selected(3, 1));
    EXPECT_EQ(Count("game_action"), 1);
    EXPECT_EQ(Count("game_select_new_tile"), 1);

    // A character in an idiom that is not full stays plain filled.
    ASSERT_TRUE(TapPool("心"));
    EXPECT_EQ(StateAt(3, 1), TileState::Fill);
    EXPECT_EQ(ShownAt(3, 1), "心");
    EXPECT_TRUE(Selected(1, 4)) << "the column holds a lock, so the first cell rule picks the row";

    // Tapping a filled cell takes its tile back and selects it.
    events.clear();
    ASSERT_TRUE(TapCell(3, 1));
    EXPECT_EQ(StateAt(3, 1), TileState::Empty);
    EXPECT_EQ(ShownAt(3, 1), "");
    EXPECT_NE(Pool("心"), nullptr);
    EXPECT_TRUE(Selected(3, 1));
    EXPECT_EQ(Count("game_select_new_tile"), 1);

    // Tapping the selected cell again selects it without breaking the combo.
    events.clear();
    ASSERT_TRUE(TapCell(3, 1));
    EXPECT_EQ(Count("game_action"), 1);
    EXPECT_EQ(Count("game_select_new_tile"), 0);
    // Given and blank places select nothing (a blank place is the window's empty area).
    events.clear();
    TapCell(0, 4);
    TapCell(6, 6);
    EXPECT_EQ(Count("game_select_new_tile"), 0);
    EXPECT_EQ(static_cast<size_t>(Count("game_action")), events.size());
    EXPECT_TRUE(Selected(3, 1));
}

TEST_F(BoardPlayTest, RightIdiomOpensTheLockedCellOfItsCrossing) {
    Load(LockedLevel());
    auto* lock = Cell(3, 2);
    EXPECT_TRUE(lock->data->Block());
    ASSERT_TRUE(lock->blocker);
    EXPECT_TRUE(lock->blocker->activeSelf());

    // A tap on the lock shows its bubble; the next action takes it away.
    ASSERT_TRUE(TapCell(3, 2));
    ASSERT_TRUE(board->tip);
    EXPECT_TRUE(Selected(1, 4)) << "a locked cell cannot be selected";
    auto bubble = engine::Handle<engine::GameObject>(board->tip.Get());

    ASSERT_TRUE(TapPool("心"));
    EXPECT_FALSE(board->tip);
    rt().RunFor(0.6);
    EXPECT_FALSE(bubble) << "the bubble shrank away and went";

    EXPECT_EQ(StateAt(1, 4), TileState::Right);
    EXPECT_FALSE(lock->data->Block()) << "opened at once by the right row";
    EXPECT_TRUE(Selected(3, 2)) << "the opened column comes next, at its first waiting cell";
    auto* blocker = lock->blocker->GetComponent<game::TileBlocker>();
    EXPECT_FALSE(blocker->block->activeSelf()) << "the opened look shows after its delay";
    EXPECT_TRUE(blocker->unblock->activeSelf());

    ASSERT_TRUE(TapPool("风"));
    ASSERT_TRUE(TapPool("发"));
    EXPECT_EQ(StateAt(3, 1), TileState::Right);
    EXPECT_EQ(Count("game_ending"), 1);
}

TEST_F(BoardPlayTest, LockOpensWithItsSoundAfterTheDelay) {
    Load(LockedLevel());
    auto* lock = Cell(3, 2);
    board->SelectTile(Cell(1, 4));
    board->AnswerTile(Pool("心"));
    board->game->UpdateTiles();
    // 风 sits two cells from the shared 意: 0.01 s, then 0.2 s.
    rt().RunFor(0.15);
    auto* blocker = lock->blocker->GetComponent<game::TileBlocker>();
    EXPECT_TRUE(blocker->block->activeSelf());
    rt().RunFor(0.1);
    EXPECT_FALSE(blocker->block->activeSelf());
    EXPECT_TRUE(Playing("wood"));
}

TEST_F(BoardPlayTest, HintPlacesTheRightCharacterAndSpendsOne) {
    auto& player = game::PlayerData::Instance();
    player.tipCnt = 1;
    Load(LockedLevel());
    board->MakeHint({0, -500, 0}, true);
    EXPECT_EQ(player.tipCnt, 0) << "spent before the flight";
    EXPECT_TRUE(board->isPerforming);
    EXPECT_EQ(Count("tip_update"), 1);

    // While the hint flies, taps change nothing.
    EXPECT_EQ(Pool("心"), nullptr) << "the hint has taken its tile already";
    TapPool("发");
    EXPECT_EQ(StateAt(1, 4), TileState::TipSet);
    TapCell(3, 1);
    EXPECT_TRUE(Selected(1, 4));
    EXPECT_FALSE(board->CanMakeHint());

    rt().RunFor(0.8);
    EXPECT_EQ(Count("game_tile_hint"), 1);
    EXPECT_FALSE(board->isPerforming);
    EXPECT_EQ(StateAt(1, 4), TileState::Right) << "the hinted cell completed the row";
    EXPECT_TRUE(Selected(3, 2));

    // No hint left: a paid hint does nothing, a video hint is free.
    events.clear();
    board->MakeHint({0, -500, 0}, true);
    EXPECT_FALSE(board->isPerforming);
    EXPECT_EQ(Count("tip_update"), 0);
    board->MakeHint({0, -500, 0}, false);
    EXPECT_TRUE(board->isPerforming);
    rt().RunFor(0.8);
    EXPECT_EQ(StateAt(3, 2), TileState::TipSet);
}

TEST_F(BoardPlayTest, HintTakesItsCharacterBackFromTheWrongCell) {
    Load(LockedLevel());
    ASSERT_TRUE(TapCell(3, 1));
    ASSERT_TRUE(TapPool("心")); // 心 stands where 发 belongs; the pool has no 心 left
    board->SelectTile(Cell(1, 4));
    board->MakeHint({0, -500, 0}, false);
    EXPECT_EQ(StateAt(3, 1), TileState::Empty);
    EXPECT_EQ(StateAt(1, 4), TileState::TipSet);
    EXPECT_EQ(Cell(1, 4)->AnswerWord(), "心");
}

TEST_F(BoardPlayTest, RecallKeepsHintsRightCellsAndTheSelection) {
    Load(FirstLevel());
    ASSERT_TRUE(TapPool("腾")); // the row is right
    board->MakeHint({0, -500, 0}, false);
    rt().RunFor(0.8);
    EXPECT_EQ(StateAt(1, 0), TileState::Right);
    // A fresh board with a hint, a filled cell and a selection.
    Load(LockedLevel());
    board->MakeHint({0, -500, 0}, false);
    rt().RunFor(0.8);
    ASSERT_TRUE(TapCell(3, 1));
    ASSERT_TRUE(TapPool("风")); // misplaced, the column is not full
    board->SelectTile(Cell(3, 2));
    board->Recall();
    EXPECT_EQ(Count("game_recall"), 1);
    EXPECT_EQ(StateAt(3, 1), TileState::Empty);
    EXPECT_NE(Pool("风"), nullptr);
    EXPECT_EQ(StateAt(1, 4), TileState::Right) << "the hinted, right row stays";
    EXPECT_TRUE(Selected(3, 2));
}

TEST_F(BoardPlayTest, RestartAsksThenDealsAFreshBoard) {
    std::vector<std::string> tracked;
    game::RuleHooks::Instance().trackEvent.Substitute([&](const std::string& name, const game::Json& p) {
        tracked.push_back(name + ":" + p.value("step", ""));
    });
    Load(LockedLevel());
    ASSERT_TRUE(TapPool("心"));
    // Not while a hint flies.
    board->MakeHint({0, -500, 0}, false);
    board->Restart();
    rt().RunFrames(30);
    EXPECT_EQ(gameUI()->FindChild("RestartBox"), nullptr);
    EXPECT_TRUE(tracked.empty());
    rt().RunFor(0.8);

    board->Restart();
    rt().RunFor(0.5);
    auto* box = gameUI()->FindChild("RestartBox");
    ASSERT_NE(box, nullptr);
    events.clear();
    ASSERT_TRUE(testsupport::Tap(box->FindChild("BtnOk")));
    EXPECT_EQ(tracked, (std::vector<std::string>{"replay:click", "replay:confirm"}));
    EXPECT_EQ(Count("game_restart"), 1);
    EXPECT_EQ(StateAt(1, 4), TileState::Empty);
    EXPECT_EQ(StateAt(0, 4), TileState::Set) << "given cells are never judged on a fresh board";
    EXPECT_TRUE(Cell(3, 2)->data->Block()) << "the barrier locks again";
    EXPECT_TRUE(Selected(1, 4));
    EXPECT_EQ(board->answers.size(), 3u);
    rt().RunFor(0.6);
    for (auto& t : board->answers)
        EXPECT_TRUE(t->Isvalid());
    auto* blocker = Cell(3, 2)->blocker->GetComponent<game::TileBlocker>();
    EXPECT_TRUE(blocker->block->activeSelf()) << "the lock shows closed again";
    game::RuleHooks::Instance().trackEvent.Substitute(nullptr);
}

TEST_F(BoardPlayTest, PoolTilesDrawTheirLabelSharpAtTheirScale) {
    Load(FirstLevel());
    auto* tile = board->answers[0].Get();
    auto* label = tile->text->GetComponent<engine::Text>();
    EXPECT_EQ(label->fontSize, static_cast<int>(tile->originScale * 84));
    EXPECT_FLOAT_EQ(tile->text->transform()->localScale.x, 0.5f / tile->originScale);
    EXPECT_EQ(label->text(), tile->data->Word());
}

} // namespace
