#pragma once
// Switches and limits the game server may change at any login, merged field by field from its
// "eConf" object over built-in defaults. Never saved: every run starts from the defaults.

#include "game/core/JsonRecord.h"
#include "game/data/config/ConfRecords.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

// The festival game.
struct ConfPoem {
    int gameID = 0;
    int timeLeft = 0;
    std::string des;
    std::string title;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("gameID", s.gameID);
        v("timeLeft", s.timeLeft);
        v("des", s.des);
        v("title", s.title);
    }
};

// The notice board entry; its time left counts down in server time from when it was received.
struct ConfNotify {
    int bid = 0;
    std::string img;
    int action = 0;
    int level = 0;

    int64_t timeLeft() const;
    void SetTimeLeft(int64_t seconds);

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("bid", s.bid);
        v("img", s.img);
        v("action", s.action);
        v("level", s.level);
        if constexpr (V::reading) {
            int64_t left = 0;
            if (v("timeLeft", left)) s.SetTimeLeft(left);
        } else {
            int64_t left = s.timeLeft();
            v("timeLeft", left);
        }
    }

private:
    int64_t _timeLeft = 0;
    int64_t _setTime = 0;
};

class OnlineConf {
public:
    int topLvl = 7200;
    int maxE = 8;
    float playFullScreenAdRate = 0.3f;
    bool challOpen = true;
    int challStart = 6;
    int challEnd = 24;
    int interstitialLevel = 3;
    bool fullAdReward = false;
    std::string openEnergyBox = "false";
    std::string openTipBox = "false";
    std::string openChallengeTip = "false";
    std::string openMemberIAP = "false";
    std::string openItemIAP = "false";
    std::string fullAdvertisementStep = "6";
    std::string adLimit = "20";
    // The packaged shop table itself, so a merge into it changes that table too.
    std::shared_ptr<ConfShop> iap = std::make_shared<ConfShop>();
    ConfPoem poemGame;
    ConfNotify board;
    int comboStart = 6;
    int comboCD = -1;
    // fullAdvertisementStep as a number, renewed at every merge.
    int fullAdStep = 6;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("topLvl", s.topLvl);
        v("maxE", s.maxE);
        v("playFullScreenAdRate", s.playFullScreenAdRate);
        v("challOpen", s.challOpen);
        v("challStart", s.challStart);
        v("challEnd", s.challEnd);
        v("interstitialLevel", s.interstitialLevel);
        v("fullAdReward", s.fullAdReward);
        v("openEnergyBox", s.openEnergyBox);
        v("openTipBox", s.openTipBox);
        v("openChallengeTip", s.openChallengeTip);
        v("openMemberIAP", s.openMemberIAP);
        v("openItemIAP", s.openItemIAP);
        v("fullAdvertisementStep", s.fullAdvertisementStep);
        v("adLimit", s.adLimit);
        v("iap", s.iap);
        v("poemGame", s.poemGame);
        v("board", s.board);
        v("comboStart", s.comboStart);
        v("comboCD", s.comboCD);
    }

    // Whether every member of `value` fits its field, without changing anything.
    bool CanSync(const Json& value, std::string* error = nullptr) const;
    // Merges the server's "eConf" in document order: a member of the wrong type stops the merge
    // there with the members before it kept (logged, false).
    bool Sync(const Json& value);

    bool hasCombo() const;
    bool isShopOpen() const { return openItemIAP == "true"; }
    bool isVIPOpen() const { return openMemberIAP == "true"; }
    bool IsEnergyBoxOpen() const { return openEnergyBox == "true"; }
    bool IsTipBoxOpen() const { return openTipBox == "true"; }
    bool IsChallengeTipOpen() const { return openChallengeTip == "true"; }
    // The festival of the configuration ConfigMgr holds is running.
    static bool isPoemRunning();
    int GetFullAdvertisementStep() const { return fullAdStep; }
    // adLimit as a number; a text that does not parse counts as the default 20.
    int GetRewardAdLimit() const;
};

} // namespace game
