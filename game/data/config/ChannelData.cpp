#include "game/data/config/ChannelData.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/JsonRecord.h"
#include "game/data/config/LoadTextAsset.h"

#include <cstdlib>

namespace game {

ChannelAsset& ChannelAsset::config() {
    return engine::Runtime::Current().Singleton<ChannelAsset>();
}

std::string ChannelData::APK_URL() {
    const char* v = std::getenv("IC_APK_URL");
    std::string url = v ? v : "";
    if (url.empty()) return "";
    if (!url.starts_with("https://")) {
        engine::LogError("IC_APK_URL must be an https:// address; installer downloads are off");
        return "";
    }
    if (!url.ends_with("/")) url += "/";
    return url;
}

engine::Task<bool> ChannelData::Init() {
    auto asset = co_await LoadTextAsset(ResPath);
    if (!asset) {
        engine::LogError(std::string("ChannelData init: ") + ResPath + " is missing");
        co_return false;
    }
    std::string error;
    auto table = Deserialize<ChannelAsset>(asset->text, &error);
    if (!table) {
        engine::LogError(std::string("ChannelData init: ") + ResPath + ": " + error);
        co_return false;
    }
    ChannelAsset::config() = std::move(*table);
    engine::LogInfo("ChannelData init:" + std::to_string(ChannelAsset::config().channels.size()));
    co_return true;
}

const ChannelData* ChannelData::GetChannel(const std::string& channel) {
    for (const auto& c : ChannelAsset::config().channels)
        if (c.channel == channel) return &c;
    return nullptr;
}

} // namespace game
