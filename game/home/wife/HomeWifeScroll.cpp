/*
 * Keeps one slot per retainer in two rows, front and back, and runs the strip's scrolling and
 * chatter. UpdateInfo matches the slots to the player's ids and AllWifeList holds them in that
 * order; SetLastOne, ShowNewWife and Talk all work from this list, so it has to be filled first.
 * Anything that depends on positions runs as a routine some frames later, once layout has placed
 * the slots. Disabling the strip stops all these routines, and enabling it starts only Talk again.
 */
#include "game/home/wife/HomeWifeScroll.h"

#include "game/home/wife/HomeEmptyWIfe.h"
#include "game/home/wife/HomeWife.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/app/assets/AssetsManager.h"
#include "game/core/GameUtil.h"
#include "game/data/player/PlayerData.h"
#include "game/puzzle/TipBubble.h"

#include <algorithm>

namespace game {

// Returns null without a node or when the prefab is missing, so the caller must check the result.
HomeWifeScroll* HomeWifeScroll::AttachTo(engine::GameObject* node) {
    if (!node) return nullptr;
    auto prefab = AssetsManager::Load<engine::PrefabAsset>(kPrefabPath);
    if (!prefab) {
        engine::LogError(std::string("retinue strip: missing ") + kPrefabPath);
        return nullptr;
    }
    engine::GameObject* strip = engine::Instantiate(*prefab, node);
    strip->transform()->FillParent();
    return strip->GetComponent<HomeWifeScroll>();
}

void HomeWifeScroll::Fields(engine::FieldVisitor& v) {
    v.Field("FrontFahter", FrontFahter);
    v.Field("BackFahter", BackFahter);
    v.Field("ContentLayoutGroup", ContentLayoutGroup);
    v.Field("WifeBubble", WifeBubble);
    v.Field("TemplateWife", TemplateWife);
    v.Field("LastOne", LastOne);
}

void HomeWifeScroll::Awake() {
    isFirst = true;
    AllWifeList.clear();
    hasTalkWifeDic.clear();
    scrollRect = engine::Handle<engine::ScrollRect>(gameObject()->GetComponent<engine::ScrollRect>());
}

void HomeWifeScroll::OnEnable() {
    StartRoutine([this] { return Talk(); });
}

void HomeWifeScroll::OnDisable() {
    // Talk is about to be stopped and can no longer shrink an open bubble, so it is hidden here.
    if (WifeBubble) WifeBubble->transform()->localScale = {0, 0, 1};
    StopAllRoutines();
}

bool HomeWifeScroll::CanHorizontal() const {
    return PlayerData::Instance().GetWifeCnt() > kScrollFrom;
}

// The content is found as the front row's parent; callers have to cope with null.
engine::RectTransform* HomeWifeScroll::content() const {
    if (!FrontFahter) return nullptr;
    auto* parent = FrontFahter->gameObject()->parent();
    return parent ? parent->transform() : nullptr;
}

// Slots whose id is still owned are kept with their loaded figures, new ids get a fresh slot, and
// what remains in `old` at the end is destroyed.
void HomeWifeScroll::UpdateInfo() {
    const std::vector<int> ids = PlayerData::Instance().GetWifeIdArr();
    std::vector<engine::Handle<HomeWife>> old = std::move(AllWifeList);
    AllWifeList.clear();
    for (int id : ids) {
        engine::Handle<HomeWife> slot;
        auto it = std::find_if(old.begin(), old.end(), [id](const auto& w) { return w && w->WifeID == id; });
        if (it != old.end()) {
            slot = *it;
            // Taking the match out keeps it from being destroyed below and from serving a second
            // equal id.
            old.erase(it);
        } else if (TemplateWife) {
            HomeWife* made = GameUtil::InstantiateAndActive(TemplateWife.Get(), gameObject());
            if (!made) continue;
            slot = engine::Handle<HomeWife>(made);
            made->UpdateInfo(id).Forget();
        } else {
            continue;
        }
        AllWifeList.push_back(slot);
        const int n = static_cast<int>(AllWifeList.size());
        // Members 1 to 5 go in front and 6 to 10 behind; from then on the flip below alternates
        // them, so 11 is in front, 12 behind and 13 in front.
        if (n <= 10) isPutLastOneInFront = n <= 5;
        auto& row = isPutLastOneInFront ? FrontFahter : BackFahter;
        if (row) {
            slot->gameObject()->SetParent(row->gameObject(), false);
            // Reused slots are moved too, so each row ends up in the order of the ids.
            slot->gameObject()->SetAsLastSibling();
        }
        isPutLastOneInFront = !isPutLastOneInFront;
    }
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        if (*it) engine::Destroy((*it)->gameObject());
    // Only the first fill scrolls to the end; later updates leave the player's scroll position
    // alone.
    if (isFirst) {
        StartRoutine([this] { return MoveToRight(); });
        isFirst = false;
    }
    if (scrollRect) scrollRect->horizontal = CanHorizontal();
}

void HomeWifeScroll::SetLastOne(bool isShow) {
    if (isShow) {
        if (!CreateLastOne && LastOne)
            CreateLastOne = engine::Handle<HomeEmptyWIfe>(GameUtil::InstantiateAndActive(LastOne.Get(), gameObject()));
        const int n = static_cast<int>(AllWifeList.size());
        // Picks the row the next member would get by UpdateInfo's rule. With 4 members the place
        // is the fifth, in front; with 5 it goes behind; with 10 it is the eleventh, in front
        // again.
        isPutLastOneInFront = n < 10 ? n < 5 : n % 2 == 0;
        auto& row = isPutLastOneInFront ? FrontFahter : BackFahter;
        if (CreateLastOne && row) {
            CreateLastOne->gameObject()->SetParent(row->gameObject(), false);
            CreateLastOne->gameObject()->SetAsFirstSibling();
        }
    } else if (CreateLastOne) {
        engine::Destroy(CreateLastOne->gameObject());
        // Cleared at once so that the next call with true makes a new one.
        CreateLastOne = {};
    }
    if (isActiveAndEnabled()) StartRelayout();
}

void HomeWifeScroll::StartRelayout() {
    StartRoutine([this] { return ResetSize(); });
}

// Waits a frame for the changes to the rows to take effect, then switches the layout group off and
// on to make it lay out again.
engine::Task<void> HomeWifeScroll::ResetSize() {
    co_await engine::NextFrame();
    if (!ContentLayoutGroup) co_return;
    ContentLayoutGroup->SetEnabled(false);
    ContentLayoutGroup->SetEnabled(true);
}

engine::Task<void> HomeWifeScroll::MoveToRight() {
    // After a frame's layout has placed the first fill.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    engine::RectTransform* c = content();
    if (!c) co_return;
    if (CanHorizontal()) {
        // The last members at the right edge of the strip.
        const float right = transform()->rect().max().x;
        engine::Vector3 p = c->localPosition();
        // The content's right edge lies width * (1 - pivot) from its position. With right at 300,
        // width 1000 and pivot 0.5, x becomes -200 and the edge lands on 300.
        p.x = right - c->rect().width * (1 - c->pivot.x);
        c->SetLocalPosition(p);
    } else {
        // Too few members to scroll: the content returns to its anchor and keeps its height.
        c->anchoredPosition = {0, c->anchoredPosition.y};
    }
}

void HomeWifeScroll::ShowNewWife(int index) {
    StartRoutine([this, index] { return PresentNew(index); });
}

// `index` counts in AllWifeList, so UpdateInfo has to have added the member before. The range is
// checked after the waits because the list may change during them.
engine::Task<void> HomeWifeScroll::PresentNew(int index) {
    if (WifeBubble) WifeBubble->transform()->localScale = {0, 0, 1};
    // After a frame's layout has placed the new member.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (index < 0 || index >= static_cast<int>(AllWifeList.size())) co_return;
    auto slot = AllWifeList[static_cast<size_t>(index)];
    if (!slot) co_return;
    engine::RectTransform* c = content();
    if (CanHorizontal() && c) {
        const engine::Vector3 world = slot->transform()->position();
        const engine::Vector2 local = c->InverseTransformPoint({world.x, world.y});
        engine::Vector3 p = c->localPosition();
        // Shifts the content by the opposite of the member's offset: a member at 240 puts it at
        // -240, which brings the member to the origin of the content's parent.
        p.x = -local.x;
        c->SetLocalPosition(p);
        // Otherwise speed left from a drag could carry the strip away from the new member.
        if (scrollRect) scrollRect->StopMovement();
    }
    slot->NewInTeam().Forget();
    StartRelayout();
}

// Runs until OnDisable stops it. Each round lasts two half cycles, whether or not someone speaks:
// the bubble opens at the start and shrinks after the first half.
engine::Task<void> HomeWifeScroll::Talk() {
    auto* parent = gameObject()->parent();
    // Only members near the middle may speak. With a parent 1080 wide the band is 360 + 40, so x
    // must lie between -400 and 400.
    const float band = (parent ? parent->transform()->rect().width : transform()->rect().width) / 3 + 40;
    co_await engine::WaitSeconds(kTalkHalfCycle);
    while (true) {
        // Raw pointers are enough here, as the list is built and used with no wait in between.
        std::vector<HomeWife*> candidates;
        for (const auto& slot : AllWifeList) {
            if (!slot) continue;
            // Cooldowns are kept by retainer id, so they survive a slot being rebuilt. An entry
            // that has run down is dropped and its retainer may speak again.
            if (auto it = hasTalkWifeDic.find(slot->WifeID); it != hasTalkWifeDic.end()) {
                if (it->second > 0) continue;
                hasTalkWifeDic.erase(it);
            }
            const engine::Vector3 world = slot->transform()->position();
            const float x = parent ? parent->transform()->InverseTransformPoint({world.x, world.y}).x : world.x;
            if (-band < x && x < band) candidates.push_back(slot.Get());
        }
        const bool spoke = !candidates.empty() && WifeBubble;
        if (spoke) {
            HomeWife* who = candidates[static_cast<size_t>(
                engine::Random::Get().Range(0, static_cast<int>(candidates.size())))];
            // Cuts short a bubble that is still shrinking, so that ShowBubble grows it from
            // nothing.
            WifeBubble->transform()->localScale = {0, 0, 1};
            who->ShowBubble(WifeBubble.Get());
            hasTalkWifeDic[who->WifeID] = kTalkCooldown;
        }
        // Silent rounds count down too, and a retainer who has just spoken loses the first step in
        // the same round.
        for (auto& [id, left] : hasTalkWifeDic)
            left -= kTalkStep;
        co_await engine::WaitSeconds(kTalkHalfCycle);
        // The bubble is checked again because it may have been destroyed during the wait.
        if (spoke && WifeBubble) {
            auto* b = WifeBubble->transform();
            engine::Tweens::Scale(b, 0.0f, 0.5f).SetTarget(b);
        }
        co_await engine::WaitSeconds(kTalkHalfCycle);
    }
}

} // namespace game
