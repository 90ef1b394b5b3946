#include "game/puzzle/TileGroupManager.h"

#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/TileActor.h"

#include "engine/GameObject.h"
#include "game/core/EventBus.h"

#include <algorithm>
#include <limits>

namespace game {

void TileGroupManager::Init(engine::Handle<EventBus> bus, const TileGrid& cells, int w, int h) {
    eventBus = std::move(bus);
    tiles = &cells;
    width = w;
    height = h;
    // Held by the manager, so the handlers go with it.
    tileRight_ = eventBus->Subscribe(BoardEvent::TileRight, nullptr, [this](auto* go) { OnTileRight(go); });
    groupRight_ = eventBus->Subscribe(BoardEvent::GroupRight, nullptr, [this](bool) { OnGroupRight(); });
}

void TileGroupManager::Setup() {
    tileGroups.clear();
    currentGroup_.reset();
    // A run of four closes an idiom; the count starts again after it, so eight make two.
    for (int x = 0; x < width; ++x) {
        int run = 0;
        for (int y = 0; y < height; ++y) {
            if (!At(x, y)->IsIdiomPart()) run = 0;
            else if (run == 3) {
                MakeVerticalGroup(x, y, y - 3);
                run = 0;
            } else ++run;
        }
    }
    for (int y = 0; y < height; ++y) {
        int run = 0;
        for (int x = 0; x < width; ++x) {
            if (!At(x, y)->IsIdiomPart()) run = 0;
            else if (run == 3) {
                MakeHorizontalGroup(y, x - 3, x);
                run = 0;
            } else ++run;
        }
    }
    state = CheckState::Wait;
}

void TileGroupManager::MakeVerticalGroup(int x, int top, int bottom) {
    auto g = std::make_shared<TileActorGroup>(eventBus);
    for (int y = top; y >= bottom; --y)
        g->AddTile(At(x, y));
    g->x = static_cast<float>(x);
    g->y = (top + bottom) / 2.f;
    tileGroups.push_back(std::move(g));
}

void TileGroupManager::MakeHorizontalGroup(int y, int left, int right) {
    auto g = std::make_shared<TileActorGroup>(eventBus);
    for (int x = left; x <= right; ++x)
        g->AddTile(At(x, y));
    g->x = (left + right) / 2.f;
    g->y = static_cast<float>(y);
    tileGroups.push_back(std::move(g));
}

std::shared_ptr<TileActorGroup> TileGroupManager::SelectGroupInList(
    const std::vector<std::shared_ptr<TileActorGroup>>& list) const {
    // Fewest waiting cells, then most right cells, then the latest first waiting cell; ties keep
    // list order. An idiom with a locked cell has no waiting count and never qualifies.
    std::shared_ptr<TileActorGroup> best;
    int bestEmpty = 0, bestFill = 0, bestIndex = 0;
    for (auto& g : list) {
        int empty = g->EmptyCount();
        if (empty <= 0) continue;
        int fill = g->FillCount(), index = g->FirstEmptyIndex();
        bool better = !best || empty < bestEmpty || (empty == bestEmpty && fill > bestFill) ||
            (empty == bestEmpty && fill == bestFill && index > bestIndex);
        if (better) {
            best = g;
            bestEmpty = empty;
            bestFill = fill;
            bestIndex = index;
        }
    }
    return best;
}

TileActorGroup* TileGroupManager::SelectGroup(const TileActor* cell) {
    std::vector<std::shared_ptr<TileActorGroup>> mine;
    for (auto& g : tileGroups)
        if (g->Contains(cell)) mine.push_back(g);
    auto chosen = SelectGroupInList(mine);
    currentGroup_ = chosen;
    return chosen.get();
}

TileActor* TileGroupManager::FirstTile() {
    TileActor* found = nullptr;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (At(x, y)->IsWaitToHandle()) {
                found = At(x, y);
                break;
            }
    SelectGroup(found);
    return found;
}

TileActor* TileGroupManager::NextTile(const TileActor* last) {
    if (!last) return FirstTile();
    auto current = currentGroup_.lock();
    if (current && !current->IsCombo()) return current->FirstEmptyTile();
    std::vector<std::shared_ptr<TileActorGroup>> crossing;
    for (auto& g : tileGroups)
        if (g->EmptyCount() > 0 && g->Contains(last)) crossing.push_back(g);
    if (!crossing.empty()) {
        auto chosen = SelectGroupInList(crossing);
        currentGroup_ = chosen;
        return chosen->FirstEmptyTile();
    }
    // Without an idiom to measure from, the first-cell rule applies.
    if (!current) return FirstTile();
    std::vector<std::shared_ptr<TileActorGroup>> nearest;
    float best = std::numeric_limits<float>::max();
    for (auto& g : tileGroups) {
        if (g->EmptyCount() <= 0) continue;
        float d = g->Distance(*current);
        if (d > 101) continue;
        if (d < best) {
            best = d;
            nearest.clear();
        }
        if (d == best) nearest.push_back(g);
    }
    auto chosen = SelectGroupInList(nearest);
    currentGroup_ = chosen;
    return chosen ? chosen->FirstEmptyTile() : nullptr;
}

void TileGroupManager::UpdateGroups() {
    for (auto& g : tileGroups)
        g->UpdateMark();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            auto* cell = At(x, y);
            cell->ApplyMark();
            cell->data->SetDirty();
        }
    // By index, and each group held while it acts: a handler of the events it raises may add to
    // the board's idioms or set them up again.
    for (size_t i = 0; i < tileGroups.size(); ++i) {
        auto g = tileGroups[i];
        g->UpdateAct();
    }
}

void TileGroupManager::Step(float delta) {
    if (state != CheckState::Check) return;
    checkCD -= delta;
    if (checkCD < 0) CheckEnd();
}

void TileGroupManager::Clean() {
    tileGroups.clear();
    currentGroup_.reset();
}

bool TileGroupManager::IsAllGroupRight() const {
    return std::all_of(tileGroups.begin(), tileGroups.end(), [](auto& g) { return g->IsRight(); });
}

void TileGroupManager::SetState(CheckState s) {
    if (s == state) return;
    if (s == CheckState::End && eventBus) eventBus->Fire(BoardEvent::Finish);
    state = s;
}

void TileGroupManager::OnTileRight(engine::GameObject* go) {
    auto* cell = go ? go->GetComponent<TileActor>() : nullptr;
    if (!cell) return;
    for (auto& g : tileGroups)
        if (g->Contains(cell)) g->UnBlock(cell);
}

void TileGroupManager::OnGroupRight() {
    if (state == CheckState::End) return;
    CheckLock();
    checkCD = 1.0f;
    state = CheckState::Check;
}

void TileGroupManager::CheckLock() {
    if (IsAllGroupRight() && eventBus) eventBus->Fire(BoardEvent::Ending);
}

void TileGroupManager::CheckEnd() {
    if (IsAllGroupRight()) SetState(CheckState::End);
    else state = CheckState::Wait;
}

} // namespace game
