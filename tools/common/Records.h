#pragma once
// The records of the packaged tables, as the game reads them; fields in the game's order, which is the order
// their JSON text is written in.

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// wordInfo.json, keyed by the idiom.
struct WordInfo {
    std::string pron; // pinyin, one syllable per character, single spaces
    std::string word;
    std::string source; // empty when not known
    std::string expl;
};

// first.json, keyed by the level number.
struct LevelRecord {
    std::vector<std::string> word; // one character per cell
    std::vector<int> barrier;      // indices of locked cells
    std::vector<std::string> idiom;
    std::vector<int> posx;   // column, 0 left
    std::vector<int> posy;   // row, 0 bottom
    std::vector<int> answer; // indices of hidden cells
    int id = 0;
    std::string name;
    std::string headImg;
};

// Compact JSON, non-ASCII as UTF-8.
std::string ToRecordText(const WordInfo& info);
std::string ToRecordText(const LevelRecord& level);

// Strict: every field present with its type and nothing else, so a misspelt member cannot go unnoticed (the
// game would just leave the field empty). Throw DataError.
WordInfo ParseWordInfo(std::string_view text);
LevelRecord ParseLevelRecord(std::string_view text);

// The tables the game reads whole. Their members must also come in the order below, the order the game writes
// them in, so the files stay as the game would produce them.

// upgrade.json, keyed by level: the caps that hold from that level until the next row.
struct UpgradeRow {
    int Wife_number = 0; // marriage draws allowed
    int house = 0;
    int hero = 0;
    int id = 0;      // our rows: 1, 2, ... in level order
    int levelup = 0; // our rows: the key level
};

// stage.json, the entries "role" and "house": one title a level, entry 0 for level 1.
struct NameList {
    std::string item;
    std::vector<std::string> name;
};

// handBookInfo.json, keyed by page number: one page of the retainer gallery.
struct HandBookPage {
    std::string Name;
    std::vector<int> Wifeid;
    int OpenLevel = 0; // above 0: listed under the gallery's locked heading
    int id = 0;
};

// wife.json, keyed by retainer id.
struct RetainerInfo {
    int id = 0;
    int openlevel = 0; // drawn from this player level on
    int group = 0;
    std::string name;
    int pro = 0;  // draw weight; 0 never drawn
    int rank = 0; // order in the owned list, lower first
    int sex = 0;
    std::string text1; // short text of the gallery
    std::string text2; // story of the gallery
    std::string desc;  // shown while not owned
    std::string talk;  // the home screen's bubble
};

// judge.json, keyed by question id.
struct JudgeQuestion {
    int id = 0;
    std::string idiom; // written correctly
    int idx = 0;       // 1-based position of the miswritten character
    int rank = 0;
    int score = 0;
    std::string typo; // the miswritten character
};

// story.json, a list.
struct StoryRecord {
    int id = 0; // chip k of the story has the code id * 10 + k
    std::string name;
    std::vector<std::string> word; // the idiom's characters, one a chip
    std::string text;
};

// shop.json: one ConfShop.
struct ShopReward {
    int type = 0;  // JSON "gtype": 1 energy, 2 hints, 11 a retainer
    int count = 0; // for a retainer its id
};

struct GiftPack {
    std::string goodsID;
    std::string type;
    std::vector<ShopReward> rewards;
    std::string tag;
    double originPrice = 0;
    double discountPrice = 0;
};

struct VipCard {
    std::string goodsID;
    std::string type;
    std::string info;
    std::string tag;
    double originPrice = 0;
    double discountPrice = 0;
    std::string basis; // "life" for the lifetime card
    int count = 0;
};

struct ShopTable {
    std::vector<VipCard> membership;
    std::vector<GiftPack> combo;  // JSON "item_pack"."combo"
    std::vector<GiftPack> single; // JSON "item_pack"."single"
};

// poem.json: poems whose lines are separated by ASCII commas.
struct PoemTable {
    std::vector<std::string> easy;
    std::vector<std::string> normal;
    std::vector<std::string> hard;
};

// One entry of the "Channels" resource (Channels.json, {"channels": [...]}).
struct ChannelRecord {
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
};

// Strict as the two above, and in field order. Nested records name their place in the message
// ("item_pack.combo[1].rewards[0]: ..."). Throw DataError.
UpgradeRow ParseUpgradeRow(std::string_view text);
NameList ParseNameList(std::string_view text);
HandBookPage ParseHandBookPage(std::string_view text);
RetainerInfo ParseRetainerInfo(std::string_view text);
JudgeQuestion ParseJudgeQuestion(std::string_view text);
StoryRecord ParseStoryRecord(std::string_view text);
ShopTable ParseShopTable(std::string_view text);
PoemTable ParsePoemTable(std::string_view text);
std::vector<ChannelRecord> ParseChannelAsset(std::string_view text);

} // namespace tools
