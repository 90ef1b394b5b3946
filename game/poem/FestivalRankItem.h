#pragma once
// A row of the festival ranking: medal or place, avatar, name and score.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/modes/rank/RankItemInfo.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class RemoteImageUI;

class FestivalRankItem : public engine::Component {
public:
    engine::Handle<engine::Text> nameLabel, lvlLabel, rankLabel;
    engine::Handle<engine::GameObject> rank1Icon, rank2Icon, rank3Icon;
    engine::Handle<RemoteImageUI> headImg;

    void Fields(engine::FieldVisitor& v) override;
    void SetData(const RankItemInfo& info);
};

} // namespace game
