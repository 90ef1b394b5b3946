#include "game/home/marry/MarryLayer.h"
#include "game/ui/window/PopIn.h"

#include "game/home/marry/HomeReturn.h"
#include "game/home/marry/MarrySedan.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/app/assets/AssetsManager.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameUtil.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/TweenExt.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/widgets/EnergyBar.h"
#include "game/ui/widgets/OnlyOneClickButton.h"
#include "game/ui/window/UiHooks.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector3;

namespace {

int PartnerOf(int code) {
    switch (code) {
    case -102:
        return -101;
    case -101:
        return -102;
    case -5:
        return -3;
    case -3:
        return -5;
    default:
        return 0;
    }
}

// A retainer to show as a decoy: an unowned one the player could meet at his level, else an owned
// one; 0 when the table offers neither.
int DecoyRetainer(const std::vector<int>& owned, int level, engine::Random& random) {
    std::vector<int> open;
    if (const auto* table = ConfigMgr::Instance().confWifeInfo.Value.get())
        for (const auto& [id, row] : table->entries())
            if (row.pro > 0 && row.openlevel <= level && std::find(owned.begin(), owned.end(), id) == owned.end())
                open.push_back(id);
    const std::vector<int>& pool = open.empty() ? owned : open;
    if (pool.empty()) return 0;
    return pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))];
}

} // namespace

std::vector<int> MarryLayer::GetOtherRewards(int code, const std::vector<int>& owned, int level,
                                             engine::Random& random) {
    std::vector<int> decoys;
    if (code >= 0) {
        decoys = {-101, -102};
    } else {
        if (int partner = PartnerOf(code)) decoys.push_back(partner);
        if (int retainer = DecoyRetainer(owned, level, random)) decoys.push_back(retainer);
    }
    // Two sedans always show something, never what another sedan shows.
    for (int filler : {-101, -102, -3}) {
        if (decoys.size() >= 2) break;
        if (filler != code && std::find(decoys.begin(), decoys.end(), filler) == decoys.end())
            decoys.push_back(filler);
    }
    const float v = random.Range(-2.0f, 2.0f);
    if (std::floor(v) > 0) std::swap(decoys[0], decoys[1]);
    return decoys;
}

std::pair<int, int> MarryLayer::DecoySedans(int tapped) {
    switch (tapped) {
    case 1:
        return {2, 3};
    case 2:
        return {1, 3};
    default:
        return {2, 1};
    }
}

void MarryLayer::Fields(engine::FieldVisitor& v) {
    v.Field("Sedan1", Sedan1);
    v.Field("Sedan2", Sedan2);
    v.Field("Sedan3", Sedan3);
    v.Field("GetResultObj", GetResultObj);
    v.Field("HeroPos", HeroPos);
    v.Field("LightPos", LightPos);
    v.Field("DefaultBG", DefaultBG);
    v.Field("GetWife", GetWife);
    v.Field("GetEnergy", GetEnergy);
    v.Field("GetTip", GetTip);
    v.Field("OutBtn", OutBtn);
    v.Field("LightAnim", LightAnim);
}

void MarryLayer::Awake() {
    if (OutBtn) subscriptions_.push_back(OutBtn->onClick.Subscribe(this, [this] { OnCloseThis(); }));
}

MarrySedan* MarryLayer::SedanAt(int index) const {
    switch (index) {
    case 1:
        return Sedan1.Get();
    case 2:
        return Sedan2.Get();
    case 3:
        return Sedan3.Get();
    default:
        return nullptr;
    }
}

engine::Task<void> MarryLayer::OnShow() {
    engine::Handle<MarryLayer> self(this);
    for (int i = 1; i <= 3; ++i)
        if (auto* sedan = SedanAt(i)) sedan->PlayIntro(this);
    LoadHero().Forget();
    if (GetResultObj) GetResultObj->SetActive(false);
    if (OutBtn) OutBtn->gameObject()->SetActive(false);
    for (auto* t : {GetWife.Get(), GetEnergy.Get(), GetTip.Get()})
        if (t) t->SetActive(false);
    if (LightAnim) LightAnim->gameObject()->SetActive(false);
    if (engine::GameObject* bg = HomeReturn::CurrentBG()) {
        engine::GameObject* copy = engine::Instantiate(bg, gameObject());
        copy->SetAsFirstSibling();
        if (DefaultBG) DefaultBG->SetActive(false);
    }
    auto pop = PopIn(transform(), {0.6f, 0.6f, 1}, 0.5f);
    co_await pop;
}

engine::Task<void> MarryLayer::LoadHero() {
    engine::Handle<MarryLayer> self(this);
    const std::string path = kHeroPath + std::to_string(PlayerData::Instance().roleLvl) + ".prefab";
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(path);
    auto prefab = co_await load;
    if (!self || !HeroPos) co_return;
    if (!prefab) {
        engine::LogWarning("marriage draw: no rank figure " + path);
        co_return;
    }
    engine::GameObject* hero = engine::Instantiate(*prefab, HeroPos.Get());
    hero->transform()->SetLocalPosition({0, 0, 0});
    HeroAnim = engine::Handle<engine::SkeletonAnimation>(hero->GetComponentInChildren<engine::SkeletonAnimation>());
    if (HeroAnim) HeroAnim->Play("expect");
}

void MarryLayer::OnClickGetMarry(int index) {
    if (GetRewardIdx != kNotDrawn) return;
    clickIndex = index;
    auto& me = PlayerData::Instance();
    GetRewardIdx = me.GetSafeNextWife();
    WifeInUserDaraArrIndex = me.MarryWife();
    engine::LogInfo("你抽到的是：" + std::to_string(GetRewardIdx));
    if (GetRewardIdx != 0)
        TrackUtil::Track("marry", Json{{"wifeId", GetRewardIdx}, {"marryCnt", me.GetSinceWifeCnt()}});
    else
        OnCloseThis();
    StartRoutine([this] { return Reveal(); });
}

engine::Task<void> MarryLayer::Reveal() {
    const int code = GetRewardIdx;
    auto& me = PlayerData::Instance();
    const std::vector<int> decoys = GetOtherRewards(code, me.GetWifeIdArr(), me.level, engine::Random::Get());
    for (int i = 1; i <= 3; ++i)
        if (auto* sedan = SedanAt(i)) sedan->SetClickable(false);
    MarrySedan* chosen = SedanAt(clickIndex);
    if (!chosen) co_return;
    chosen->UpdateInfo(code, true).Forget();
    co_await engine::WaitSeconds(0.3);
    auto [first, second] = DecoySedans(clickIndex);
    if (auto* s = SedanAt(first)) s->UpdateInfo(decoys[0], false).Forget();
    if (auto* s = SedanAt(second)) s->UpdateInfo(decoys[1], false).Forget();
    co_await engine::WaitSeconds(1.0);
    chosen->ShowRewardToCenter();
}

void MarryLayer::PlayHeroAnim(int code) {
    auto& sound = SoundEffectManager::Instance();
    if (code >= 0) {
        sound.PlaySoundEffect("getman").Forget();
        if (HeroAnim) HeroAnim->SetAnimation(0, "happy", true);
    } else {
        if (HeroAnim) HeroAnim->SetAnimation(0, "sad", true);
        sound.PlaySoundEffect("getmanFailure").Forget();
    }
}

void MarryLayer::ShowResult() {
    if (showingResult_) return;
    showingResult_ = true;
    if (GetResultObj) GetResultObj->SetActive(true);
    if (LightAnim) LightAnim->Play("idle");
    const int code = GetRewardIdx;
    Title = code > 0 ? GetWife : IsEnergyCode(code) ? GetEnergy : GetTip;
    auto pop = [this](engine::GameObject* go, float from, float to) {
        if (!go) return;
        auto* t = go->transform();
        t->localScale = {from, from, 1};
        engine::Handle<engine::RectTransform> h(t);
        GameUtil::RunDelay(this, 0.12f, [h, to] {
            if (!h) return;
            h->gameObject()->SetActive(true);
            engine::Tweens::Scale(h.Get(), to, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(h.Get());
        });
    };
    if (Title) {
        Title->SetActive(true);
        pop(Title.Get(), 0.6f, 1.2f);
    }
    if (OutBtn) pop(OutBtn->gameObject(), 0.5f, 1.0f);
}

void MarryLayer::OnCloseThis() {
    if (closing_) return;
    closing_ = true;
    Close().Forget();
}

engine::Task<void> MarryLayer::Close() {
    engine::Handle<MarryLayer> self(this);
    const int code = GetRewardIdx;
    if (IsEnergyCode(code)) {
        engine::Handle<engine::GameObject> from = GetResultObj;
        auto home = HomeReturn::Show(false, std::nullopt);
        co_await home;
        engine::GameObject* bar = UiHooks::Instance().homeEnergyBar ? UiHooks::Instance().homeEnergyBar() : nullptr;
        engine::RectTransform* to = nullptr;
        if (bar) {
            auto* energy = bar->GetComponent<EnergyBar>();
            to = energy && energy->iconImg ? energy->iconImg->transform() : bar->transform();
        }
        if (from && to) {
            auto fly = CommonUtils::PlayGetEnergyAnim(EnergyAmount(code), from->transform(), to);
            co_await fly;
        }
    } else {
        const int index = WifeInUserDaraArrIndex;
        auto home = HomeReturn::Show(false, index);
        co_await home;
    }
    if (self) engine::Destroy(self->gameObject());
}

} // namespace game
