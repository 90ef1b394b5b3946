#pragma once
// The festival's ranking inside its window: the server's list with medals for the first three
// and the player's own row pinned below. Closed it peeks in from the bottom; a tap on its
// background, or the window's result sequence, slides it open and closed. The list itself is the
// leaderboards' shared cache (RankBoard), asked afresh at every opening and result.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "game/modes/rank/RankBoard.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class FestivalRankItem;

class FestivalRankPanel : public engine::Component {
public:
    static constexpr RankTab PoemTab{"game/rank/poem", "world", RankRowKind::World};
    static constexpr int kAnimatedRows = 10;

    engine::Handle<FestivalRankItem> itemPrefab, selfItem;
    engine::Handle<engine::RectTransform> content;
    engine::Handle<engine::GameObject> scrollView;
    engine::Handle<engine::Text> labelNoContent;
    engine::Handle<engine::Button> grayBG;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void Show(std::function<void(bool)> onSwitch);
    engine::Task<void> RefreshAll();
    engine::Task<void> AnimatePanel(bool show);
    bool isOpen() const { return isOpen_; }
    const RankList& itemInfos() const { return itemInfos_; }
    std::vector<FestivalRankItem*> Rows() const;

private:
    void Populate();
    void RefreshMe();
    float ClosedY() const;

    RankList itemInfos_;
    bool isOpen_ = false;
    std::function<void(bool)> onSwitch_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace game
