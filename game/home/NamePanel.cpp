#include "game/home/NamePanel.h"
#include "game/ui/window/PopIn.h"

#include "game/home/NamePanelItem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"
#include "game/ui/dialogs/CommonUtils.h"

#include <array>

namespace game {

namespace {

constexpr std::array<std::string_view, 2> kTypeNames = {"HeroUpgradeType", "HouseUpgradeType"};

} // namespace

void NamePanel::Fields(engine::FieldVisitor& v) {
    v.Field("prefab", prefab);
    v.Field("content", content);
    int t = static_cast<int>(type);
    v.EnumField("type", t, kTypeNames);
    type = static_cast<NamePanelType>(t);
    v.Field("scrollView", scrollView);
    v.Field("closeBtn", closeBtn);
    v.Field("timeIntervelPerItem", timeIntervelPerItem);
    v.Field("timeDelayItemsBegin", timeDelayItemsBegin);
}

void NamePanel::Awake() {
    // The template is copied, never shown itself.
    if (prefab) prefab->gameObject()->SetActive(false);
    if (closeBtn) close_ = closeBtn->onClick.Subscribe(this, [this] { engine::Destroy(gameObject()); });
}

void NamePanel::Start() {
    Populate();
}

std::string NamePanel::TipOf(int i, const std::vector<int>& keys) {
    if (i == 0) return "";
    return "完成第" + std::to_string(keys[static_cast<size_t>(i - 1)] - 1) + "关";
}

float NamePanel::PopDelayOf(int i, int cur) {
    if (i < 12 && cur < 6) return (12 - i) * 0.03f + 0.1f;
    if (cur - 9 <= i && i < cur + 7) return (7 - i + cur) * 0.03f + 0.1f;
    return -1;
}

float NamePanel::ScrollYOf(int count, int cur) {
    return static_cast<float>(cur < 5 ? count - 8 : count - cur - 3) * RowHeight;
}

void NamePanel::Populate() {
    if (!prefab) {
        engine::LogError("Didn't bind the prefab right.");
        return;
    }
    if (!content) {
        engine::LogError("Didn't bind the content right.");
        return;
    }
    auto& cm = ConfigMgr::Instance();
    const auto& player = PlayerData::Instance();
    const bool hero = type == NamePanelType::HeroUpgradeType;
    const std::vector<std::string> names = hero ? cm.GetRoleNames() : cm.GetHouseNames();
    const std::vector<int>& keys = hero ? cm.GetHeroUpgradeKeyLevels() : cm.GetHouseUpgradeKeyLevels();
    const int cur = hero ? player.roleLvl : player.houseLvl;
    const int count = static_cast<int>(names.size());
    for (int i = 0; i < count; ++i) {
        if (i - 1 >= static_cast<int>(keys.size())) {
            engine::LogWarning("Warning: upgrade config is not match names:" +
                               std::string(kTypeNames[static_cast<size_t>(type)]));
            return;
        }
        const std::string tip = TipOf(i, keys);
        engine::LogInfo("Current lvl=" + std::to_string(cur));
        auto* row = engine::Instantiate(prefab.Get(), content->gameObject());
        row->gameObject()->SetActive(true);
        row->gameObject()->SetAsFirstSibling();
        const int look = i + 1 < cur ? NamePanelItem::Passed : i + 1 == cur ? NamePanelItem::Current : NamePanelItem::Ahead;
        row->SetContent(names[static_cast<size_t>(i)], tip, look);
        if (float delay = PopDelayOf(i, cur); delay >= 0) CommonUtils::SetShowAnim(row->gameObject(), delay);
    }
    content->anchoredPosition.y = ScrollYOf(count, cur);
}

engine::Task<void> NamePanel::OnShow() {
    auto pop = PopIn(transform(), {0.6f, 0.6f, 1}, 0.5f);
    co_await pop;
}

} // namespace game
