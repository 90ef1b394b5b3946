#include "game/poem/PoemLayer.h"

#include "game/poem/PoemAnswerItem.h"
#include "game/poem/PoemData.h"
#include "game/poem/PoemPool.h"
#include "game/poem/PoemSentenceItem.h"

namespace game {

void PoemLayer::Fields(engine::FieldVisitor& v) {
    v.Field("groupQuestion", groupQuestion);
    v.Field("groupAnswers", groupAnswers);
}

engine::Task<void> PoemLayer::StartSetUp() {
    auto rows = SetupSentence();
    co_await rows;
    auto tiles = SetupAnswer();
    co_await tiles;
}

engine::Task<void> PoemLayer::SetupSentence() {
    engine::Handle<PoemLayer> self(this);
    auto level = PoemData::Instance().levelData;
    if (!level) co_return;
    auto fit = FitPool(listSentence_, level->poem.size(), kSentencePath, groupQuestion);
    co_await fit;
    for (size_t i = 0; self && i < level->poem.size() && i < listSentence_.size(); ++i) {
        if (!listSentence_[i]) continue;
        auto row = listSentence_[i]->SetSentenceData(level->poem[i]);
        co_await row;
    }
}

engine::Task<void> PoemLayer::SetupAnswer() {
    engine::Handle<PoemLayer> self(this);
    auto level = PoemData::Instance().levelData;
    if (!level) co_return;
    auto fit = FitPool(listAnswers_, level->listAnswers.size(), kAnswerPath, groupAnswers);
    co_await fit;
    if (!self) co_return;
    for (size_t i = 0; i < level->listAnswers.size() && i < listAnswers_.size(); ++i)
        if (listAnswers_[i]) listAnswers_[i]->SetAnswerData(level->listAnswers[i]);
}

} // namespace game
