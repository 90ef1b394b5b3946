#pragma once
// The settings of one distribution channel, from the packaged channel table.

#include "engine/Task.h"

#include <string>
#include <vector>

namespace game {

struct ChannelData {
    std::string channel;
    std::string applicationId;
    std::string umid;
    std::string market;
    int adType = 0;
    std::string adid;
    std::string adRewardid;
    std::string adInterId;
    std::string wxid;
    std::string gameid;
    std::vector<std::string> plugin;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("channel", s.channel);
        v("applicationId", s.applicationId);
        v("umid", s.umid);
        v("market", s.market);
        v("adType", s.adType);
        v("adid", s.adid);
        v("adRewardid", s.adRewardid);
        v("adInterId", s.adInterId);
        v("wxid", s.wxid);
        v("gameid", s.gameid);
        v("plugin", s.plugin);
    }

    static constexpr const char* ResPath = "Assets/Res/Configs/Channels.json";

    // The base address of installer downloads: the deployment setting IC_APK_URL, accepted only
    // as an HTTPS address; empty (no installer download) otherwise.
    static std::string APK_URL();

    // Loads the channel table; false (logged) when it is missing or unreadable.
    static engine::Task<bool> Init();
    // The first channel of that name; none when the table does not list it.
    static const ChannelData* GetChannel(const std::string& channel);
};

struct ChannelAsset {
    std::vector<ChannelData> channels;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("channels", s.channels);
    }

    // The table of this run.
    static ChannelAsset& config();
};

} // namespace game
