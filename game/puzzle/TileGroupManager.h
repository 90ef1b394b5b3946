#pragma once
// The idioms of a board: finding them, choosing the next cell, the judging pass, unlocking the
// cells that cross a right idiom, and the end check one second after the last idiom turns right.

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/TileActorGroup.h"

#include "engine/Subscription.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

enum class CheckState { Wait = 0, Check = 1, End = 2 };

class TileGroupManager {
public:
    engine::Handle<EventBus> eventBus;
    // Shared, so a group stays whole through its own UpdateAct while the handlers of the events it
    // raises add idioms or set the board up again.
    std::vector<std::shared_ptr<TileActorGroup>> tileGroups;
    const TileGrid* tiles = nullptr;
    int width = kBoardSize, height = kBoardSize;
    float checkCD = 0;
    CheckState state = CheckState::Wait;

    TileGroupManager() = default;
    TileGroupManager(const TileGroupManager&) = delete;
    TileGroupManager& operator=(const TileGroupManager&) = delete;

    void Init(engine::Handle<EventBus> bus, const TileGrid& cells, int w, int h);
    void Setup();
    TileActorGroup* SelectGroup(const TileActor* cell);
    std::shared_ptr<TileActorGroup> SelectGroupInList(const std::vector<std::shared_ptr<TileActorGroup>>& list) const;
    // The idiom the last choice of a cell came from; none once the board's idioms were set up again.
    TileActorGroup* currentGroup() const { return currentGroup_.lock().get(); }
    TileActor* FirstTile();
    TileActor* NextTile(const TileActor* last);
    void UpdateGroups();
    void Step(float delta);
    void Clean();
    bool IsAllGroupRight() const;
    void SetState(CheckState s);

private:
    TileActor* At(int x, int y) const { return (*tiles)[x][y].Get(); }
    void MakeVerticalGroup(int x, int top, int bottom);
    void MakeHorizontalGroup(int y, int left, int right);
    void OnTileRight(engine::GameObject* go);
    void OnGroupRight();
    void CheckLock();
    void CheckEnd();

    std::weak_ptr<TileActorGroup> currentGroup_;
    engine::Subscription tileRight_, groupRight_;
};

} // namespace game
