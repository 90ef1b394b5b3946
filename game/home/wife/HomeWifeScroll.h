#pragma once
// The home screen's retinue strip: every owned retainer as a figure in two rows (members 1-5 in
// front, 6-10 behind, then alternating), scrolling sideways past eight; every 8 s a retainer near
// the middle says its line; an empty place while a draw is open; a new member scrolled into view.
// It sits on the strip's scroll view and is attached under the home window's node "WifeScroll".

#include "game/home/HomeWifeStrip.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

#include <map>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;
} // namespace engine

namespace game {

class HomeEmptyWIfe;
class HomeWife;
class TipBubble;

class HomeWifeScroll : public engine::Component, public HomeWifeStrip {
public:
    static constexpr const char* kPrefabPath = "Assets/Res/UI/WifeLayer/WifeScroll.prefab";
    static constexpr int kScrollFrom = 8;   // more members than this scroll
    static constexpr int kTalkCooldown = 120;
    static constexpr int kTalkStep = 8;
    static constexpr double kTalkHalfCycle = 4;

    engine::Handle<engine::RectTransform> FrontFahter, BackFahter;
    engine::Handle<engine::VerticalLayoutGroup> ContentLayoutGroup;
    engine::Handle<TipBubble> WifeBubble;
    engine::Handle<HomeWife> TemplateWife;
    engine::Handle<HomeEmptyWIfe> LastOne;

    std::vector<engine::Handle<HomeWife>> AllWifeList;
    std::map<int, int> hasTalkWifeDic;
    engine::Handle<HomeEmptyWIfe> CreateLastOne;
    engine::Handle<engine::ScrollRect> scrollRect;
    bool isPutLastOneInFront = true;
    bool isFirst = true;

    // The strip from its window file, filling `node` (the home window's "WifeScroll").
    static HomeWifeScroll* AttachTo(engine::GameObject* node);

    bool CanHorizontal() const;
    engine::RectTransform* content() const;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateInfo() override;
    void SetLastOne(bool isShow) override;
    void ShowNewWife(int index) override;

private:
    engine::Task<void> ResetSize();
    engine::Task<void> MoveToRight();
    engine::Task<void> PresentNew(int index);
    engine::Task<void> Talk();
    void StartRelayout();
};

} // namespace game
