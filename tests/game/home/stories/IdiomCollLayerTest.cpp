/*
 * Checks the idiom collection window, where four chips make up a story and a completed story can
 * be claimed for energy. Tests fill the chip store, or let it sync from the fake server, before
 * opening the window, then find cells by story id and compare their buttons, banner and words with
 * that state. Chip indexes combine story and position: 33 is the third chip of story 3. Reward
 * popups are replaced by a recorder, so claims can be checked without a further window. The last
 * test runs the whole way from a won chip to the paid reward.
 */
#include "game/home/stories/IdiomCollLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/home/stories/AutoFillMask.h"
#include "game/home/stories/ChipReceiveLayer.h"
#include "game/home/stories/IdiomStoryCell.h"
#include "game/home/stories/IdiomStoryLayer.h"
#include "game/home/stories/IdiomStoryWord.h"
#include "game/core/GameDefines.h"
#include "game/core/GameGlobal.h"
#include "game/data/player/RedDotMgr.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/window/UIManager.h"
#include "tests/game/home/stories/CollectionScene.h"

namespace {

using game::ChipData;
using game::IdiomCollLayer;
using game::IdiomStoryCell;
using game::Json;

class CollectionTest : public collectiontest::CollectionScene {
protected:
    CollectionTest() {
        // The replacement stores the items and completes at once, so code awaiting the popup
        // carries on without player input. It captures this fixture, whose list it fills.
        game::RuleHooks::Instance().showRewards.Substitute(
            [this](std::vector<game::ItemReceiveData> items, engine::Vector3) -> engine::Task<void> {
                popups.push_back(std::move(items));
                co_return;
            });
    }
    IdiomCollLayer* OpenCollection() {
        auto open = game::UIManager::Show<IdiomCollLayer>();
        EXPECT_TRUE(Finish(open));
        rt().RunFrames(3); // pictures in, list laid out
        return Top<IdiomCollLayer>();
    }
    // Linear search by the configured story id, because position in the list is not the thing
    // under test. Gives null for an unknown id, which most callers do not check.
    static IdiomStoryCell* Cell(IdiomCollLayer* layer, int storyId) {
        for (auto& c : layer->IdiomStoryCells)
            if (c && c->ThisConf.id == storyId) return c.Get();
        return nullptr;
    }
    // An empty handle counts as hidden. Only the object's own flag is read, so a hidden parent
    // does not make the result false.
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go && go->activeSelf(); }
    template <class T>
    static bool Shown(const engine::Handle<T>& c) {
        return c && c->gameObject()->activeSelf();
    }

    // One entry per popup request, each with the items of that request.
    std::vector<std::vector<game::ItemReceiveData>> popups;
};

TEST_F(CollectionTest, EachCellShowsItsStoryState) {
    auto& chips = ChipData::Instance();
    // 1 claimed with no chips left, 2 finished, 3 with its first and third chips, 4 none, 5 copies.
    chips.GotRewordIdioms = {1};
    chips.HasGotChips = {{21, 1}, {22, 1}, {23, 1}, {24, 1}, {31, 1}, {33, 1}, {51, 3}, {52, 1}};
    auto* layer = OpenCollection();
    ASSERT_NE(layer, nullptr);
    // Stories without any chip get a cell too, so the number of cells is the size of the story
    // table.
    ASSERT_EQ(layer->IdiomStoryCells.size(), game::ConfigMgr::Instance().confStory.Value->size());

    struct Expect {
        int story;
        bool tip, claim, read, stamp;
        Json mask;
    } table[] = {
        {1, false, false, true, true, {1, 1, 1, 1}},
        {2, false, true, false, true, {1, 1, 1, 1}},
        {3, true, false, false, false, {1, 0, 1, 0}},
        {4, true, false, false, false, {0, 0, 0, 0}},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.story);
        auto* cell = Cell(layer, e.story);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Shown(cell->TipObj), e.tip);
        EXPECT_EQ(Shown(cell->GetPowerBtn), e.claim);
        EXPECT_EQ(Shown(cell->ShowStoryBtn), e.read);
        EXPECT_EQ(Shown(cell->FinishImage), e.stamp);
        auto* banner = cell->ThisStoryMask.Get();
        // The mask's four colour channels act as switches for the four quarters of the banner, r
        // for the first chip through a for the fourth. Chips 31 and 33 therefore give 1, 0, 1, 0.
        engine::Color m = banner->mask;
        EXPECT_EQ((Json{m.r, m.g, m.b, m.a}), e.mask);
        const bool any = e.mask != Json{0, 0, 0, 0};
        EXPECT_EQ(static_cast<bool>(banner->sprite), any) << "a story with no chip loads no banner";
        // A word is dimmed through its alpha, in step with the banner quarter of the same
        // position.
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(cell->Words[k]->Word->color.a, e.mask[k] == 1 ? 1.f : game::IdiomStoryWord::DimAlpha);
    }
    // Story 3's banner draws its first and third quarters only.
    auto* banner = Cell(layer, 3)->ThisStoryMask.Get();
    const auto& verts = banner->GetMesh().vertices();
    // Two visible quarters make two quads of four vertices. Hidden quarters must add no geometry,
    // not merely draw transparent.
    ASSERT_EQ(verts.size(), 8u);
    const engine::Rect r = banner->transform()->rect();
    for (const auto& v : verts) {
        // Position as a fraction of the banner's width. The first quarter spans 0 to 0.25 and the
        // third 0.5 to 0.75, with 0.01 of tolerance on both sides.
        const float f = (v.position.x - r.x) / r.width;
        EXPECT_TRUE((f > -0.01f && f < 0.26f) || (f > 0.49f && f < 0.76f)) << f;
    }
    // Claimed and merely finished stories both show a stamp, but with different pictures.
    EXPECT_EQ(Cell(layer, 1)->FinishImage->sprite, Cell(layer, 1)->GetReward);
    EXPECT_EQ(Cell(layer, 2)->FinishImage->sprite, Cell(layer, 2)->CollectAll);
    // Copies: three of the first chip give "+2"; one copy no badge.
    auto* five = Cell(layer, 5);
    EXPECT_TRUE(Shown(five->Words[0]->Count));
    // The badge counts the spare copies, so three chips less the one in use give "+2".
    EXPECT_EQ(five->Words[0]->CountText->text(), "+2");
    EXPECT_FALSE(Shown(five->Words[1]->Count));
    EXPECT_TRUE(five->Words[0]->Word->sprite) << "the character's chip picture";
}

TEST_F(CollectionTest, TheListOpensAtTheStoryOfTheFirstNewChip) {
    auto& chips = ChipData::Instance();
    chips.HasGotChips = {{31, 1}, {52, 1}};
    // Story 5's chip comes first in this list, yet the window must open at story 3. Taking the
    // front entry would scroll to the wrong cell.
    chips.NewGetChipList = {52, 31};
    auto* layer = OpenCollection();
    ASSERT_NE(layer, nullptr);
    auto* three = Cell(layer, 3);
    // Chip 31 is new, so the first word has a red point; 32 is not owned at all and has none.
    EXPECT_TRUE(Shown(three->Words[0]->RedPoint));
    EXPECT_FALSE(Shown(three->Words[1]->RedPoint));
    // Story 3's cell sits at the top of the view.
    engine::Rect view = engine::ScreenRectOf(layer->ThisScrollRect->transform());
    engine::Rect cell = engine::ScreenRectOf(three->transform());
    EXPECT_NEAR(cell.y, view.y, 2);
    // Only cells near the view draw.
    rt().RunFrames(2);
    // Only the Body child is switched off for cells far from the view. The cell object stays in
    // the list and can still be looked up.
    EXPECT_TRUE(three->gameObject()->FindChild("Body")->activeSelf());
    EXPECT_FALSE(Cell(layer, 30)->gameObject()->FindChild("Body")->activeSelf());
}

TEST_F(CollectionTest, ClaimingAStoryTurnsItClaimedAndPaysTenEnergy) {
    ChipData::Instance().HasGotChips = {{21, 1}, {22, 1}, {23, 1}, {24, 1}};
    auto* layer = OpenCollection();
    ASSERT_NE(layer, nullptr);
    auto* cell = Cell(layer, 2);
    // Into view first.
    auto* content = layer->ItemFahter.Get();
    // Expresses the cell's origin in the content's space and moves the content by the opposite
    // amount. A cell at y = -400 puts the content at y = 400. Without this the tap could land
    // outside the visible part of the list.
    content->anchoredPosition.y = -content->InverseTransformPoint(cell->transform()->TransformPoint({0, 0})).y;
    ASSERT_TRUE(testsupport::Tap(cell->GetPowerBtn->gameObject()));
    // The buttons swap right on the tap, before the reward popup has been requested.
    EXPECT_FALSE(Shown(cell->GetPowerBtn));
    EXPECT_TRUE(Shown(cell->ShowStoryBtn));
    ASSERT_TRUE(rt().RunUntil([&] { return !popups.empty(); }, 300));
    EXPECT_EQ(cell->FinishImage->sprite, cell->GetReward);
    // The scene starts the player with 5 energy, and the claim adds 10.
    EXPECT_EQ(game::PlayerData::Instance().energy, 15);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0][0].node.type, game::ItemType::Energy);
    EXPECT_EQ(popups[0][0].node.count, 10);
    EXPECT_TRUE(popups[0][0].needFly);
    EXPECT_FALSE(popups[0][0].showDouble);
    EXPECT_TRUE(ChipData::Instance().hasIdiomRewarded(2));
}

TEST_F(CollectionTest, ClosingTheStoryTextEmptiesTheNewSetAndClosingTheListClearsTheDot) {
    auto& chips = ChipData::Instance();
    chips.GotRewordIdioms = {1};
    chips.HasGotChips = {{11, 1}, {12, 1}, {13, 1}, {14, 1}};
    chips.NewGetChipList = {14};
    // The dot gets a value of its own so that it can be told apart from the set of new chips: the
    // two are cleared at different moments.
    game::RedDotMgr::Instance().Add(game::RedDotType::GetStoryChip, 2);
    auto* layer = OpenCollection();
    ASSERT_NE(layer, nullptr);
    auto* cell = Cell(layer, 1);
    cell->OnClickShowStoryBtn();
    ASSERT_TRUE(rt().RunUntil([&] { return Top<game::IdiomStoryLayer>() != nullptr; }, 60));
    rt().RunFrames(40);
    auto* story = Top<game::IdiomStoryLayer>();
    EXPECT_EQ(story->Story->text(), cell->ThisConf.text);
    // The story window shows the same sprites as the cell it was opened from. The next check rules
    // out that both are simply empty.
    EXPECT_EQ(story->StoryBG->sprite, cell->ThisStoryMask->sprite);
    EXPECT_TRUE(story->StoryBG->sprite);
    EXPECT_EQ(story->words[3]->sprite, cell->Words[3]->Word->sprite);

    ASSERT_TRUE(testsupport::Tap(story->CloseBtn->gameObject()));
    EXPECT_TRUE(chips.NewGetChipList.empty());
    EXPECT_TRUE(Shown(cell->Words[3]->RedPoint)) << "shown until the list is rebuilt";
    // Closing the text empties the set of new chips but must leave the dot alone; that is cleared
    // when the list itself closes.
    EXPECT_EQ(game::RedDotMgr::Instance().Get(game::RedDotType::GetStoryChip), 2);
    EXPECT_EQ(Top<IdiomCollLayer>(), layer);

    // Filled again because the story window has already emptied it. Otherwise the check below
    // would pass without the list doing anything.
    chips.NewGetChipList = {13};
    ASSERT_TRUE(testsupport::Tap(layer->CloseBtn->gameObject()));
    EXPECT_TRUE(chips.NewGetChipList.empty());
    EXPECT_EQ(game::RedDotMgr::Instance().Get(game::RedDotType::GetStoryChip), 0);
    EXPECT_EQ(Top<IdiomCollLayer>(), nullptr);
}

TEST_F(CollectionTest, AServerRefreshWhileOpenUpdatesEveryCell) {
    game::InitMark::Instance().hasNetwork = true;
    auto* layer = OpenCollection();
    ASSERT_NE(layer, nullptr);
    // Proves the starting state, so the change after the sync can only come from the refresh.
    EXPECT_TRUE(Shown(Cell(layer, 6)->TipObj));
    server.SetChipInfo({{"nextChip", 0}, {"remainingChip", 0}, {"rewardIdiom", Json::array()},
                        {"got", {{"61", 1}, {"62", 1}, {"63", 1}, {"64", 1}}}});
    // The window is not reopened or told anything by the test. The already open cell has to follow
    // the store once the sync completes.
    auto sync = ChipData::Instance().SyncChipInfo();
    ASSERT_TRUE(Finish(sync));
    EXPECT_TRUE(Shown(Cell(layer, 6)->GetPowerBtn));
    EXPECT_FALSE(Shown(Cell(layer, 6)->TipObj));
}

// From the server's chip info to the energy of a completed story, as a player goes.
TEST_F(CollectionTest, AWonChipIsScratchedOpenShownAsNewAndCompletesAStory) {
    game::InitMark::Instance().hasNetwork = true;
    // Story 1 lacks just its third chip, and that is the one waiting to be shown as 13.
    server.SetChipInfo({{"nextChip", 13}, {"remainingChip", 0}, {"rewardIdiom", Json::array()},
                        {"got", {{"11", 1}, {"12", 1}, {"14", 1}}}});
    // The chip the server hands out after 13 has been reported. Seeing 25 in the store later
    // proves that the report made the full round trip.
    server.SetNextChips({25});
    auto sync = ChipData::Instance().SyncChipInfo();
    ASSERT_TRUE(Finish(sync));
    ASSERT_EQ(ChipData::Instance().NextChip, 13);

    auto card = game::UIManager::Show<game::ChipReceiveLayer>();
    ASSERT_TRUE(Finish(card));
    auto* layer = Top<game::ChipReceiveLayer>();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(rt().RunUntil([&] { return layer->isShowGray(); }, 60));
    testsupport::StrokeRows(engine::ScreenRectOf(layer->GrayUpImg->transform()), 50,
                            [layer] { return layer->isOpened(); });
    ASSERT_TRUE(layer->isOpened());
    // The confirm button appears only after the opening animation, so the tap has to wait for it.
    rt().RunFrames(40);
    ASSERT_TRUE(testsupport::Tap(layer->ConformBtn->gameObject()));
    // Wait for the reply before opening the collection, so that server and store agree on the
    // chip. The next line confirms the server counted it.
    ASSERT_TRUE(rt().RunUntil([&] { return ChipData::Instance().NextChip == 25; }, 300)) << "reported";
    EXPECT_EQ(server.ChipInfo()["got"]["13"], 1);

    auto* coll = OpenCollection();
    ASSERT_NE(coll, nullptr);
    auto* one = Cell(coll, 1);
    // Chip 13 sits at position three, index 2. The chips that came with the sync, such as 11, are
    // owned but not marked new.
    EXPECT_TRUE(Shown(one->Words[2]->RedPoint)) << "the new chip";
    EXPECT_FALSE(Shown(one->Words[0]->RedPoint));
    ASSERT_TRUE(Shown(one->GetPowerBtn));
    ASSERT_TRUE(testsupport::Tap(one->GetPowerBtn->gameObject()));
    // The claim goes out asynchronously, so the test waits for the server to receive it before
    // looking at its fields.
    ASSERT_TRUE(rt().RunUntil([&] { return !server.Received("game/chall/storyReward").empty(); }, 300));
    EXPECT_EQ(server.Received("game/chall/storyReward")[0].Field("sid"), "1");
    EXPECT_EQ(server.ChipInfo()["rewardIdiom"], Json{1});
    // Starting energy of 5 plus the 10 paid for the story.
    EXPECT_EQ(game::PlayerData::Instance().energy, 15);
}

} // namespace
