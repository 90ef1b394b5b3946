#pragma once
// Constants several subsystems share.

namespace game::GameDefines {

enum class GameMode { Normal = 0, Challenge = 1, Create = 2 };

namespace EventNames {
inline constexpr const char* WX_LOGIN = "wx_login";
inline constexpr const char* REFRESH_USERDATA = "refresh_userdata";
inline constexpr const char* CHIP_CNT_CHANGE = "CHIP_CNT_CHANGE";
inline constexpr const char* NEW_CHIP_STATE = "NEW_CHIP_STATE";
inline constexpr const char* JUDGE_GAME_STARTED = "JUDGE_GAME_STARTED";
} // namespace EventNames

namespace CreateOption {
inline constexpr int MAX_STEP = 5;
}

namespace ServerDefines {
// The `method` of a free-energy request when the energy was earned by watching an advertisement.
inline constexpr const char* AdvertisementFreeEnergy = "2";
} // namespace ServerDefines

namespace PlatformName {
inline constexpr const char* iOS = "iOS";
inline constexpr const char* Android = "Android";
inline constexpr const char* Test = "undefined";
// The platform this build runs on (the name its asset bundles carry too).
inline constexpr const char* Running = "Linux";
} // namespace PlatformName

} // namespace game::GameDefines
