#include "game/poem/PoemSentenceItem.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/poem/PoemPool.h"
#include "game/poem/PoemSentenceData.h"
#include "game/poem/PoemTileItem.h"

namespace game {

void PoemSentenceItem::Fields(engine::FieldVisitor& v) {
    v.Field("groupContent", groupContent);
}

engine::Task<void> PoemSentenceItem::SetSentenceData(std::shared_ptr<PoemSentenceData> line) {
    engine::Handle<PoemSentenceItem> self(this);
    sentenceData_ = line;
    const size_t n = line->listTile.size();
    if (listTiles_.size() != n) {
        auto fit = FitPool(listTiles_, n, kTilePath, groupContent);
        co_await fit;
        if (!self) co_return;
        if (!listTiles_.empty() && listTiles_[0]) {
            const engine::Vector2 cell = listTiles_[0]->transform()->sizeDelta;
            float spacing = 0;
            if (groupContent)
                if (auto* layout = groupContent->GetComponent<engine::HorizontalLayoutGroup>()) spacing = layout->spacing;
            const float count = static_cast<float>(n);
            transform()->sizeDelta = {cell.x * count + spacing * (count - 1), cell.y};
        }
    }
    for (size_t i = 0; i < n && i < listTiles_.size(); ++i)
        if (listTiles_[i]) listTiles_[i]->SetTileData(line->listTile[i]);
}

} // namespace game
