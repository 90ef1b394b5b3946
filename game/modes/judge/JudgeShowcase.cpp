/*
 * Arranges the player's level, the runs left and the progress of a run to fit the name in show,
 * then opens the judge window. The data is set before the window opens, because the run panel
 * chooses between waiting and running from it. Only "answer" and "wrong" go further, passing a
 * retainer to NPCAnswer as a tap would.
 */
#include "game/modes/judge/JudgeShowcase.h"

#include "game/modes/judge/JudgeData.h"
#include "game/modes/judge/JudgeLayer.h"
#include "game/modes/judge/JudgeNPC.h"
#include "game/modes/judge/JudgeOpenState.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"

namespace game {

namespace {

// The retainer holding the right character, when a question is shown.
JudgeNPC* RightSide(JudgeOpenState& run, bool right) {
    // With right false this finds the holder of the typo instead; while neither can be tapped the
    // result is null.
    for (JudgeNPC* npc : {run.LeftNPC.Get(), run.RightNPC.Get()})
        if (npc && npc->canClick && (npc->Word != run.currentQuestion.typo) == right) return npc;
    return nullptr;
}

} // namespace

void JudgeShowcase::Start() {
    Play().Forget();
}

engine::Task<void> JudgeShowcase::Play() {
    auto& configs = ConfigMgr::Instance();
    if (!configs.confJudge.Value || !configs.confWifeInfo.Value) {
        auto init = configs.Init();
        co_await init;
    }
    auto& me = PlayerData::Instance();
    me.level = show == "locked" ? 6 : 24;
    auto& data = JudgeData::Ins();
    data.RemainChances = show == "closed" ? 0 : 2;
    const bool run = show == "question" || show == "answer" || show == "wrong" || show == "timeover" || show == "chest";
    if (run) {
        auto start = data.startGame();
        co_await start;
        // Puts the start 130 seconds back, past the end of a 120-second run.
        if (show == "timeover") data.StartTime -= JudgeData::RunSeconds + 10;
        if (show == "chest") data.CorrectCnt = JudgeData::QuestionCount;
        if (show == "question" || show == "answer" || show == "wrong") {
            // Four right answers show the fifth question and a level 2 robe, with about 89 seconds
            // left.
            data.CorrectCnt = 4;
            data.StartTime -= 31;
        }
    }
    auto open = JudgeLayer::Show();
    engine::GameObject* window = co_await open;
    auto* layer = window ? window->GetComponent<JudgeLayer>() : nullptr;
    if (!layer || !layer->OpenState) co_return;
    if (show == "answer" || show == "wrong") {
        // The run panel puts its question up half a second after it starts, and before that there
        // is no retainer to tap.
        co_await engine::WaitSeconds(1.2);
        if (JudgeNPC* npc = RightSide(*layer->OpenState, show == "answer")) layer->OpenState->NPCAnswer(npc);
    } else if (show != "question" && show != "timeover" && show != "chest" && show != "closed" && show != "locked") {
        engine::LogError("JudgeShowcase: nothing called \"" + show + "\"");
    }
}

} // namespace game
