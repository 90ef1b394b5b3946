// The home screen's rank, house and upgrade state: which button or hint stands under the figure,
// the rank title and figure, the house with its decoration, the background skin, and the two
// upgrades (one step per tap, up to the cap of the player's level).

#include "game/home/Home.h"

#include "game/home/HomeBG.h"
#include "game/home/HomeWifeStrip.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/assets/AssetsManager.h"
#include "game/core/GameUtil.h"
#include "game/core/SoundEffectManager.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"

namespace game {

namespace {

int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

template <class T>
void SetActive(const engine::Handle<T>& h, bool on) {
    if (h && h->gameObject()->activeSelf() != on) h->gameObject()->SetActive(on);
}

} // namespace

int Home::SkinOf(int houseLvl) {
    if (houseLvl <= 3) return 1;
    if (houseLvl <= 11) return 2;
    if (houseLvl <= 23) return 3;
    return 4;
}

void Home::UpdateBtnState() {
    const auto found = PlayerData::Instance().findNextLevelUpState();
    const auto next = static_cast<HomeState>(static_cast<int>(found));
    engine::LogInfo("upgradeable type=" + std::string(HomeStateName(next)));
    SetState(next);
    if (auto* strip = WifeStrip()) strip->SetLastOne(next == HomeState::WifeUpAble);
}

void Home::SetState(HomeState newState) {
    if (newState == state) {
        engine::LogInfo("Re-enter the same state, state=" + std::string(HomeStateName(newState)));
        return;
    }
    engine::LogInfo("SetState:" + std::string(HomeStateName(newState)));
    switch (newState) {
    case HomeState::NothingUpAble:
    case HomeState::RoleUpAble:
    case HomeState::WifeUpAble:
    case HomeState::HouseUpAble:
    case HomeState::ToTheEnd:
        SetActive(roleUpBtn, newState == HomeState::RoleUpAble);
        SetActive(wifeUpBtn, newState == HomeState::WifeUpAble);
        SetActive(houseUpBtn, newState == HomeState::HouseUpAble);
        SetActive(tipLabel, newState == HomeState::NothingUpAble);
        if (newState == HomeState::NothingUpAble) RefreshTipLabel();
        break;
    case HomeState::Invalid: break;
    }
    state = newState;
}

std::optional<std::string> Home::TipText(const ConfLvl* next, int level, int roleLvl, int houseLvl, int marryCnt) {
    if (!next) return std::nullopt;
    // The row's level, not its id: our table numbers its rows in level order.
    const int n = next->levelup - level;
    if (n <= 0) return std::nullopt;
    std::string gain;
    if (roleLvl < next->hero) gain = "升官";
    else if (houseLvl < next->house) gain = "换房";
    else if (marryCnt < next->Wife_number) gain = "招纳门客";
    else return std::nullopt; // the search only finds rows with a gain
    return "还差 <size=60><color=#66cc66>" + std::to_string(n) + "</color></size> 关可" + gain;
}

void Home::RefreshTipLabel() {
    const auto& player = PlayerData::Instance();
    const ConfLvl* next = player.FindNextLevelUpConf();
    if (!tipLabel) {
        engine::LogError("Error: Didn't bind the tipLabel at Home");
        return;
    }
    auto text = TipText(next, player.level, player.roleLvl, player.houseLvl, player.marryCnt);
    if (!text) {
        SetActive(tipLabel, false);
        return;
    }
    tipLabel->SetText(*text);
    // A hint that had nothing to say (the tables not loaded, no row up to the top level) comes
    // back once it has, while the hint line is what stands under the figure.
    if (state == HomeState::NothingUpAble) SetActive(tipLabel, true);
}

void Home::RefresRole() {
    RefreshRoleLabel();
    RefresRoleAnim();
}

void Home::RefreshRoleLabel() {
    if (!roleLabel) {
        engine::LogError("Error: Didn't bind role Label right.");
        return;
    }
    const std::string name = ConfigMgr::Instance().GetRoleNameByLvl(PlayerData::Instance().roleLvl);
    roleLabel->SetText(name);
    if (!roleLabelBg) {
        engine::LogError("Error: Didn't bind role Label bg right.");
        return;
    }
    auto* rt = roleLabelBg->transform();
    rt->sizeDelta.x = 32.f * static_cast<float>(CodePoints(name)) + 70.f;
}

void Home::RefresRoleAnim() {
    const std::string path = HeroPathPrefix + std::to_string(PlayerData::Instance().roleLvl) + ".prefab";
    auto prefab = AssetsManager::Load<engine::PrefabAsset>(path);
    if (!prefab) {
        engine::LogError("Error: Can't load the hero prefab, path=" + path);
        return;
    }
    if (!roleBase) {
        engine::LogError("Error: Didn't set role base right!");
        return;
    }
    if (roleAnim) engine::Destroy(roleAnim.Get());
    auto* figure = engine::Instantiate(*prefab, roleBase.Get());
    auto* rt = figure->transform();
    rt->localScale = rt->localScale * 0.9f;
    rt->SetLocalPosition({0, 0, 0});
    roleAnim = figure;
    if (auto* skeleton = figure->GetComponentInChildren<engine::SkeletonAnimation>()) skeleton->Play("idle");
}

engine::Task<void> Home::UpdateRoleAnim() {
    engine::Handle<Home> self(this);
    RefresRoleAnim();
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(FigureEffectPath);
    auto prefab = co_await load;
    if (!self || !prefab || !roleBase) co_return;
    auto* effect = engine::Instantiate(*prefab, roleBase.Get());
    effect->transform()->SetLocalPosition({0, 0, 0});
}

engine::Task<void> Home::RefreshHouseImg() {
    engine::Handle<Home> self(this);
    LoadDesAnimation().Forget();
    const std::string path = HousePathPrefix + std::to_string(PlayerData::Instance().houseLvl) + ".png";
    auto load = AssetsManager::LoadAsync<engine::Sprite>(path);
    auto sprite = co_await load;
    if (!self || !sprite || !houseImg || houseImg->sprite == sprite) co_return;
    houseImg->SetSprite(sprite);
    houseImg->SetNativeSize();
    auto* rt = houseImg->transform();
    rt->localScale = rt->localScale * 0.7f;
    engine::Tweens::Scale(rt, engine::Vector3{1, 1, 1}, 0.15f);
}

engine::Task<void> Home::LoadDesAnimation() {
    engine::Handle<Home> self(this);
    const int house = PlayerData::Instance().houseLvl;
    const std::string path = house == 1 ? ChickenPath : house == 2 ? FishPath : "";
    if (path == lastLoadDesAnimStr) co_return;
    if (desObject_) engine::Destroy(desObject_.Get());
    desObject_ = nullptr;
    desAnim = nullptr;
    // Set before the load, so a second refresh meanwhile loads nothing, and cleared with the
    // decoration, so a house that comes back to level 1 or 2 gets one again.
    lastLoadDesAnimStr = path;
    if (path.empty()) co_return;
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(path);
    auto prefab = co_await load;
    if (!self || !prefab || lastLoadDesAnimStr != path) co_return; // a newer house took over
    if (!houseImg) {
        lastLoadDesAnimStr.clear();
        co_return;
    }
    auto* deco = engine::Instantiate(*prefab, houseImg->gameObject());
    deco->transform()->SetLocalPosition({170, house == 1 ? -30.f : 0.f, 0});
    desObject_ = deco;
    desAnim = deco->GetComponentInChildren<engine::SkeletonAnimation>();
    if (desAnim) desAnim->SetAnimation(0, "idle", true);
}

engine::Task<void> Home::UpdateBG() {
    engine::Handle<Home> self(this);
    const int skin = SkinOf(PlayerData::Instance().houseLvl);
    if (skin == skinIdx) co_return;
    skinIdx = skin;
    if (CurrentBG) engine::Destroy(CurrentBG->gameObject());
    CurrentBG = nullptr;
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(SkinPathPrefix + std::to_string(skin) + ".prefab");
    auto prefab = co_await load;
    // A skin that another house level replaced while it loaded is not shown beside it.
    if (!self || !prefab || skinIdx != skin) co_return;
    auto* bg = engine::Instantiate(*prefab, gameObject());
    bg->SetAsFirstSibling();
    CurrentBG = bg->GetComponent<HomeBG>();
}

engine::Task<void> Home::OnClickRoleUpBtn() {
    engine::Handle<Home> self(this);
    engine::LogInfo("OnClickRoleUpBtn");
    if (!PlayerData::Instance().UpgradeRoleLvl()) {
        UpdateBtnState();
        co_return;
    }
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(RoleUpEffectPath);
    auto prefab = co_await load;
    if (!self) co_return;
    if (prefab) {
        auto* effect = engine::Instantiate(*prefab, gameObject());
        effect->transform()->SetLocalPosition({0, 0, 0});
    }
    SoundEffectManager::Instance().PlaySoundEffect("roleUp", 1, false).Forget();
    GameUtil::RunDelay(this, 0.4f, [this] { OnChangeRole(); });
    UpdateBtnState();
}

void Home::OnChangeRole() {
    engine::LogInfo("OnChangeRole");
    RefreshRoleLabel();
    UpdateRoleAnim().Forget();
    UpdateBtnsByProgress();
}

void Home::OnClickHouseUpBtn() {
    engine::LogInfo("OnClickHouseUpBtn");
    if (PlayerData::Instance().UpgradeHouseLvl()) {
        PlayHouseUpgradeAnim().Forget();
        SoundEffectManager::Instance().PlaySoundEffect("houseUp", 1, false).Forget();
        GameUtil::RunDelay(this, 0.7f, [this] { OnChangeHouse(); });
    }
    UpdateBtnState();
}

engine::Task<void> Home::PlayHouseUpgradeAnim() {
    engine::Handle<Home> self(this);
    auto load = AssetsManager::LoadAsync<engine::PrefabAsset>(HouseUpEffectPath);
    auto prefab = co_await load;
    if (!self) co_return;
    if (!prefab) {
        engine::LogError("Error: Read the house up effect failed.");
        co_return;
    }
    if (!houseImg) {
        engine::LogError("Error: Didn't bind the house img object at home.");
        co_return;
    }
    auto* effect = engine::Instantiate(*prefab, houseImg->gameObject());
    effect->transform()->SetLocalPosition({0, 0, 0});
}

void Home::OnChangeHouse() {
    engine::LogInfo("OnChangeHouse");
    RefreshHouseImg().Forget();
}

} // namespace game
