#pragma once
// The home screen's leaderboards: the world ranking (flowers and level) and the day's best
// combos, one recycling list for whichever tab is on, and the player's own row pinned below
// (or, for a guest who could bind WeChat, the login prompt). The lists live in RankBoard, so
// closing destroys the window and a reopening within a minute asks the server nothing.

#include "game/modes/rank/RankBoard.h"
#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class FastListUI;
class RankItem;

class RankPanel : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Home/RankPanel";
    static constexpr RankTab WorldTab{"game/rank/world", "world", RankRowKind::World};
    static constexpr RankTab ComboTab{"game/rank/daily_combo", "combo", RankRowKind::Combo};
    static constexpr const char* EmptyTip = "暂无排名";
    static constexpr const char* FailedTip = "排行榜暂时取不到，请稍后再试";
    static constexpr const char* OfflineTip = "无法连接，请检查网络";

    engine::Handle<FastListUI> list;
    engine::Handle<RankItem> selfItem;
    engine::Handle<engine::GameObject> selfRoot, loginPrompt;
    engine::Handle<engine::Button> worldTab, comboTab, loginBtn, closeBtn;
    engine::Handle<engine::GameObject> worldTabOn, comboTabOn;
    engine::Handle<engine::Text> labelNoContent;
    engine::Handle<engine::RectTransform> frame;

    static engine::Task<engine::GameObject*> Show();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void SwitchToWorldRank();
    void SwitchToComboRank();
    void OnWxLoginClick();
    void OnClose();
    // The tab on display; none before the first switch.
    const RankTab* Displayed() const { return displayed_; }

protected:
    engine::Task<void> OnShow() override;

private:
    void SwitchTo(const RankTab& tab);
    engine::Task<void> GetData();
    // Draws the displayed tab from the cache; without rows it says why.
    void Populate(bool offline);
    void RefreshMe();

    const RankTab* displayed_ = nullptr;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription wxLogin_;
};

} // namespace game
