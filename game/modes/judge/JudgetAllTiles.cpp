#include "game/modes/judge/JudgetAllTiles.h"

#include "game/modes/judge/JudgeTile.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/text/Utf8.h"

namespace game {

void JudgetAllTiles::Fields(engine::FieldVisitor& v) {
    v.Field("Template", Template);
    v.Field("spacing", spacing);
}

void JudgetAllTiles::Build() {
    if (!AllTiles.empty() || !Template) return;
    AllTiles.push_back(Template);
    for (int i = 1; i < TileCount; ++i) {
        engine::GameObject* copy = engine::Instantiate(Template->gameObject(), gameObject());
        copy->SetName("Tile" + std::to_string(i));
        AllTiles.emplace_back(copy->GetComponent<JudgeTile>());
    }
    // Centred in a row, the template's width apart plus the spacing.
    const float step = Template->transform()->sizeDelta.x + spacing;
    for (int i = 0; i < TileCount; ++i) {
        if (!AllTiles[i]) continue;
        auto* t = AllTiles[i]->transform();
        t->anchoredPosition = {(static_cast<float>(i) - (TileCount - 1) / 2.0f) * step, 0};
        AllTiles[i]->SaveDefaultPos();
    }
}

void JudgetAllTiles::ResetTo(const ConfJudge& q) {
    question = q;
    Build();
    const std::u32string chars = engine::DecodeUtf8(q.idiom);
    for (int i = 0; i < static_cast<int>(AllTiles.size()); ++i) {
        if (!AllTiles[i]) continue;
        std::string c = i < static_cast<int>(chars.size()) ? engine::EncodeUtf8(chars.substr(i, 1)) : std::string();
        AllTiles[i]->UpdateInfo(c, q.idx == i + 1);
    }
}

void JudgetAllTiles::UpdateInfo(const ConfJudge& q) {
    ResetTo(q);
    for (auto& tile : AllTiles)
        if (tile) tile->playAppearAnim();
}

void JudgetAllTiles::ShowResult(bool right) {
    for (auto& tile : AllTiles) {
        if (!tile) continue;
        if (right) tile->PlayCorrectAnim();
        else tile->PlayErrorAnim(tile->isAnswer ? question.typo : std::string());
    }
}

void JudgetAllTiles::DisappearAnim() {
    for (auto& tile : AllTiles)
        if (tile) tile->playDisappearAnim();
}

} // namespace game
