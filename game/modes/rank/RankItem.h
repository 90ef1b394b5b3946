#pragma once
// A leaderboard row: medal or place, avatar in its frame, name, and the world part (flowers,
// level), the combo part (best combo), flowers alone, or flowers with the time taken under the
// name. Also the pinned own row, filled the same way.

#include "game/modes/rank/RankBoard.h"
#include "game/ui/lists/ListViewItem.h"

#include "engine/Handle.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class RemoteImageUI;

// A row's element in the recycling list.
class RankRow : public ListObject {
public:
    RankRow(RankRowKind k, RankItemInfo i) : kind(k), info(std::move(i)) {}
    RankRowKind kind;
    RankItemInfo info;
};

class RankItem : public ListViewItem {
public:
    engine::Handle<engine::GameObject> groupNormal, groupCombo;
    engine::Handle<engine::Text> nameLabel, flowerLabel, lvlLabel, labelCombo, rankLabel, durationLabel;
    engine::Handle<engine::GameObject> rank1Icon, rank2Icon, rank3Icon;
    engine::Handle<RemoteImageUI> headImg;

    void Fields(engine::FieldVisitor& v) override;
    ListObjectPtr Data() const override { return data_; }
    void SetData(ListObjectPtr data) override;
    void SetData(RankRowKind kind, const RankItemInfo& info);

private:
    ListObjectPtr data_;
};

} // namespace game
