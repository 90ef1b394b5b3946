#include "game/shop/ads/VideoManager.h"

#include "game/app/native/NativeCallback.h"
#include "game/app/native/NativeInterface.h"
#include "game/app/tracking/TrackUtil.h"
#include "game/core/GameGlobal.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ChannelData.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/InitMark.h"
#include "game/data/player/PlayerData.h"
#include "game/shop/ads/MediationAdManager.h"
#include "game/ui/dialogs/CommonUtils.h"
#include "game/ui/window/UiHooks.h"
#include "game/ui/dialogs/Waiting.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"

#include <charconv>
#include <cstdlib>

namespace game {

namespace {

struct VideoState {
    std::optional<std::string> playVideoResult;
    std::map<std::string, VideoSlotInfo> slotInfos;
    VideoSlotInfo defaultSlot;
    bool isTTLoaded = false;
    bool playing = false;
};

VideoState& State() {
    return engine::Runtime::Current().Singleton<VideoState>();
}

// The stored count and time; none when absent or unreadable (logged), which counts as no video.
struct Counted {
    int count = 0;
    int64_t time = 0;
};
std::optional<Counted> ReadTimes() {
    std::string text = engine::PlayerPrefs::GetString(VideoManager::kTimesKey, "");
    if (text.empty()) return std::nullopt;
    auto sep = text.find('_');
    Counted c;
    auto whole = [](std::string_view s, auto& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && ec == std::errc() && end == s.data() + s.size();
    };
    if (sep == std::string::npos || !whole(std::string_view(text).substr(0, sep), c.count) ||
        !whole(std::string_view(text).substr(sep + 1), c.time) || c.count < 0) {
        engine::LogWarning("reward_video_times is unreadable; counted as no video");
        return std::nullopt;
    }
    return c;
}

// Frees the one-video slot, the music and the wait mask however the play ends.
struct PlayScope {
    PlayScope() {
        State().playing = true;
        Waiting::ShowWaiting();
        SoundEffectManager::Instance().SetMusicSilencedForVideo(true);
    }
    ~PlayScope() {
        SoundEffectManager::Instance().SetMusicSilencedForVideo(false);
        Waiting::HideWaiting();
        State().playing = false;
    }
    PlayScope(const PlayScope&) = delete;
    PlayScope& operator=(const PlayScope&) = delete;
};

const char* kMediationKeyVar = "IC_AD_APP_KEY";

} // namespace

void VideoManager::ListenToHost() {
    NativeCallback::routes().onVideoComplete.Install(
        [](const std::string& message) { OnVideoComplete(message); });
}

void VideoManager::InstallUiHooks() {
    auto& hooks = UiHooks::Instance();
    hooks.playRewardVideo.Install([](std::string type, engine::Vector3 position, bool recordTime) {
        return playRewardVideo(std::move(type), position, recordTime);
    });
    hooks.hasRewardVideoTimes.Install([] { return HasRewardTimes(); });
}

void VideoManager::Init() {
    Init({{"cpm1", {}}, {"cpm2", {}}, {"cpm3", {}}}, {});
}

void VideoManager::Init(std::map<std::string, VideoSlotInfo> slots, VideoSlotInfo defaultSlot) {
    auto& s = State();
    engine::LogWarning("Current channel:" + InitMark::Instance().channel);
    if (InitMark::isMediationAds()) {
        initMediation().Forget();
    } else {
        s.slotInfos = std::move(slots);
        s.defaultSlot = std::move(defaultSlot);
    }
    s.isTTLoaded = false;
}

engine::Task<void> VideoManager::initMediation() {
    const ChannelData* channel = InitMark::channelConfig();
    if (!channel) co_return;
    // The application key is an account value of the deployment; never logged.
    const char* key = std::getenv(kMediationKeyVar);
    MediationAdManager::init(channel->adid, key ? key : "");
    std::string reward = channel->adRewardid, full = channel->adInterId;
    co_await MediationAdManager::loadVideo(reward);
    co_await MediationAdManager::loadInterstitialAd(full);
}

void VideoManager::StartLoad(const std::string& slotID) {
    auto& s = State();
    if (InitMark::Instance().isNativeApp && !InitMark::isMediationAds()) {
        engine::LogInfo("slot id: " + slotID);
        VideoSlotInfo pair = s.defaultSlot;
        std::string name = slotID.substr(slotID.rfind('_') == std::string::npos ? 0 : slotID.rfind('_') + 1);
        if (auto it = s.slotInfos.find(name); it != s.slotInfos.end()) pair = it->second;
        TrackUtil::Track("load_ad", {{"slot", name}, {"rewardsID", pair.rewardID}, {"fullID", pair.fullID}});
        NativeInterface::InitAdvertisement(pair.rewardID, pair.fullID);
    }
    s.isTTLoaded = true;
}

bool VideoManager::HasRewardTimes() {
    auto stored = ReadTimes();
    if (!stored) return true;
    int today = TimeUtil::IsToday(stored->time) ? stored->count : 0;
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    return today < (conf ? conf->GetRewardAdLimit() : 20);
}

void VideoManager::RecordRewardAdPlayTimes() {
    int count = 1;
    if (auto stored = ReadTimes(); stored && TimeUtil::IsToday(stored->time) && stored->count < INT32_MAX)
        count = stored->count + 1;
    engine::PlayerPrefs::SetString(kTimesKey, std::to_string(count) + "_" + std::to_string(TimeUtil::ServerTime()));
    engine::PlayerPrefs::Save();
}

void VideoManager::OnVideoComplete(const std::string& message) {
    if (!State().playing) {
        engine::LogWarning("a video answer with no video playing; ignored");
        return;
    }
    State().playVideoResult = message;
}

void VideoManager::Grant(bool recordTime) {
    if (recordTime) RecordRewardAdPlayTimes();
    GameGlobal::Instance().EventManager().OnRewardAdEnd.Invoke();
}

engine::Task<bool> VideoManager::playRewardVideo(std::string type, engine::Vector3 position, bool recordTime) {
    auto& s = State();
    if (recordTime && !HasRewardTimes()) {
        CommonUtils::ShowToast("今天已经看了很多视频了，休息一下吧", 2000, position);
        co_return false;
    }
    if (CommonUtils::CheckNoNetwork(true, position) || !s.isTTLoaded) co_return false;
    // One video at a time: both kinds share the one answer.
    if (s.playing) {
        engine::LogWarning("a video is already playing; the new request is refused");
        co_return false;
    }
    TrackUtil::Track("vedio_ad", {{"kind", type}, {"step", "try"}});
    if (!InitMark::Instance().isNativeApp) {
        co_await engine::Delay(100);
        Grant(recordTime);
        co_return true;
    }
    std::optional<std::string> answer;
    {
        PlayScope scope;
        s.playVideoResult.reset();
        if (InitMark::isMediationAds()) {
            const ChannelData* channel = InitMark::channelConfig();
            std::string placement = channel ? channel->adRewardid : std::string();
            std::string shown = co_await MediationAdManager::showVideo(placement);
            s.playVideoResult = shown;
        } else {
            NativeInterface::PlayRewardAD();
            co_await engine::WaitUntil([] { return State().playVideoResult.has_value(); }, kPollMs);
        }
        answer = s.playVideoResult;
    }
    if (answer == "true") {
        TrackUtil::Track("vedio_ad", {{"kind", type}, {"step", "success"}});
        Grant(recordTime);
        co_return true;
    }
    if (answer == "40004")
        CommonUtils::ShowToast("网络异常，暂时无法播放视频", 3000);
    else if (answer && !answer->empty() && *answer != "1003" && *answer != "0")
        CommonUtils::ShowToast("打开广告失败了，请稍后重试...", 3000);
    TrackUtil::Track("vedio_ad", {{"kind", type}, {"step", "fail"}});
    co_return false;
}

engine::Task<bool> VideoManager::PlayFullVideo() {
    auto& s = State();
    if (!s.isTTLoaded || PlayerData::Instance().IsVIP()) co_return false;
    // Outside the native app nothing would ever answer.
    if (!InitMark::Instance().isNativeApp || s.playing) co_return false;
    std::optional<std::string> answer;
    {
        PlayScope scope;
        TrackUtil::Track("full_video", {{"kind", "pass_level"}, {"step", "try"}});
        s.playVideoResult.reset();
        if (InitMark::isMediationAds()) {
            const ChannelData* channel = InitMark::channelConfig();
            std::string placement = channel ? channel->adInterId : std::string();
            std::string shown = co_await MediationAdManager::showInterstitialAd(placement);
            s.playVideoResult = shown;
        } else {
            NativeInterface::PlayFullAD();
            co_await engine::WaitUntil([] { return State().playVideoResult.has_value(); }, kPollMs);
        }
        answer = s.playVideoResult;
        TrackUtil::Track("full_video", {{"kind", "pass_level"}, {"step", answer == "true" ? "success" : "fail"}});
    }
    co_return answer == "true";
}

bool VideoManager::isTTLoaded() {
    return State().isTTLoaded;
}
bool VideoManager::isPlaying() {
    return State().playing;
}
const std::optional<std::string>& VideoManager::playVideoResult() {
    return State().playVideoResult;
}
const std::map<std::string, VideoSlotInfo>& VideoManager::slotInfos() {
    return State().slotInfos;
}

} // namespace game
