/*
 * Puts the chip state into a known shape and then opens the real story windows on it. Start picks
 * a scene by its show name; Collection seeds the chips and opens the list, with a story's text on
 * top if asked, while Scratched opens a card and rubs it through the same calls a finger would
 * make. In both, the state must be set before the window opens, because the windows read it as
 * they show.
 */
#include "game/home/stories/CollectionShowcase.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "game/home/stories/ChipData.h"
#include "game/home/stories/ChipReceiveLayer.h"
#include "game/home/stories/IdiomCollLayer.h"
#include "game/home/stories/IdiomStoryCell.h"
#include "game/home/stories/IdiomStoryLayer.h"
#include "game/data/config/ConfigMgr.h"
#include "game/ui/window/UIManager.h"

namespace game {

namespace {

// Story 1 claimed, story 2 finished with a new chip (the list opens there), story 3 half collected,
// story 4 with copies.
void SeedChips() {
    auto& chips = ChipData::Instance();
    // Keys are chip indices and values are copies: {22, 2} is two copies of story 2's second chip.
    // These assignments replace whatever was in memory.
    chips.HasGotChips = {{11, 1}, {12, 1}, {13, 1}, {14, 1}, {21, 1}, {22, 2}, {23, 1}, {24, 1},
                         {31, 1}, {33, 1}, {41, 3}, {42, 1}};
    chips.GotRewordIdioms = {1};
    // The set is ordered, so the list opens at its smallest entry: 22 / 10 = story 2. Chip 33 is
    // only marked as new.
    chips.NewGetChipList = {22, 33};
}

engine::Task<bool> LoadStories() {
    auto& table = ConfigMgr::Instance().confStory;
    // A table already loaded is used as it is.
    if (table.Value) co_return true;
    auto load = table.Load();
    co_return co_await load;
}

engine::Task<void> Collection(bool storyText) {
    auto stories = LoadStories();
    if (!co_await stories) co_return;
    SeedChips();
    auto open = UIManager::Show<IdiomCollLayer>();
    engine::GameObject* window = co_await open;
    if (!storyText || !window) co_return;
    auto* layer = window->GetComponent<IdiomCollLayer>();
    // The text window needs a cell to work on, so an empty list ends the scene here.
    if (!layer || layer->IdiomStoryCells.empty()) co_return;
    // Lets the banner load before its text window takes it.
    co_await engine::WaitFrames(3);
    auto text = UIManager::Show<IdiomStoryLayer>(layer->IdiomStoryCells.front());
    co_await text;
}

engine::Task<void> Scratched(float part) {
    // A card opened without an argument takes its chip from here.
    ChipData::Instance().NextChip = 23;
    auto open = UIManager::Show<ChipReceiveLayer>();
    engine::GameObject* window = co_await open;
    auto* card = window ? window->GetComponent<ChipReceiveLayer>() : nullptr;
    if (!card) co_return;
    engine::Handle<ChipReceiveLayer> handle(card);
    // BuildCells spends five frames on its first cells, so ten give it time to finish; isShowGray
    // below confirms that it did.
    co_await engine::WaitFrames(10);
    if (!handle || !handle->GrayUpImg || !handle->isShowGray() || part <= 0) co_return;
    // Strokes over the left half of the cover.
    engine::Rect r = engine::ScreenRectOf(handle->GrayUpImg->transform());
    // Strokes start a tenth of the way down and lie 18% of the height apart. A part of 0.5 stops
    // them at the middle, while 1.05 carries them past the right edge.
    for (float y = r.y + r.height * 0.1f; y < r.y + r.height; y += r.height * 0.18f) {
        // Each row begins a new touch, so no slanting stroke joins it to the end of the row
        // before.
        handle->TouchBegin({r.x + r.width * 0.05f, y});
        for (float x = r.x + r.width * 0.05f; x < r.x + r.width * part; x += r.width * 0.04f)
            handle->Rub({x, y});
    }
}

} // namespace

void CollectionShowcase::Start() {
    if (show == "collection") Collection(false).Forget();
    else if (show == "story") Collection(true).Forget();
    else if (show == "half_scratched") Scratched(0.5f).Forget();
    else if (show == "opened") Scratched(1.05f).Forget();
    else if (show == "fresh") Scratched(0).Forget();
    else engine::LogWarning("collection showcase: nothing called \"" + show + "\"");
}

} // namespace game
