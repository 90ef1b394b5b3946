#pragma once
// The daily challenge's model: today's record (the board, when it was started and solved, the
// reward waiting, the server's task id) kept under "challenge", the mode's switch and open hours,
// and the start, finish and reward calls to the server.

#include "game/core/JsonRecord.h"
#include "game/data/config/ConfFirst.h"

#include "engine/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The board of a record: none until the first start.
template <>
struct JsonValue<std::optional<ConfFirst>> {
    static bool Read(const Json& j, std::optional<ConfFirst>& v, std::string& e) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        ConfFirst record = v.value_or(ConfFirst{});
        if (!Populate(record, j, &e)) return false;
        v = std::move(record);
        return true;
    }
    static Json Write(const std::optional<ConfFirst>& v) { return v ? ToJson(*v) : Json(nullptr); }
};

struct ChallengeInfo {
    std::optional<ConfFirst> config;
    int64_t startTime = 0;
    int64_t finishTime = 0;
    int rewardId = 0;
    int id = 0;

    void Init() { *this = ChallengeInfo{}; }

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("conf", s.config);
        v("startT", s.startTime);
        v("finishT", s.finishTime);
        v("rewardId", s.rewardId);
        v("taskId", s.id);
    }
};

struct ChallengeConfig {
    bool isOpen = true;
    int startHour = 6;
    int endHour = 24;
    int64_t rewardDuration = 60;
};

class ChallengeData {
public:
    static constexpr const char* SaveKey = "challenge";

    static ChallengeData& Instance();
    // Connects the player record's settings and the home screen to this model.
    static void InstallHooks();

    ChallengeInfo info;
    ChallengeConfig config;

    void ReadFromLocal();
    void SaveToLocal();

    bool IsOpen() const { return config.isOpen; }
    int StartHour() const { return config.startHour; }
    int EndHour() const { return config.endHour; }
    void ConfigOpen(bool isOpen) { config.isOpen = isOpen; }
    void ConfigOpenHour(int start, int end);
    bool IsOpenTime() const;
    bool HasStarted() const;
    bool HasFinished() const;
    int GetTid() const { return info.id; }
    int64_t StartTime() const { return info.startTime; }
    int64_t GetDuration() const { return info.finishTime - info.startTime; }
    // The board to play, none before the first start.
    std::shared_ptr<const ConfFirst> GetConfig() const;
    std::vector<std::string> GetIdioms() const;
    int getRewardID() const { return info.rewardId; }

    // Asks the server for today's challenge; true when a record arrived whose board can be played.
    engine::Task<bool> Start();
    // The board was solved now: the finish time, the reward decision and the report (sent once).
    void Complete();
    // The pending reward is claimed: cleared here, booked by the server (sent once).
    void TakeReward();

    // A board a challenge can be played on: every cell is blank, so each listed idiom must be
    // spelled on the board and no two cells may share a square.
    static bool IsPlayableBoard(const ConfFirst& board, std::string* why = nullptr);

private:
    engine::Task<bool> SyncFromRemote();
};

} // namespace game
