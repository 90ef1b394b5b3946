#pragma once
// The idioms of a board: finding them, choosing the next cell, the judging pass, unlocking the
// cells that cross a right idiom, and the end check one second after the last idiom turns right.

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/TileActorGroup.h"

#include "game/core/GameEvents.h"

#include <vector>

namespace game {

enum class CheckState { Wait = 0, Check = 1, End = 2 };

class TileGroupManager {
public:
    engine::Handle<EventBus> eventBus;
    std::vector<TileActorGroup> tileGroups;
    TileActorGroup* currentGroup = nullptr; // points into tileGroups
    const TileGrid* tiles = nullptr;
    int width = kBoardSize, height = kBoardSize;
    float checkCD = 0;
    CheckState state = CheckState::Wait;

    TileGroupManager() = default;
    TileGroupManager(const TileGroupManager&) = delete;
    TileGroupManager& operator=(const TileGroupManager&) = delete;
    ~TileGroupManager();

    void Init(engine::Handle<EventBus> bus, const TileGrid& cells, int w, int h);
    void Setup();
    TileActorGroup* SelectGroup(const TileActor* cell);
    TileActorGroup* SelectGroupInList(const std::vector<TileActorGroup*>& list) const;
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
    void OnTileRight(const std::any& payload);
    void OnGroupRight(const std::any& payload);
    void CheckLock();
    void CheckEnd();

    GameEventHandle tileRightHandler_, groupRightHandler_;
};

} // namespace game
