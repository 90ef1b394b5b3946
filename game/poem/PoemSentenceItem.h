#pragma once
// One row of the board: a cell item per character of its line, sized to them.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class PoemSentenceData;
class PoemTileItem;

class PoemSentenceItem : public engine::Component {
public:
    static constexpr const char* kTilePath = "Assets/Res/UI/Festival/PoemTileItem.prefab";

    engine::Handle<engine::GameObject> groupContent;

    void Fields(engine::FieldVisitor& v) override;
    engine::Task<void> SetSentenceData(std::shared_ptr<PoemSentenceData> line);
    const std::vector<engine::Handle<PoemTileItem>>& listTiles() const { return listTiles_; }

private:
    std::vector<engine::Handle<PoemTileItem>> listTiles_;
    std::shared_ptr<PoemSentenceData> sentenceData_;
};

} // namespace game
