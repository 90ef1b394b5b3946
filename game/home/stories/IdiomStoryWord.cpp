/*
 * Sets a slot's owned state, badge and red point from ChipData at once, then loads the picture in
 * a detached task. chipIdx_ ties the two together: it names the chip the slot stands for now, and
 * a picture arriving for another chip is dropped.
 */
#include "game/home/stories/IdiomStoryWord.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/assets/AssetsManager.h"
#include "game/home/stories/ChipData.h"

namespace game {

std::string IdiomStoryWord::SmallWordPath(int storyId, int k) {
    return "Assets/Res/Textures/Words/coll_word_" + std::to_string(storyId) + std::to_string(k) + "_S.png";
}

void IdiomStoryWord::Fields(engine::FieldVisitor& v) {
    v.Field("Word", Word);
    v.Field("RedPoint", RedPoint);
    v.Field("Count", Count);
    v.Field("CountText", CountText);
    v.Field("BG", BG);
    v.Field("OpenSprite", OpenSprite);
    v.Field("CloseSprite", CloseSprite);
}

void IdiomStoryWord::UpdateInfo(int storyId, int k, bool finished) {
    const auto& chips = ChipData::Instance();
    // Story 12, character 3 gives 123; k has to stay a single digit for the index to be unique.
    chipIdx_ = storyId * 10 + k;
    WordCount = chips.getChipCnt(storyId, k);
    // A finished story lights the slot even at a count of 0; the badge still needs two copies.
    IsHave = WordCount > 0 || finished;
    if (Word) Word->SetColor({1, 1, 1, IsHave ? 1.f : DimAlpha});
    if (BG) BG->SetSprite(IsHave ? OpenSprite : CloseSprite);
    const bool badge = IsHave && WordCount > 1;
    if (Count) Count->SetActive(badge);
    if (badge && CountText) CountText->SetText("+" + std::to_string(WordCount - 1));
    if (RedPoint) RedPoint->SetActive(IsHave && chips.isNewGotChip(chipIdx_));

    engine::Handle<IdiomStoryWord> self(this);
    // The values are parameters, not captures: they live in the coroutine's frame, while the
    // lambda itself is gone once this statement ends.
    [](engine::Handle<IdiomStoryWord> self, int idx, std::string path) -> engine::Task<void> {
        auto load = AssetsManager::LoadAsync<engine::Sprite>(path);
        auto picture = co_await load;
        if (!self || self->chipIdx_ != idx || !self->Word) co_return;
        // A picture that cannot be loaded leaves the slot without one.
        self->Word->SetSprite(picture);
    }(self, chipIdx_, SmallWordPath(storyId, k)).Forget();
}

} // namespace game
