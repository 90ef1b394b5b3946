#pragma once
// The judge mode's model: the runs left today, the pending run (its clock anchor, questions,
// progress and wrong answers), the day rules, the local save "judge_state", the start of a run
// (from the server, or drawn from judge.json off line) and the report of its end.

#include "game/core/JsonRecord.h"
#include "game/data/config/ConfRecords.h"

#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

template <class K, class V>
class Table;

// "activityData"."typo" of the login data.
struct JudgeInitData {
    int remainCount = 0;
    int64_t typoLastAt = 0;
    int judgeStart = 0;
    int judgeEnd = 0;
    int judgeRewardCnt = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("remainCount", s.remainCount);
        v("typoLastAt", s.typoLastAt);
        v("judgeStart", s.judgeStart);
        v("judgeEnd", s.judgeEnd);
        v("judgeRewardCnt", s.judgeRewardCnt);
    }
};

// The "data" of a start reply.
struct JudgeStartData {
    int remainCount = 0;
    std::vector<ConfJudge> conf;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("remainCount", s.remainCount);
        v("conf", s.conf);
    }
};

// What a start (or a failed finish report) announces.
struct JudgeEvent {
    enum Error { None = 0, NoNetwork = 1, ServerError = 2, BadQuestions = 3 };
    bool success = false;
    int error = None;
    std::vector<ConfJudge> ques;
    std::string msg;
};

class JudgeData {
public:
    static constexpr const char* SaveKey = "judge_state";
    static constexpr int QuestionCount = 21;
    static constexpr int RunSeconds = 120;
    static constexpr int DailyChances = 3;
    static constexpr int DrawAttempts = 151;
    static constexpr int DrawIdLimit = 700;

    static JudgeData& Ins();
    // Connects the player record, the home screen and the sync to this model.
    static void InstallHooks();

    // Saved, in this order, under their own keys.
    int RemainChances = 0;
    int64_t StartTime = 0;
    int64_t LastTime = 0;
    std::vector<ConfJudge> CurrentQuestions;
    std::vector<int> AnswerErrorIdxs;
    int LocalPassedCount = 0;
    bool IsAnswerWrong = false;
    int CorrectCnt = 0;

    // Not saved; the login data may replace them.
    int DayStartTime = 6;
    int DayEndTime = 24;
    int BaseRewardCount = 1;

    // "JUDGE_GAME_STARTED": a start's outcome, and a finish report's failure.
    engine::Event<const JudgeEvent&> OnGameStarted{"JUDGE_GAME_STARTED"};

    void loadJudgeState();
    void saveJudgeState();
    void parseData(const JudgeInitData* d);
    void updateChances();
    bool isInGameOpenTime() const { return true; }
    void recordErrorIdx(int id);
    void clearErrorIdx() { AnswerErrorIdxs.clear(); }

    engine::Task<bool> startGame();
    engine::Task<void> finishGame(bool success, int duration);
    void FinishOldGame();

    // Draws up to 21 distinct questions from the table by random ids, as many tries as allowed.
    static std::vector<ConfJudge> produceQuestion(const Table<std::string, ConfJudge>& table, engine::Random& random);
    // A run can be played from these: 21 questions, each a four-character idiom with its judged
    // character at 1-4 and a one-character typo that differs from it.
    static bool IsPlayableRun(const std::vector<ConfJudge>& questions);
    static bool IsPlayable(const ConfJudge& q);
    // The character the judged position holds; empty for an unplayable question.
    static std::string RightWord(const ConfJudge& q);
    // The ids of the wrong answers as the finish report sends them: "3,5,3".
    std::string WrongIdsText() const;

    // A run is pending: started, not stopped on a wrong answer.
    bool HasPendingRun() const { return StartTime != 0 && !IsAnswerWrong; }
    int64_t SecondsUsed(int64_t now) const { return now - StartTime; }

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("m_nChances", s.RemainChances);
        v("StartTime", s.StartTime);
        v("LastTime", s.LastTime);
        v("m_arrQuestion", s.CurrentQuestions);
        v("m_arrErrorIdx", s.AnswerErrorIdxs);
        v("m_nLocalPassedCount", s.LocalPassedCount);
        v("isAnswerWrong", s.IsAnswerWrong);
        v("CorrectCnt", s.CorrectCnt);
    }

private:
    void Announce(JudgeEvent e) const { OnGameStarted.Invoke(e); }
    void BeginRun(std::vector<ConfJudge> questions);
};

} // namespace game
