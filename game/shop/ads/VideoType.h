#pragma once
// The purposes a rewarded video is asked for; they only label the request in the analytics.

namespace game {

struct VideoType {
    static constexpr const char* ChallengeTip = "challenge_tip";
    static constexpr const char* Tip = "tip";
    static constexpr const char* Energy = "energy";
    static constexpr const char* Poem = "Poem";
    static constexpr const char* JudgeContinue = "judge";
    static constexpr const char* JudgeDoubleReward = "judgeReward";
    static constexpr const char* TipBeforeChallenge = "tipBeforeChallenge";
    static constexpr const char* DoubleTipReward = "DoubleTipReward";
    static constexpr const char* DoubleEnergyReward = "DoubleEnergyReward";
    static constexpr const char* OnReceiveLayerDoubleClick = "OnReceiveLayerDoubleClick";
};

} // namespace game
