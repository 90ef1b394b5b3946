/*
 * Answers questions about the running channel from its ChannelData entry; a channel without an
 * entry gets a no to each.
 */
#include "game/data/player/InitMark.h"

#include "engine/Runtime.h"
#include "game/data/config/ChannelData.h"
#include "game/data/player/PlayerData.h"

#include <algorithm>

#ifndef IC_CHANNEL
// Used only when the build leaves IC_CHANNEL undefined; a build's own value must be a string
// literal.
#define IC_CHANNEL "desktop"
#endif

namespace game {

std::string InitMark::BuildChannel() {
    return IC_CHANNEL;
}

InitMark& InitMark::Instance() {
    return engine::Runtime::Current().Singleton<InitMark>();
}

const ChannelData* InitMark::channelConfig() {
    return ChannelData::GetChannel(Instance().channel);
}

bool InitMark::isMediationAds() {
    const ChannelData* c = channelConfig();
    return c && c->adType == -1;
}

bool InitMark::wechatAvailable() {
    // A bound account is refused before the channel table is consulted.
    if (PlayerData::Instance().isAuth) return false;
    const ChannelData* c = channelConfig();
    return c && std::find(c->plugin.begin(), c->plugin.end(), "wechat") != c->plugin.end();
}

} // namespace game
