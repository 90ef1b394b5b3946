#include "game/puzzle/TileActorGroup.h"

#include "game/puzzle/BoardEvents.h"
#include "game/puzzle/TileActor.h"

#include "engine/GameObject.h"
#include "game/core/EventBus.h"
#include "game/core/SoundEffectManager.h"
#include "game/data/config/ConfigMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {

namespace {

bool ComboRuleOn() {
    const OnlineConf* c = ConfigMgr::Instance().GetOnlineConf();
    return c ? c->hasCombo() : OnlineConf{}.hasCombo();
}

} // namespace

void TileActorGroup::AddTile(TileActor* cell) {
    group.emplace_back(cell);
}

bool TileActorGroup::IsCombo() const {
    return std::all_of(group.begin(), group.end(), [](auto& c) { return c->IsFilled(); });
}

bool TileActorGroup::IsRight() const {
    return std::all_of(group.begin(), group.end(), [](auto& c) { return c->IsOk(); });
}

std::string TileActorGroup::Words() const {
    std::string out;
    for (auto& c : group)
        out += c->data->Word();
    return out;
}

bool TileActorGroup::Contains(const TileActor* cell) const {
    return std::ranges::any_of(group, [cell](auto& c) { return c.Get() == cell; });
}

int TileActorGroup::EmptyCount() const {
    int n = 0;
    for (auto& c : group) {
        if (c->data->Block()) return 0;
        if (c->IsWaitToHandle()) ++n;
    }
    return n;
}

int TileActorGroup::FillCount() const {
    return static_cast<int>(std::count_if(group.begin(), group.end(), [](auto& c) { return c->IsFillRight(); }));
}

TileActor* TileActorGroup::FirstEmptyTile() const {
    int i = FirstEmptyIndex();
    return i < 0 ? nullptr : group[i].Get();
}

int TileActorGroup::FirstEmptyIndex() const {
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i]->IsWaitToHandle()) return static_cast<int>(i);
    return -1;
}

float TileActorGroup::Distance(const TileActorGroup& other) const {
    for (auto& c : group)
        if (other.Contains(c.Get())) return 0;
    return std::abs(x - other.x) + std::abs(y - other.y);
}

void TileActorGroup::UnBlock(const TileActor* cell) {
    int i = -1;
    for (size_t k = 0; k < group.size(); ++k)
        if (group[k].Get() == cell) i = static_cast<int>(k);
    if (i < 0) return;
    for (int j = 0; j < static_cast<int>(group.size()); ++j)
        if (j != i) group[j]->UnBlock(static_cast<float>(std::abs(i - j)) * 0.1f);
}

void TileActorGroup::UpdateMark() {
    if (!IsCombo()) {
        for (auto& c : group)
            c->MarkNormal();
    } else if (IsRight()) {
        for (auto& c : group)
            c->MarkRight();
    } else {
        for (auto& c : group)
            c->MarkWrong();
    }
}

void TileActorGroup::UpdateAct() {
    if (!IsCombo() || hasShowed) return;
    if (IsRight()) {
        for (size_t i = 0; i < group.size(); ++i) {
            // A cell may be gone by the time a handler of the event returns.
            engine::Handle<TileActor> cell = group[i];
            if (eventBus) eventBus->Fire(BoardEvent::TileRight, cell->gameObject());
            if (cell) cell->RightAct(static_cast<float>(i + 1) * 0.08f);
        }
        if (!ComboRuleOn()) SoundEffectManager::Instance().PlaySoundEffect("right", 1, false).Forget();
        hasShowed = true;
        if (eventBus) eventBus->Fire(BoardEvent::GroupRight, _isByTip);
    } else {
        for (auto& c : group)
            c->WrongAct();
        SoundEffectManager::Instance().PlaySoundEffect("error", 1, false).Forget();
        if (eventBus) eventBus->Fire(BoardEvent::GroupWrong);
    }
}

} // namespace game
