/*
 * Gives every server call a compile-time name for its path, so a caller joins a constant to the
 * base URL rather than spelling the path out. No path begins with a slash, so the separator has to
 * come from the base URL or from the code that joins the two. Being inline, the constants have one
 * definition however many source files include the header. The second path segment mostly groups
 * related calls, but a constant's name doesn't reliably tell which group it is in.
 */
#pragma once
// The game server's endpoint paths, relative to its base URL.

namespace game::ServerMsg {

inline constexpr const char* APP_LOGIN = "game/entry/native";
inline constexpr const char* GAME_LOGIN = "game/basic/login";
inline constexpr const char* CHOOSE_ACCOUNT = "game/entry/choose-account";
inline constexpr const char* SYNC_USER = "game/sync/user";
// The trailing digit belongs to the path; the name gives no hint of it.
inline constexpr const char* PASS_LEVEL = "game/player/pass1";
inline constexpr const char* RECORD_IDIOM = "game/book/add";
inline constexpr const char* DEL_IDIOM = "game/book/del";
inline constexpr const char* REPORT = "game/book/report";
inline constexpr const char* UPDATE_ROLE = "game/player/uRole";
inline constexpr const char* UPDATE_HOUSE = "game/player/uHouse";
inline constexpr const char* MARRY_WIFE = "game/player/mWife";
inline constexpr const char* SHARE_ENERGY = "game/player/shareEnergy";
inline constexpr const char* USE_TIP = "game/player/useTip";
inline constexpr const char* UNLOCK_LEVEL = "game/player/unlock";
inline constexpr const char* GET_IDIOM = "game/book/get";
inline constexpr const char* GET_CHIP_INFO = "game/chall/chipInfo";
inline constexpr const char* GET_CHALL_CHIP = "game/chall/chip";
inline constexpr const char* GET_STORY_REWARD = "game/chall/storyReward";
inline constexpr const char* START_CHALLENGE = "game/chall/start";
inline constexpr const char* FINISH_CHALLENGE = "game/chall/finish";
inline constexpr const char* REWARD_CHALLENGE = "game/chall/getReward";
inline constexpr const char* GET_WORLD_RANK = "game/rank/world";
inline constexpr const char* GET_WEEK_RANK = "game/rank/week";
// The challenge ranking sits under game/chall and the question ranking under game/question, while
// the other rankings share game/rank.
inline constexpr const char* GET_CHALL_RANK = "game/chall/rank";
inline constexpr const char* GET_COMBO_RANK = "game/rank/daily_combo";
inline constexpr const char* GET_FLOWER_RANK = "game/rank/flower";
inline constexpr const char* GET_QUES_RANK = "game/question/rank";
inline constexpr const char* UPLOAD_CUSTOM_GAME = "game/question/upload";
inline constexpr const char* GET_MY_CUSTOM_GAME = "game/question/getQues";
// The one path without the "game/" prefix, so code must not assume that prefix or add it for every
// call.
inline constexpr const char* PING = "handshake";
inline constexpr const char* JUDGE_START = "game/typo/start";
// Separators vary between paths: hyphens here, underscores in the poem calls. Each has to stay
// exactly as the server spells it.
inline constexpr const char* JUDGE_END = "game/typo/finish-typo-fix";
inline constexpr const char* BONUS_STAFF = "game/welfare/got-free-reward";
inline constexpr const char* KEY_INFO = "game/player/keyInfo";
inline constexpr const char* GET_POEM_RANK = "game/rank/poem";
inline constexpr const char* POEM_START = "game/poem/start_game";
inline constexpr const char* POEM_FINISH = "game/poem/finish_game";
inline constexpr const char* SYNC_ONLINE = "game/basic/econfig";
inline constexpr const char* GET_GIFT = "game/gift/take";
inline constexpr const char* TEST_PURCHASE = "game/test/test_goods";
inline constexpr const char* PATCH_CHECK = "game/patch/check";
inline constexpr const char* FULL_AD_REWARD = "game/welfare/full-ad-reward";
inline constexpr const char* FIRST_RANGE = "game/first/range";
// Grouped with the player calls, unlike GAME_LOGIN, which is under game/basic.
inline constexpr const char* RE_LOGIN = "game/player/reenter";
inline constexpr const char* LOG_OUT = "game/player/logout";

} // namespace game::ServerMsg
