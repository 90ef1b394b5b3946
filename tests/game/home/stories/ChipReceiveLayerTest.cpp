/*
 * Drives the scratch card through real windows: a chip index goes in, a cover of small cells is
 * rubbed away, and the confirm button sends the chip on. Tests either run strokes over the cover's
 * screen rectangle or call the card's touch methods directly, then read back which cells are still
 * active. Rubbing counts only once the cover is ready, so the opening helper waits for that state
 * before handing the card over. The chip store, the red dot counter and the home button hook are
 * shared singletons, so tests set the values they depend on before opening a card.
 */
#include "game/home/stories/ChipReceiveLayer.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "game/home/stories/Windows.h"
#include "game/data/player/RedDotMgr.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"
#include "tests/game/home/stories/CollectionScene.h"
#include "tests/support/DeclaredWindows.h"

namespace {

using game::ChipData;
using game::ChipReceiveLayer;
using engine::Vector2;

class ChipCardTest : public collectiontest::CollectionScene {
protected:
    // Opens the card and waits until its cover takes rubbing.
    ChipReceiveLayer* OpenCard(std::optional<int> chip = {}) {
        // An empty chip makes the card take the store's NextChip and record it; a given index is
        // only displayed. The wait below is needed because the window finishes opening before its
        // cover is ready.
        auto open = game::UIManager::Show<ChipReceiveLayer>(chip);
        EXPECT_TRUE(Finish(open));
        auto* card = Top<ChipReceiveLayer>();
        if (!card) return nullptr;
        EXPECT_TRUE(rt().RunUntil([&] { return card->isShowGray(); }, 60));
        return card;
    }
    // The cover's screen rectangle.
    engine::Rect Cover(ChipReceiveLayer* card) { return engine::ScreenRectOf(card->GrayUpImg->transform()); }
    // The cells' local point of a screen point.
    Vector2 Local(ChipReceiveLayer* card, Vector2 px) {
        // ScreenPos() holds cell centres in the space of the template's parent, so a screen point
        // has to be converted into that same space before distances mean anything.
        Vector2 local;
        EXPECT_TRUE(engine::ScreenPointToLocalPoint(card->MaskTemplate->parent()->transform(), px, local));
        return local;
    }
    // Rows of finger strokes over the cover, each in small moves, until the card opens or the
    // cover has been covered.
    void ScratchRows(ChipReceiveLayer* card, float rowStep = 50) {
        testsupport::StrokeRows(Cover(card), rowStep, [card] { return card->isOpened(); });
    }
    // Counts cells still covering the picture. It reads the objects themselves, which makes it an
    // independent check on ClearedCount().
    int ActiveCells(ChipReceiveLayer* card) {
        int n = 0;
        for (const auto& m : card->Masks())
            if (m && m->activeSelf()) ++n;
        return n;
    }
};

TEST_F(ChipCardTest, TheWindowsFilesExist) {
    testsupport::ExpectDeclaredWindowFiles<game::CollectionWindows>(uitest::ProjectRoot());
}

TEST_F(ChipCardTest, TheCardRecordsTheRewardChipAndCoversItUntilReady) {
    auto& chips = ChipData::Instance();
    // No index is passed to Show, so 23 must come out of the store. Showing it raises its count to
    // 1 and leaves CurrentChip at 0, all before any scratching.
    chips.NextChip = 23;
    auto open = game::UIManager::Show<ChipReceiveLayer>();
    ASSERT_TRUE(Finish(open));
    auto* card = Top<ChipReceiveLayer>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ShowIndex(), 23);
    EXPECT_EQ(chips.getChipCntByIdx(23), 1) << "recorded as the card shows";
    EXPECT_EQ(chips.CurrentChip, 0);
    ASSERT_TRUE(rt().RunUntil([&] { return card->isShowGray(); }, 60));
    EXPECT_EQ(card->Masks().size(), 625u);
    EXPECT_TRUE(card->WordImg->sprite) << "the chip's picture under the cover";
    EXPECT_FALSE(card->ConformBtn->gameObject()->activeSelf());
}

TEST_F(ChipCardTest, RubbingBeforeTheCoverIsReadyChangesNothing) {
    ChipData::Instance().NextChip = 23;
    auto* window = game::UIManager::ShowSync<ChipReceiveLayer>();
    auto* card = window ? window->GetComponent<ChipReceiveLayer>() : nullptr;
    ASSERT_NE(card, nullptr);
    // The synchronous open returns before the cover is ready. The assert at the top of the loop
    // proves that state still holds in each of the three frames; otherwise a count of zero would
    // say nothing about early rubbing.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_FALSE(card->isShowGray());
        card->TouchBegin({320, 568});
        card->Rub({330, 580});
        EXPECT_EQ(card->ClearedCount(), 0);
        rt().RunFrame();
    }
    ASSERT_TRUE(rt().RunUntil([&] { return card->isShowGray(); }, 60));
}

TEST_F(ChipCardTest, ATapClearsTheCellsWithinReachOfIt) {
    ChipData::Instance().NextChip = 23;
    auto* card = OpenCard();
    ASSERT_NE(card, nullptr);
    engine::Rect r = Cover(card);
    // A point off the centre, so swapped or mirrored axes in the conversion would clear the wrong
    // cells and show up below.
    Vector2 at{r.x + r.width * 0.4f, r.y + r.height * 0.6f};
    ASSERT_TRUE(testsupport::HitsObject(card->gameObject(), at));
    testsupport::PointerDown(at);
    rt().RunFrame();
    testsupport::PointerUp(at);
    rt().RunFrame();
    Vector2 local = Local(card, at);
    int cleared = 0;
    for (size_t i = 0; i < card->Masks().size(); ++i) {
        Vector2 d = card->ScreenPos()[i] - local;
        // Squared lengths avoid a root, and the comparison is strict: a cell exactly RubRadius
        // away stays. Both directions are checked, near cells gone and far cells kept.
        bool near = d.x * d.x + d.y * d.y < ChipReceiveLayer::RubRadius * ChipReceiveLayer::RubRadius;
        EXPECT_EQ(card->Masks()[i]->activeSelf(), !near) << i;
        cleared += near;
    }
    // Guards against a radius or conversion that reaches hardly any cells, where the loop above
    // could pass almost without testing the clearing.
    EXPECT_GT(cleared, 20);
    EXPECT_EQ(card->ClearedCount(), cleared);
}

TEST_F(ChipCardTest, AQuickStrokeClearsAroundThreePointsOfEachMove) {
    ChipData::Instance().NextChip = 23;
    auto* card = OpenCard();
    ASSERT_NE(card, nullptr);
    engine::Rect r = Cover(card);
    const float y = r.y + r.height / 2;
    // One Rub call spans the whole width, as when a finger crosses the cover between two frames.
    // The press at the left edge clears cells of its own, so its count is kept for comparison.
    Vector2 from{r.x, y}, to{r.x + r.width, y};
    card->TouchBegin(from);
    int afterPress = card->ClearedCount();
    card->Rub(to);
    // Takes a fraction t of the stroke and tells whether the cell closest to that point is gone.
    // On a stroke 500 long, t = 0.2 looks 100 from the start.
    auto clearedAt = [&](float t) {
        // The cell nearest the point on the stroke.
        Vector2 local = Local(card, from + (to - from) * t);
        size_t nearest = 0;
        // Holds a squared distance, so the start value only has to exceed the square of the
        // distance to the nearest cell.
        float best = 1e9f;
        for (size_t i = 0; i < card->Masks().size(); ++i) {
            Vector2 d = card->ScreenPos()[i] - local;
            if (d.x * d.x + d.y * d.y < best) best = d.x * d.x + d.y * d.y, nearest = i;
        }
        return !card->Masks()[nearest]->activeSelf();
    };
    EXPECT_TRUE(clearedAt(0.2f));
    EXPECT_TRUE(clearedAt(0.5f));
    EXPECT_TRUE(clearedAt(0.7f));
    EXPECT_FALSE(clearedAt(0.35f)) << "between two points";
    EXPECT_FALSE(clearedAt(0.95f)) << "the end of the move is no centre";
    EXPECT_GT(card->ClearedCount(), afterPress);
}

TEST_F(ChipCardTest, ScratchingPastTheThresholdOpensTheCardOnce) {
    ChipData::Instance().NextChip = 23;
    auto* card = OpenCard();
    ASSERT_NE(card, nullptr);
    int finishes = 0;
    // The Start event of the finishing animation stands for one opening. The subscription is kept
    // in a local so that it can count through the rest of the test.
    auto counted = card->FinishAnim->state.Start.Subscribe(card, [&](const engine::TrackEntry&) { ++finishes; });
    ScratchRows(card);
    ASSERT_TRUE(card->isOpened());
    EXPECT_GT(card->ClearedCount(), ChipReceiveLayer::OpenAbove);
    // Opening hides the cover as a whole and leaves the remaining cells active, so the count still
    // equals 625 minus the active ones.
    EXPECT_EQ(card->ClearedCount(), 625 - ActiveCells(card));
    EXPECT_FALSE(card->GrayUpImg->gameObject()->activeSelf());
    // Rubbing on after the card opened clears nothing and opens nothing again.
    int left = ActiveCells(card);
    ScratchRows(card, 20);
    // The stroke helper is given a stop condition that is already true by now. These direct calls
    // reach the card regardless of it, in 64 moves from x = 0 to 630.
    card->TouchBegin({0, 0});
    for (float x = 0; x < 640; x += 10)
        card->Rub({x, 568});
    EXPECT_EQ(ActiveCells(card), left);
    // Gives the finishing animation time to end, after which the button must be active and grown
    // to full scale.
    rt().RunFrames(40);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(card->ConformBtn->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(card->ConformBtn->transform()->localScale.x, 1);
}

TEST_F(ChipCardTest, ACardWithoutItsPictureClosesItself) {
    struct Case {
        int next;
        // Expected count after closing. Index 0 is no chip and records nothing, while 371 is
        // recorded once although its picture is missing.
        int counted;
    } cases[] = {{0, 0}, {371, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.next);
        auto& chips = ChipData::Instance();
        // The store outlives the loop pass, so counts from the case before must not leak into this
        // one.
        chips.HasGotChips.clear();
        chips.NextChip = c.next;
        auto open = game::UIManager::Show<ChipReceiveLayer>();
        ASSERT_TRUE(Finish(open));
        rt().RunFrame();
        EXPECT_EQ(Top<ChipReceiveLayer>(), nullptr);
        // Input has to come back on when the card closes itself, or the player would be stuck.
        EXPECT_TRUE(InputOn());
        EXPECT_EQ(chips.getChipCntByIdx(c.next), c.counted);
    }
}

TEST_F(ChipCardTest, AChipShownByItsIndexLeavesTheStoreAlone) {
    auto& chips = ChipData::Instance();
    chips.NextChip = 23;
    // Index 31 differs from the stored 23, so the assertions can tell a displayed chip from a
    // consumed one.
    auto* card = OpenCard(31);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ShowIndex(), 31);
    EXPECT_EQ(chips.NextChip, 23);
    EXPECT_TRUE(chips.HasGotChips.empty());
}

TEST_F(ChipCardTest, ConfirmingFliesTheChipToTheCollectionButtonAndLightsTheDot) {
    auto* target = engine::GameObject::Create("CollectButton", gameUI());
    target->transform()->anchoredPosition = {-250, -480};
    // The hook is how the card finds its flight target; here it returns a bare object placed on
    // the UI root.
    game::UiHooks::Instance().homeCollectButton.Substitute([target] { return target; });

    ChipData::Instance().NextChip = 23;
    auto* card = OpenCard();
    ASSERT_NE(card, nullptr);
    ScratchRows(card);
    rt().RunFrames(40);
    // Taken before the tap because the card is gone afterwards. The handle turns false when the
    // object is destroyed, which marks the end of the flight.
    engine::Handle<engine::GameObject> content(card->Content->gameObject());
    ASSERT_TRUE(testsupport::Tap(card->ConformBtn->gameObject()));
    rt().RunFrame();
    EXPECT_EQ(Top<ChipReceiveLayer>(), nullptr) << "the card has gone";
    ASSERT_TRUE(content) << "the chip flies on";
    // The dot rises on landing, not on confirming: still 0 one frame after the tap, 1 once the
    // content has been destroyed.
    EXPECT_EQ(game::RedDotMgr::Instance().Get(game::RedDotType::GetStoryChip), 0);
    rt().RunFrames(45);
    EXPECT_FALSE(content);
    EXPECT_EQ(game::RedDotMgr::Instance().Get(game::RedDotType::GetStoryChip), 1);

    // Without a home screen the chip goes straight into the collection.
    game::UiHooks::Instance().homeCollectButton.Substitute(nullptr);
    ChipData::Instance().NextChip = 24;
    card = OpenCard();
    ASSERT_NE(card, nullptr);
    // Called directly, since scratching does not matter here. With no target there is no flight to
    // wait for, and one frame is enough for the dot to go from 1 to 2.
    card->OnClickGetReward();
    rt().RunFrame();
    EXPECT_EQ(game::RedDotMgr::Instance().Get(game::RedDotType::GetStoryChip), 2);
}

} // namespace
