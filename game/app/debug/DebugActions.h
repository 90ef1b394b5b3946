#pragma once
// What the developer panel's buttons do, callable without the panel (tests, a console).

#include <optional>
#include <string>

namespace game {

class DebugActions {
public:
    static constexpr const char* DayBackBefore = "saveTime before:";
    static constexpr const char* DayBackAfter = "saveTime end:";
    static constexpr long long kDaySeconds = 86400;

    // Empties the preference store on disk and tells the saver to stop, so the next start meets
    // a fresh player.
    static void ClearUserData();
    static void PlayRewardVideo();
    static void PlayFullVideo();
    static void ShowUpdateNotice();
    // Ends the puzzle on screen as solved; false (and nothing done) when no puzzle is running.
    static bool FinishCurrentRound();
    // Leaves the judge run one right answer from its end; false when no run is being played.
    static bool FinishJudgeRun();
    // Moves the day of the rewarded-video count back one day, which frees today's limit. Answers
    // the stored record afterwards; none (and nothing stored) when there is no readable record.
    static std::optional<std::string> TurnVideoDayBack();
};

} // namespace game
