#include "game/home/wife/WifeLayer.h"
#include "game/ui/window/PopIn.h"

#include "game/home/wife/WifeCell.h"
#include "game/home/wife/WifeTitle.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameUtil.h"
#include "game/core/TweenExt.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"

#include <algorithm>

namespace game {

std::vector<std::pair<int, int>> WifeLayer::PageOrder(const std::vector<int>& page, const std::vector<int>& owned) {
    std::vector<std::pair<int, int>> out;
    for (int pass = 0; pass < 2; ++pass)
        for (int id : page) {
            const int n = static_cast<int>(std::count(owned.begin(), owned.end(), id));
            if ((pass == 0) == (n > 0)) out.emplace_back(id, n);
        }
    return out;
}

engine::MaterialPtr WifeLayer::OneColorMaterial() {
    auto m = std::make_shared<engine::Material>();
    m->name = "UIOneColor";
    m->grayscale = true;
    return m;
}

void WifeLayer::Fields(engine::FieldVisitor& v) {
    v.Field("ThisScrollRect", ThisScrollRect);
    v.Field("BackBtn", BackBtn);
    v.Field("ItemFather", ItemFather);
    v.Field("WifeCell", WifeCellTemplate);
    v.Field("Title", Title);
    v.Field("LockTitle", LockTitle);
}

void WifeLayer::Awake() {
    if (BackBtn) subscriptions_.push_back(BackBtn->onClick.Subscribe(this, [this] { OnClose(); }));
}

engine::Task<void> WifeLayer::OnShow(std::optional<int> wifeId) {
    m_selectWife = wifeId.value_or(-1);
    initWifeScroller();
    auto pop = PopIn(transform(), {0.6f, 0.6f, 1}, 0.5f);
    co_await pop;
}

void WifeLayer::initWifeScroller() {
    auto& cm = ConfigMgr::Instance();
    const auto* pages = cm.confHandBook.Value.get();
    if (!pages || !ItemFather || !Title || !WifeCellTemplate) return;
    const std::vector<int> owned = PlayerData::Instance().GetWifeIdArr();
    const engine::MaterialPtr oneColor = OneColorMaterial();
    engine::Handle<WifeCell> target;
    for (const auto& [key, page] : pages->entries()) {
        if (page.OpenLevel > 0 && !lockTitle && LockTitle)
            lockTitle = engine::Handle<engine::GameObject>(
                GameUtil::InstantiateAndActive(LockTitle.Get(), ItemFather->gameObject()));
        WifeTitle* header = GameUtil::InstantiateAndActive(Title.Get(), ItemFather->gameObject());
        if (!header) continue;
        header->UpdateInfo(page.Name);
        for (auto [id, count] : PageOrder(page.Wifeid, owned)) {
            WifeCell* cell = GameUtil::InstantiateAndActive(WifeCellTemplate.Get(), ItemFather->gameObject());
            if (!cell) continue;
            cell->UpdateInfo(id, count, oneColor).Forget();
            header->AddChild(cell);
            cells_.emplace_back(cell);
            if (id == m_selectWife) target = engine::Handle<WifeCell>(cell);
        }
    }
    if (target) StartRoutine([this, target] { return MoveToAimOne(target); });
}

engine::Task<void> WifeLayer::MoveToAimOne(engine::Handle<WifeCell> cell) {
    // After the layout has placed the headers and cells.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (!cell || !ItemFather) co_return;
    engine::RectTransform* anchor = cell->transform();
    if (cell->InTitleIndex <= 3 && cell->ThisWifeTitle) anchor = cell->ThisWifeTitle->transform();
    const engine::Vector3 world = anchor->position();
    const engine::Vector2 local = ItemFather->InverseTransformPoint({world.x, world.y});
    // The anchor's top edge at the top of the list.
    const float top = local.y + anchor->rect().max().y;
    // The list's content hangs from its top edge (pivot at the top).
    ItemFather->anchoredPosition = {ItemFather->anchoredPosition.x, -top};
    if (ThisScrollRect) ThisScrollRect->StopMovement();
}

void WifeLayer::OnClose() {
    engine::Destroy(gameObject());
}

} // namespace game
