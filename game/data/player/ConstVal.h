/*
 * Holds fixed values that other code reads by name, among them the limits behind the energy rules
 * in PlayerData.
 */
#pragma once
// The game's compile-time constants.

namespace game::ConstVal {

// Energy is unlimited only strictly above this: 100000 is still a plain count, 100001 is not.
inline constexpr int CountInifinite = 100000;
inline constexpr int NotifyMinHour = 8;
inline constexpr int NotifyMaxHour = 23;
inline constexpr int TileLine = 9;
inline constexpr int TileRow = 9;
inline constexpr int TileWidth = 105;
inline constexpr int TileHeight = 105;
inline constexpr int JudgeOpenLevel = 10;
inline constexpr int RoundCnt = 10;
inline constexpr int FinishShareBreakTime = 30;
// Time per energy point without membership; members wait 600. With room below the cap, 3000
// elapsed earns 2 points and carries 600 over.
inline constexpr int EnergyRecoverT = 1200;
inline constexpr int RoleAnimTop = 33;
inline constexpr int WifeAnimTop = 52;
inline constexpr int HouseImgTop = 33;
inline constexpr int ChallengeRewardDur = 60;
inline constexpr int ChallengeRewardCnt = 1;
inline constexpr int WordsMaxNum = 1000;
inline constexpr int timeout = 5000;
inline constexpr int CreateLevelIdiomNum = 5;
inline constexpr int ChallengeTipCount = 2;
inline constexpr int EnergyCountRewardWhenNoTip = 3;
// Deployment configuration: no mini-program is configured for the desktop build.
inline constexpr const char* WechatAppID = "";
inline constexpr const char* appId = "quilvern2-app";
inline constexpr const char* channel = "";
inline constexpr bool hasWxLogin = true;
inline constexpr const char* kIdleAnimName = "idle";

} // namespace game::ConstVal
