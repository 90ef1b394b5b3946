#pragma once
// The players who solved the player's own uploaded level, with the time each took: a plain list,
// asked once per opening (a new window every time), no own row and no "我".

#include "game/modes/rank/RankBoard.h"
#include "game/ui/window/Window.h"

#include "engine/Handle.h"
#include "engine/Subscription.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class FastListUI;

class SelfQuesRankPanel : public Window<> {
public:
    static constexpr std::string_view UIPATH = "Challenge/SelfQuesRankPanel";
    static constexpr RankTab SolversTab{"game/question/rank", "self ques", RankRowKind::Daily};
    static constexpr const char* EmptyTip = "还没有人挑战您的关卡";
    static constexpr const char* FailedTip = "名单暂时取不到，请稍后再试";
    static constexpr const char* OfflineTip = "无法连接，请检查网络";

    engine::Handle<FastListUI> list;
    engine::Handle<engine::Text> subTitleLabel, emptyLabel;
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::RectTransform> frame;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void RefreshAll();
    void OnClose();
    // The solvers; none until a list arrived.
    const std::optional<RankList>& ItemInfos() const { return itemInfos_; }

protected:
    engine::Task<void> OnShow() override;

private:
    engine::Task<void> GetData();
    void Populate();
    void RefreshLabels();
    void Say(const char* tip);

    std::optional<RankList> itemInfos_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
