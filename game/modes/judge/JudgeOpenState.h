#pragma once
// The run panel. Before a run: the waiting screen with the start button and the runs left.
// During one: the question loop against the 120-second clock. The four tiles show an idiom with
// its judged character blank, two retainers each hold a candidate in a bubble, and a tap on the
// one who wrote it right moves on (the other is kicked out and replaced). Every third right
// answer raises the judge's robe; 21 complete the run. A wrong answer stops the clock and opens
// the wrong-answer panel.

#include "game/data/config/ConfRecords.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class GameObject;
class SkeletonAnimation;
class Text;
} // namespace engine

namespace game {

class JudgeBar;
class JudgeLayer;
class JudgeNPC;
class JudgePlayer;
class JudgetAllTiles;
struct JudgeEvent;

class JudgeOpenState : public engine::Component {
public:
    static constexpr int WarnSeconds = 10;

    engine::Handle<JudgeBar> ThisJudgeBar;
    engine::Handle<JudgetAllTiles> ThisJudgetAllTiles;
    engine::Handle<engine::Text> TimeText, LeftCountText;
    engine::Handle<engine::Button> StartBtn;
    engine::Handle<engine::GameObject> StartTip;
    engine::Handle<engine::SkeletonAnimation> LeftStick, RightStick, Audience;
    engine::Handle<JudgePlayer> JudgeAnim;
    engine::Handle<engine::SkeletonAnimation> UpgradeAnim;
    engine::Handle<JudgeNPC> LeftNPC, RightNPC;

    std::vector<int> m_arrWifePool;
    bool CanStart = true;
    int64_t m_nRemainSecs = 0;
    ConfJudge currentQuestion;
    engine::Handle<JudgeLayer> Father;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void UpdateInfo(JudgeLayer* window);
    engine::Task<void> OnClickStartGame();
    void UpdateGameStartInfo(const JudgeEvent& e);
    void NPCAnswer(JudgeNPC* tapped);
    void ContinueAnswer(int64_t remaining);
    void GiveUP();
    // A retainer id from the pool, never `otherSide` while another is to be had; 0 for an empty table.
    int RandomOneWife(int otherSide);

    // Whether a question waits for a tap.
    bool questionShown() const;
    static int JudgeLevel(int correct) { return correct / 3 + 1; }

private:
    void Updatewaiting();
    void UpdateGaming();
    void ShowQuestion();
    void RestartClock();
    void BringTo(JudgeNPC* side, bool slide);
    JudgeNPC* OtherOf(JudgeNPC* npc) const;
    engine::Task<void> SetCurrentAnswer();
    engine::Task<void> ShowAnsweAfterAnim(engine::Handle<JudgeNPC> typoNpc, bool right, bool levelUp, bool finish);
    engine::Task<void> StartTimerCountDown();
    engine::Task<void> UpdateJudger();
    engine::Task<void> PlayAnimEnd(engine::Handle<engine::SkeletonAnimation> stick);
    engine::Task<void> PlayAudienceAnimEnd();
    void ReanchorAndSave();

    engine::Routine clock_, crowd_;
    engine::Subscription started_;
    std::vector<engine::Subscription> clicks_;
};

} // namespace game
