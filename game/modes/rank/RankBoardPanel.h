#pragma once
// The window every two-tab leaderboard is: one recycling list for whichever tab is on, the
// player's own row pinned below (or, for a guest who could bind WeChat, the login prompt), and a
// message in place of rows when a list is empty, failed or off line. The lists live in RankBoard,
// so closing destroys the window and a reopening within a minute asks the server nothing. A board
// (RankPanel, ChallengeRankPanel) says only its tabs and which one opens first.

#include "game/modes/rank/RankBoard.h"
#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <array>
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

// What tells one board from another.
struct RankBoardTabs {
    std::array<const RankTab*, 2> tabs;
    std::array<const char*, 2> clickLogs; // logged on each tap of the tab
    int first = 0;                        // the tab a show opens on
};

class RankBoardPanel : public Window<> {
public:
    static constexpr const char* EmptyTip = "暂无排名";
    static constexpr const char* FailedTip = "排行榜暂时取不到，请稍后再试";
    static constexpr const char* OfflineTip = "无法连接，请检查网络";

    engine::Handle<FastListUI> list;
    engine::Handle<RankItem> selfItem;
    engine::Handle<engine::GameObject> selfRoot, loginPrompt;
    engine::Handle<engine::Button> loginBtn, closeBtn;
    engine::Handle<engine::Text> labelNoContent;
    engine::Handle<engine::RectTransform> frame;
    // Each tab's button and the mark it shows while on.
    std::array<engine::Handle<engine::Button>, 2> tabButtons;
    std::array<engine::Handle<engine::GameObject>, 2> tabOn;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // A tap on tab 0 or 1.
    void SwitchToTab(int index);
    void OnWxLoginClick();
    // Asks the tab on display (from the cache while it is young) and draws it again.
    void RefreshAll();
    void OnClose();
    // The tab on display; none before the first switch.
    const RankTab* Displayed() const { return displayed_; }

protected:
    explicit RankBoardPanel(const RankBoardTabs& board) : board_(board) {}
    engine::Task<void> OnShow() override;

private:
    engine::Task<void> GetData();
    // Draws the displayed tab from the cache; without rows it says why.
    void Populate(bool offline);
    void RefreshMe();

    const RankBoardTabs& board_;
    const RankTab* displayed_ = nullptr;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription wxLogin_;
};

} // namespace game
