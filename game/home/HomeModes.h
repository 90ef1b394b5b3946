#pragma once
// What the home screen reads of the modes built after it (the daily challenge, the judge mode, the leaderboards,
// the poem festival) and of the notice board. Each mode installs its slots when it arrives; until then a
// slot logs once that it is a seam and answers "closed". Tests may replace any slot.

#include "engine/Task.h"

#include <functional>

namespace game {

struct HomeModes {
    HomeModes();
    static HomeModes& Instance();

    // The daily challenge: its switch, its open hours, and whether today's has been started.
    std::function<bool()> challengeIsOpen;
    std::function<bool()> challengeIsOpenTime;
    std::function<bool()> challengeHasStarted;
    // The daily challenge's entry window; done when it has opened.
    std::function<engine::Task<void>()> showChallenge;
    // The judge mode: its open hours and the runs left today.
    std::function<bool()> judgeIsInOpenTime;
    std::function<int()> judgeRemainChances;
    // The judge window; done when it has opened.
    std::function<engine::Task<void>()> showJudge;
    // The leaderboards; done when they have opened.
    std::function<engine::Task<void>()> showRank;
    // The poem festival's window; done when it has opened.
    std::function<engine::Task<void>()> showFestival;
    // The notice board: true when its popup opens or its picture is being fetched.
    std::function<engine::Task<bool>()> showNotifyPanel;

private:
    bool logged_[9] = {};
    void LogSeamOnce(int slot, const char* what);
};

} // namespace game
