#pragma once
// The one door to every advertisement: a rewarded video a screen asks for before it grants a
// reward, and a full-screen video between levels, over the channel's ad back-end (the mediation
// SDK, or the host's own ads through the native bridge). It keeps the daily limit of rewarded
// videos. It grants nothing itself: a true result tells the caller to grant its reward, and every
// message about a refused or failed video has been shown already.

#include "engine/Math.h"
#include "engine/Task.h"

#include <map>
#include <optional>
#include <string>

namespace game {

struct VideoSlotInfo {
    std::string rewardID;
    std::string fullID;
    bool operator==(const VideoSlotInfo&) const = default;
};

class VideoManager {
public:
    static constexpr const char* kTimesKey = "reward_video_times";
    static constexpr int kPollMs = 100;

    // Connects the host's video answers to OnVideoComplete.
    static void ListenToHost();
    // Makes this the video service of the screens below the shop (the out-of-energy dialog's video
    // button, the hint button).
    static void InstallUiHooks();

    // The host back-end's slot table: "cpm1", "cpm2", "cpm3" and the default pair. Their
    // placement ids are ad-account values from configuration; the desktop build has none.
    static void Init();
    static void Init(std::map<std::string, VideoSlotInfo> slots, VideoSlotInfo defaultSlot);
    static void StartLoad(const std::string& slotID);

    // True when the reward is earned.
    static engine::Task<bool> playRewardVideo(std::string type, engine::Vector3 position, bool recordTime);
    // True when a full-screen video was shown.
    static engine::Task<bool> PlayFullVideo();

    static bool HasRewardTimes();
    static void RecordRewardAdPlayTimes();
    // Stores the host's answer for the video that is playing.
    static void OnVideoComplete(const std::string& message);

    static bool isTTLoaded();
    static bool isPlaying();
    // The answer of the video now playing; none until it arrives.
    static const std::optional<std::string>& playVideoResult();
    static const std::map<std::string, VideoSlotInfo>& slotInfos();

private:
    static engine::Task<void> initMediation();
    static void Grant(bool recordTime);
};

} // namespace game
