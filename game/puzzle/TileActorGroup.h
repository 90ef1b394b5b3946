#pragma once
// One idiom of the board: four cells of a column (read top to bottom) or a row (left to right).

#include "engine/Handle.h"

#include <string>
#include <vector>

namespace game {

class EventBus;
class TileActor;

class TileActorGroup {
public:
    std::vector<engine::Handle<TileActor>> group;
    engine::Handle<EventBus> eventBus;
    float x = 0, y = 0; // the centre, in cells
    bool hasShowed = false;
    bool _isByTip = false;

    explicit TileActorGroup(engine::Handle<EventBus> bus) : eventBus(std::move(bus)) {}

    void AddTile(TileActor* cell);
    bool IsCombo() const;
    bool IsRight() const;
    std::string Words() const;
    bool Contains(const TileActor* cell) const;
    int EmptyCount() const;
    int FillCount() const;
    TileActor* FirstEmptyTile() const;
    int FirstEmptyIndex() const;
    float Distance(const TileActorGroup& other) const;
    // Opens the locked cells of this idiom outward from `cell`, 0.1 s apart.
    void UnBlock(const TileActor* cell);
    void UpdateMark();
    void UpdateAct();
};

} // namespace game
