/*
 * Lists every story of the table as a cell and scrolls to the first one with a new chip. OnShow
 * has UpdateInfo fill the list before the window pops in, and MoveToAimOne scrolls once the layout
 * has settled. LateUpdate then switches cell bodies on and off as they pass the view. Closing by
 * the button is what marks the new chips as seen.
 */
#include "game/home/stories/IdiomCollLayer.h"
#include "game/ui/window/PopIn.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollRect.h"
#include "game/home/stories/ChipData.h"
#include "game/home/stories/IdiomStoryCell.h"
#include "game/core/TweenExt.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/RedDotMgr.h"

namespace game {

void IdiomCollLayer::Fields(engine::FieldVisitor& v) {
    v.Field("ThisScrollRect", ThisScrollRect);
    v.Field("ItemFahter", ItemFahter);
    v.Field("Template", Template);
    v.Field("CloseBtn", CloseBtn);
}

void IdiomCollLayer::Awake() {
    if (CloseBtn) subscriptions_.push_back(CloseBtn->onClick.Subscribe(this, [this] { OnClickClose(); }));
}

void IdiomCollLayer::LateUpdate() {
    if (!ThisScrollRect) return;
    const engine::Rect view = engine::ScreenRectOf(ThisScrollRect->transform());
    // bodies_ and IdiomStoryCells are filled side by side, so one index serves both.
    for (size_t i = 0; i < bodies_.size() && i < IdiomStoryCells.size(); ++i) {
        const auto& body = bodies_[i];
        const auto& cell = IdiomStoryCells[i];
        if (!body || !cell) continue;
        // Measured on the cell, which stays active and keeps its place while its body is off. With
        // a view from 0 to 1000 and cells 200 high, bodies are on from y = -400 to y = 1200.
        const engine::Rect r = engine::ScreenRectOf(cell->transform());
        // A cell's height of margin on either side, so a cell is drawn before it scrolls in.
        const bool near = r.y + 2 * r.height >= view.y && r.y - r.height <= view.y + view.height;
        if (body->activeSelf() != near) body->SetActive(near);
    }
}

engine::Task<void> IdiomCollLayer::OnShow() {
    UpdateInfo();
    auto pop = PopIn(transform(), {0.6f, 0.6f, 1}, 0.5f);
    co_await pop;
}

void IdiomCollLayer::UpdateInfo() {
    const auto& fresh = ChipData::Instance().NewGetChipList;
    // The smallest new index decides: 22 and 33 give story 2. With nothing new the target is 0 and
    // the list stays where it is.
    const int target = fresh.empty() ? 0 : *fresh.begin() / 10;
    const auto& table = ConfigMgr::Instance().confStory.Value;
    if (!table) engine::LogError("story collection: the story table is not loaded");
    if (!table || !Template || !ItemFahter) return;
    engine::Handle<IdiomStoryCell> aim;
    for (const ConfStory& story : *table) {
        // Cells are added without clearing earlier ones, so a second call on the same window would
        // list the stories twice.
        engine::GameObject* go = engine::Instantiate(Template.Get(), ItemFahter->gameObject());
        go->SetActive(true);
        auto* cell = go->GetComponent<IdiomStoryCell>();
        // Skipping before either list grows keeps the two in step.
        if (!cell) continue;
        cell->UpdateInfo(story);
        IdiomStoryCells.emplace_back(cell);
        bodies_.emplace_back(go->FindChild("Body"));
        if (story.id == target) aim = cell;
    }
    if (aim) StartRoutine([this, aim] { return MoveToAimOne(aim); });
}

engine::Task<void> IdiomCollLayer::MoveToAimOne(engine::Handle<IdiomStoryCell> cell) {
    // After the list has been laid out.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (!cell || !ItemFahter) co_return;
    engine::RectTransform* content = ItemFahter.Get();
    // A cell 900 units below the content's origin comes out as y = -900, and the content moves up
    // by 900 to bring it to the top edge.
    engine::Vector2 at = content->InverseTransformPoint(cell->transform()->TransformPoint({0, 0}));
    // The content hangs from the top of the view, so its origin is the view's top edge.
    content->anchoredPosition.y = -at.y;
    // Speed left over from a drag would carry the list away from the cell.
    if (ThisScrollRect) ThisScrollRect->StopMovement();
}

void IdiomCollLayer::OnClickClose() {
    // Clears the red dot that the scratch cards raised, together with the new marks, which stay
    // readable as long as the window is open.
    RedDotMgr::Instance().Clear(RedDotType::GetStoryChip);
    ChipData::Instance().CleanNewGotChip();
    if (!gameObject()->IsDestroyPending()) engine::Destroy(gameObject());
}

} // namespace game
