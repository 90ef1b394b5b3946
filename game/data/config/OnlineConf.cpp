/*
 * Merges the server's settings over the current ones and answers questions that depend on them. A
 * merge works on a copy and is then moved into place, while the shop table object stays the same
 * one, so whoever shares it sees the new contents. Limits sent as text are parsed here.
 */
#include "game/data/config/OnlineConf.h"

#include "engine/Log.h"
#include "game/core/TimeUtil.h"
#include "game/data/config/ConfigMgr.h"
#include "game/data/player/PlayerData.h"

#include <charconv>

namespace game {

namespace {
bool ParseInt(const std::string& text, int& out) {
    // The end check refuses trailing characters: "12" passes, "12a" does not.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}
} // namespace

int64_t ConfNotify::timeLeft() const {
    // With 100 seconds set at server time 1000, the answer at 1030 is 70; past the end it turns
    // negative.
    return _timeLeft + _setTime - TimeUtil::ServerTime();
}

void ConfNotify::SetTimeLeft(int64_t seconds) {
    _timeLeft = seconds;
    _setTime = TimeUtil::ServerTime();
}

bool OnlineConf::CanSync(const Json& value, std::string* error) const {
    OnlineConf copy = *this;
    // Copying the configuration copies only the shop pointer, so the trial merge needs a shop of
    // its own.
    copy.iap = std::make_shared<ConfShop>(iap ? *iap : ConfShop{});
    return Populate(copy, value, error);
}

bool OnlineConf::Sync(const Json& value) {
    OnlineConf copy = *this;
    copy.iap = std::make_shared<ConfShop>(iap ? *iap : ConfShop{});
    std::string error;
    // A member of the wrong type stops the merge there; the members before it are kept.
    bool fits = Populate(copy, value, &error);
    if (!fits) engine::LogError("online configuration stopped at " + error + "; the members before it are kept");
    auto shared = iap;
    ConfShop shop = std::move(*copy.iap);
    *this = std::move(copy);
    // The move above replaced the pointer; the shared one is put back and refilled.
    iap = shared ? shared : std::make_shared<ConfShop>();
    *iap = std::move(shop);
    int step = 0;
    // A text that does not parse leaves the previous step in force.
    if (ParseInt(fullAdvertisementStep, step))
        fullAdStep = step;
    else
        engine::LogError("fullAdvertisementStep \"" + fullAdvertisementStep + "\" is not a number");
    return fits;
}

bool OnlineConf::hasCombo() const {
    return PlayerData::Instance().level >= comboStart;
}

bool OnlineConf::isPoemRunning() {
    const OnlineConf* conf = ConfigMgr::Instance().GetOnlineConf();
    return conf && conf->poemGame.timeLeft > 0;
}

int OnlineConf::GetRewardAdLimit() const {
    int limit = 0;
    return ParseInt(adLimit, limit) ? limit : 20;
}

} // namespace game
