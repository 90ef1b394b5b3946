/*
 * Fills the window from the cell that opened it, then pops it in. Pictures and texts are taken
 * over once in OnShow, so later changes to the cell do not reach an open window.
 */
#include "game/home/stories/IdiomStoryLayer.h"
#include "game/ui/window/PopIn.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/stories/AutoFillMask.h"
#include "game/home/stories/ChipData.h"
#include "game/home/stories/IdiomStoryCell.h"
#include "game/home/stories/IdiomStoryWord.h"
#include "game/core/TweenExt.h"

namespace game {

void IdiomStoryLayer::Fields(engine::FieldVisitor& v) {
    v.Field("words", words);
    v.Field("Story", Story);
    v.Field("Title", Title);
    v.Field("StoryBG", StoryBG);
    v.Field("CloseBtn", CloseBtn);
}

void IdiomStoryLayer::Awake() {
    if (CloseBtn) subscriptions_.push_back(CloseBtn->onClick.Subscribe(this, [this] { OnClickClose(); }));
}

engine::Task<void> IdiomStoryLayer::OnShow(engine::Handle<IdiomStoryCell> cell) {
    if (cell) {
        // Stops at the shorter of the two lists. A slot whose picture is still loading hands over
        // whatever sprite it holds now.
        for (size_t i = 0; i < words.size() && i < cell->Words.size(); ++i)
            if (words[i] && cell->Words[i] && cell->Words[i]->Word) words[i]->SetSprite(cell->Words[i]->Word->sprite);
        if (StoryBG && cell->ThisStoryMask) {
            StoryBG->sprite = cell->ThisStoryMask->sprite;
            // All four parts are shown whatever the cell's own mask reveals.
            StoryBG->ShowSelectPart(true, true, true, true);
        }
        if (Story) Story->SetText(cell->ThisConf.text);
        if (Title) Title->SetText(cell->ThisConf.name);
    }
    auto pop = PopIn(transform(), {0.6f, 0.6f, 1}, 0.5f);
    co_await pop;
}

void IdiomStoryLayer::OnClickClose() {
    ChipData::Instance().CleanNewGotChip();
    // A second tap before the pending destruction happens must not destroy the window twice.
    if (!gameObject()->IsDestroyPending()) engine::Destroy(gameObject());
}

} // namespace game
