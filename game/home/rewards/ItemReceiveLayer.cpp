/*
 * Works through the reward queue with a single window. Show appends requests and opens the window
 * if none is registered; OnShow registers it and calls ShowNode, which takes the front item and
 * lays it out. A button leads to Take or Double, both end in Hide, and Hide calls ShowNode again
 * until the queue is empty and the window is destroyed. Nearly every step waits on a load or an
 * animation, so a handle to the window is checked after the waits, and item_ tells a late load
 * whether its item is still the current one.
 */
#include "game/home/rewards/ItemReceiveLayer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/assets/AssetsManager.h"
#include "game/core/SoundEffectManager.h"
#include "game/data/account/AppLoginManager.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/net/Requets.h"
#include "game/data/player/PlayerData.h"
#include "game/data/player/RuleHooks.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/widgets/EnergyBar.h"
#include "game/ui/window/OnShowAni.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UiHooks.h"

namespace game {

namespace {

// The popup's process-wide state: the open window and the queue it works through.
struct ReceiveQueue {
    engine::Handle<ItemReceiveLayer> instance;
    std::deque<ItemReceiveData> nodes;
};

ReceiveQueue& Queue() {
    return engine::Runtime::Current().Singleton<ReceiveQueue>();
}

// Where icons fly: the energy bar's own icon when the target is an energy bar.
engine::RectTransform* FlightTarget(engine::GameObject* to) {
    if (auto* bar = to->GetComponent<EnergyBar>(); bar && bar->iconImg) return bar->iconImg->transform();
    return to->transform();
}

} // namespace

ItemReceiveLayer* ItemReceiveLayer::instance() {
    return Queue().instance.Get();
}

const std::deque<ItemReceiveData>& ItemReceiveLayer::queued() {
    return Queue().nodes;
}

std::string ItemReceiveLayer::IconPath(ItemType type) {
    switch (type) {
    case ItemType::Tip:
        return "Assets/Res/Textures/ui/icon_bulb_N.png";
    case ItemType::Energy:
        return "Assets/Res/Textures/ui/icon_power.png";
    // A retainer has no icon: ShowNode shows it as a figure prefab from FigurePath.
    case ItemType::Wife:
        break;
    }
    return "";
}

float ItemReceiveLayer::IconScale(ItemType type) {
    return type == ItemType::Tip ? 1.5f : type == ItemType::Energy ? 1.8f : 1.0f;
}

std::string ItemReceiveLayer::FigurePath(int wifeId) {
    return "Assets/Res/UI/Wifes/wife_" + std::to_string(wifeId) + ".prefab";
}

engine::Task<void> ItemReceiveLayer::Show(ItemReceiveData data, engine::Vector3 pos) {
    std::vector<ItemReceiveData> list;
    list.push_back(std::move(data));
    return Show(std::move(list), pos);
}

// The task returned is already complete, so awaiting it does not wait for the player's tap. When a
// window is open the items just join its queue and pos is ignored. An empty list with no window
// open still opens one, which finds nothing to show and goes.
engine::Task<void> ItemReceiveLayer::Show(std::vector<ItemReceiveData> list, engine::Vector3 pos) {
    auto& q = Queue();
    for (auto& d : list)
        q.nodes.push_back(std::move(d));
    if (!q.instance) ShowSelf(pos);
    return engine::CompletedTask();
}

void ItemReceiveLayer::InstallRuleHooks() {
    RuleHooks::Instance().showRewards.Install(
        [](std::vector<ItemReceiveData> items, engine::Vector3 pos) { return Show(std::move(items), pos); });
}

// A window that fails to open is logged and not reported to the requester. The items stay queued
// and are shown by the next Show that manages to open one.
void ItemReceiveLayer::ShowSelf(engine::Vector3 pos) {
    engine::GameObject* window = nullptr;
    try {
        window = UIManager::ShowSync<ItemReceiveLayer>();
    } catch (const std::exception& e) {
        engine::LogError(std::string("reward popup not opened: ") + e.what());
        return;
    }
    if (!window) return;
    auto* rect = window->transform();
    // Only the height comes from the request; the horizontal position stays as the window has it.
    rect->anchoredPosition = {rect->anchoredPosition.x, pos.y};
}

void ItemReceiveLayer::Fields(engine::FieldVisitor& v) {
    v.Field("groupContent", groupContent);
    v.Field("imgIcon", imgIcon);
    v.Field("labelCount", labelCount);
    v.Field("rewardObj", rewardObj);
    v.Field("wifeName", wifeName);
    v.Field("btnNormal", btnNormal);
    v.Field("btnDouble", btnDouble);
    v.Field("showAni", showAni);
}

void ItemReceiveLayer::Awake() {
    if (btnNormal) subscriptions_.push_back(btnNormal->onClick.Subscribe(this, [this] { OnBtnNormalClick(); }));
    if (btnDouble) subscriptions_.push_back(btnDouble->onClick.Subscribe(this, [this] { OnBtnDoubleClick(); }));
}

void ItemReceiveLayer::OnDestroy() {
    auto& q = Queue();
    // Another window may have registered by the time this one is destroyed, and its entry must
    // stay.
    if (q.instance.Get() == this) q.instance = {};
}

engine::Task<void> ItemReceiveLayer::OnShow() {
    // Before any wait, so that a second request in this frame only queues.
    Queue().instance = engine::Handle<ItemReceiveLayer>(this);
    engine::Handle<ItemReceiveLayer> self(this);
    // The animation is prepared before the first item, since ShowNode plays it at its end.
    if (showAni) {
        auto init = showAni->OnInit();
        co_await init;
    }
    if (!self) co_return;
    auto next = ShowNode();
    co_await next;
}

engine::Task<void> ItemReceiveLayer::ShowNode() {
    engine::Handle<ItemReceiveLayer> self(this);
    auto& q = Queue();
    if (q.nodes.empty()) {
        // The slot is cleared before the sync is awaited. A Show arriving during that wait then
        // opens a new window instead of queueing for one that is going away.
        engine::Destroy(gameObject());
        q.instance = {};
        auto sync = AppLoginManager::TrySyncKeyInfo();
        co_await sync;
        co_return;
    }
    // From here on Take, Double and the flight read the item from currentReward_, no longer from
    // the queue.
    currentReward_ = std::move(q.nodes.front());
    q.nodes.pop_front();
    const int item = ++item_;
    const ItemNode& node = currentReward_.node;

    // Everything the previous item may have shown is hidden first; the branches below turn on only
    // their own parts.
    if (imgIcon) imgIcon->gameObject()->SetActive(false);
    if (rewardObj) rewardObj->SetActive(false);
    if (wifeName) wifeName->SetActive(false);
    if (labelCount) labelCount->gameObject()->SetActive(false);

    if (node.type == ItemType::Wife) {
        // Switched off whatever the request says, because GrantExtra has nothing to give for a
        // retainer.
        currentReward_.showDouble = false;
        if (rewardObj) rewardObj->SetActive(true);
        if (wifeName) {
            wifeName->SetActive(true);
            // For a retainer count holds the id, not a quantity.
            const auto* conf = ConfigMgr::Instance().GetConfWife(node.count);
            // A retainer the table does not know gets a neutral plate.
            std::string name = conf ? conf->name : "门客";
            if (auto* label = wifeName->FindChild("name"); label)
                if (auto* text = label->GetComponent<engine::Text>()) text->SetText(name);
        }
        // Not awaited, so the buttons work before the figure is there. The item number goes along
        // so that LoadFigure can tell whether the retainer has been taken meanwhile.
        LoadFigure(node.count, item).Forget();
    } else {
        if (imgIcon) imgIcon->gameObject()->SetActive(true);
        if (labelCount) {
            labelCount->gameObject()->SetActive(true);
            labelCount->SetText("x" + std::to_string(node.count));
        }
        // Copied before the wait, because node refers into currentReward_, which may be replaced
        // or gone afterwards.
        const ItemType type = node.type;
        auto load = AssetsManager::LoadAsync<engine::Sprite>(IconPath(type));
        auto sprite = co_await load;
        if (!self) co_return;
        // When the same icon is already set, its size and scale from the last time still fit and
        // are left alone.
        if (sprite && imgIcon && item == item_ && sprite != imgIcon->sprite) {
            imgIcon->SetSprite(sprite);
            imgIcon->SetNativeSize();
            const float s = IconScale(type);
            imgIcon->transform()->localScale = {s, s, 1};
        }
    }

    if (btnNormal) btnNormal->gameObject()->SetActive(true);
    // Take and Double switched the buttons off for the previous item, and the same window is used
    // again.
    SetButtonsUsable(true);
    const bool twice = currentReward_.showDouble;
    if (btnDouble) btnDouble->gameObject()->SetActive(twice);
    // A lone button stands in the middle at 0; with the double offer the two stand at -150 and
    // 150.
    if (btnNormal) btnNormal->transform()->anchoredPosition = {twice ? -kButtonOffset : 0, 0};
    if (btnDouble && twice) btnDouble->transform()->anchoredPosition = {kButtonOffset, 0};
    if (showAni) {
        auto show = showAni->PlayOnShowAnimation();
        co_await show;
    }
}

engine::Task<void> ItemReceiveLayer::LoadFigure(int wifeId, int item) {
    engine::Handle<ItemReceiveLayer> self(this);
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(FigurePath(wifeId));
    auto prefab = co_await load;
    // The item may have been taken while the figure loaded: then it is not made at all.
    if (!self || item != item_ || !rewardObj) co_return;
    if (!prefab) {
        engine::LogWarning("reward popup: no figure for retainer " + std::to_string(wifeId));
        co_return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab, rewardObj.Get());
    go->SetAsLastSibling();
    go->transform()->SetLocalPosition(kFigurePosition);
    // Kept so that Hide destroys exactly this figure.
    figure_ = engine::Handle<engine::GameObject>(go);
    if (auto* anim = go->GetComponentInChildren<engine::SkeletonAnimation>()) anim->SetAnimation(0, "idle", true);
}

void ItemReceiveLayer::SetButtonsUsable(bool usable) {
    if (btnNormal) btnNormal->interactable = usable;
    if (btnDouble) btnDouble->interactable = usable;
}

void ItemReceiveLayer::OnBtnNormalClick() {
    Take().Forget();
}

void ItemReceiveLayer::OnBtnDoubleClick() {
    Double().Forget();
}

// Granting happens here for a retainer only. Energy and hints already belong to the player, so for
// them the flight is just a display.
engine::Task<void> ItemReceiveLayer::Take() {
    engine::Handle<ItemReceiveLayer> self(this);
    // Switched off before the first wait, so that further taps during the flight and the closing
    // animation do not take the item again.
    SetButtonsUsable(false);
    SoundEffectManager::Instance().PlaySoundEffect("getPrize").Forget();
    const ItemNode node = currentReward_.node;
    if (node.type == ItemType::Wife) {
        PlayerData::Instance().AddWife(node.count);
    } else {
        auto fly = CheckAndFlyEnergy(node.count);
        co_await fly;
    }
    if (!self) co_return;
    auto hide = Hide();
    co_await hide;
}

engine::Task<void> ItemReceiveLayer::Double() {
    engine::Handle<ItemReceiveLayer> self(this);
    SoundEffectManager::Instance().PlaySoundEffect("getPrize").Forget();
    // A request may name its own video placement; otherwise the popup's default is used.
    std::string videoType = currentReward_.videoType.empty() ? kVideoTypeDouble : currentReward_.videoType;
    bool rewarded = false;
    if (auto& play = UiHooks::Instance().playRewardVideo) {
        auto video = play(videoType, {0, 0, 0}, true);
        rewarded = co_await video;
    }
    // Without a finished video, or with no video hook installed, nothing is granted and the popup
    // stays open, so the item can still be taken the normal way.
    if (!self || !rewarded) co_return;
    const ItemNode node = currentReward_.node;
    // Only the extra share is granted, as the first was given before queueing. For a count of 5
    // the player gets 5 more, while 10 are flown.
    GrantExtra(node);
    SetButtonsUsable(false);
    auto fly = CheckAndFlyEnergy(node.count * 2);
    co_await fly;
    if (!self) co_return;
    auto hide = Hide();
    co_await hide;
}

void ItemReceiveLayer::GrantExtra(const ItemNode& node) {
    auto& me = PlayerData::Instance();
    Requets::BonusStaff claim;
    claim.uid = me.GetUidStr();
    claim.num = node.count;
    claim.isVideo = false;
    if (node.type == ItemType::Tip) {
        // The player's own count is raised first and the same number is then claimed from the
        // server. The claim is sent without waiting for a reply.
        me.AddTipCnt(node.count, true);
        claim.type.emplace(Requets::Const::BonusStaffType::TIP_CNT);
    } else if (node.type == ItemType::Energy) {
        me.AddEnergy(node.count, true);
        claim.type.emplace(Requets::Const::BonusStaffType::ENERGY);
    } else {
        return; // a retainer is never doubled
    }
    claim.Send();
}

engine::Task<void> ItemReceiveLayer::CheckAndFlyEnergy(int count) {
    const auto& to = currentReward_.transformTo;
    // With no flight wanted or no target left this ends at once, and the caller goes on to close
    // the item. Hints pass through here too.
    if (!currentReward_.needFly || !to || !groupContent) co_return;
    auto fly = CommonUtils::PlayGetEnergyAnim(count, groupContent->transform(), FlightTarget(to.Get()));
    co_await fly;
}

engine::Task<void> ItemReceiveLayer::Hide() {
    engine::Handle<ItemReceiveLayer> self(this);
    if (showAni) {
        auto close = showAni->PlayOnCloseAnimation();
        co_await close;
    }
    if (!self) co_return;
    // The figure this item made, not whatever the holder's first child is.
    if (figure_) engine::Destroy(figure_.Get());
    figure_ = {};
    // ShowNode bumps the number only when another item follows. Bumping it here as well turns away
    // a figure still loading when the queue has run out.
    ++item_;
    auto next = ShowNode();
    co_await next;
}

} // namespace game
