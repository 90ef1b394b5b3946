#include "tools/common/BoardRules.h"
#include "tools/common/DataError.h"
#include "tools/common/Records.h"
#include "tools/datacheck/TableChecks.h"
#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tools {
namespace {

using Idioms = std::set<std::string, std::less<>>;

std::string Joined(const Report& report) {
    std::string all;
    for (const std::string& p : report.Problems())
        all += p + "\n";
    return all;
}

// 一心一意 across the top row, 一马当先 down from its first 一; 意 and 先 hidden.
LevelRecord GoodLevel() {
    LevelRecord level;
    level.id = 7;
    level.word = {"一", "心", "一", "意", "马", "当", "先"};
    level.posx = {0, 1, 2, 3, 0, 0, 0};
    level.posy = {3, 3, 3, 3, 2, 1, 0};
    level.idiom = {"一心一意", "一马当先"};
    level.answer = {3, 6};
    return level;
}

const Idioms kIdioms{"一心一意", "一马当先", "心猿意马", "万马奔腾", "马到成功"};

void AddCell(LevelRecord& level, const char* word, int x, int y) {
    level.word.push_back(word);
    level.posx.push_back(x);
    level.posy.push_back(y);
}

TEST(LevelCheck, FindsTheFaultOfEachBadRecord) {
    struct Case {
        const char* name;
        std::function<void(LevelRecord&)> spoil;
        const char* expected; // part of the message
    };
    const Case cases[] = {
        {"id against key", [](LevelRecord& l) { l.id = 8; }, "id 8 differs from its key"},
        {"lengths", [](LevelRecord& l) { l.posy.pop_back(); }, "different lengths"},
        {"two characters in a cell", [](LevelRecord& l) { l.word[1] = "心心"; }, "not one CJK character"},
        {"off the board", [](LevelRecord& l) { l.posx[3] = 9; }, "off the board"},
        {"two cells on one place", [](LevelRecord& l) { AddCell(l, "心", 1, 3); }, "share (1,3)"},
        {"answer index", [](LevelRecord& l) { l.answer.push_back(7); }, "answer entry 7 is no cell index"},
        {"barrier listed twice",
         [](LevelRecord& l) {
             l.barrier = {3, 3};
         },
         "barrier lists cell 3 twice"},
        {"idiom missing from wordInfo", [](LevelRecord& l) { l.idiom[0] = "一心二意"; },
         "not in wordInfo.json"},
        {"idiom listed twice", [](LevelRecord& l) { l.idiom.push_back("一心一意"); }, "listed twice"},
        {"cells spell another idiom", [](LevelRecord& l) { l.word[1] = "马"; },
         "the board finds 一马一意 across from (0,3), which the record does not list"},
        {"listed idiom not on the board", [](LevelRecord& l) { l.idiom.push_back("心猿意马"); },
         "does not find the listed idiom 心猿意马"},
        {"neighbours make a fifth cell in a row: the row idiom starts one column early",
         [](LevelRecord& l) {
             for (int& x : l.posx)
                 ++x;
             AddCell(l, "马", 0, 3);
         },
         "the board finds 马一心一 across from (0,3)"},
        {"a cell in no idiom", [](LevelRecord& l) { AddCell(l, "马", 5, 5); }, "belongs to no idiom"},
        {"an idiom without a hidden cell", [](LevelRecord& l) { l.answer = {3}; },
         "一马当先 down from (0,3) has no hidden cell"},
        {"a lock nothing can open",
         [](LevelRecord& l) {
             l.answer = {0};
             l.barrier = {0};
         },
         "not winnable"},
    };
    for (const Case& c : cases) {
        LevelRecord level = GoodLevel();
        c.spoil(level);
        Report report;
        CheckLevelRecord("7", ToRecordText(level), kIdioms, report);
        EXPECT_NE(Joined(report).find(c.expected), std::string::npos) << c.name << " gave:\n"
                                                                      << Joined(report);
    }
}

TEST(LevelCheck, AcceptsAGoodLevelAndAnOpenableLock) {
    LevelRecord level = GoodLevel();
    Report report;
    CheckLevelRecord("7", ToRecordText(level), kIdioms, report);
    EXPECT_TRUE(report.Ok()) << Joined(report);

    level.barrier = {3}; // 意 opens once 一马当先 is right
    CheckLevelRecord("7", ToRecordText(level), kIdioms, report);
    EXPECT_TRUE(report.Ok()) << Joined(report);
}

TEST(LevelCheck, RejectsRecordTextThatIsNoLevel) {
    const char* texts[] = {
        "{",
        "[1]",
        R"({"word":[],"barrier":[],"idiom":[],"posx":[],"posy":[],"answer":[],"id":7,"name":""})",
        R"({"word":[],"barrier":[],"idiom":[],"posx":[],"posy":[],"answer":[],"id":7,"name":"","headImg":"","x":1})",
        R"({"word":[],"barrier":[],"idiom":[],"posx":[],"posy":[],"answer":[1.5],"id":7,"name":"","headImg":""})",
    };
    for (const char* text : texts) {
        Report report;
        CheckLevelRecord("7", text, kIdioms, report);
        EXPECT_FALSE(report.Ok()) << text;
    }
}

TEST(FirstLevel, CarriesTheGuideAndFailsWhenSpoilt) {
    const LevelRecord first = FirstLevel();
    Report good;
    CheckLevelRecord("1", ToRecordText(first), kIdioms, good);
    EXPECT_TRUE(good.Ok()) << Joined(good);

    struct Case {
        const char* name;
        std::function<void(LevelRecord&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {"腾 given", [](LevelRecord& l) { l.answer = {6}; }, "does not hide 腾"},
        {"腾 locked", [](LevelRecord& l) { l.barrier = {3}; }, "starts on another cell"},
        {"another waiting cell left of 腾 in its row",
         [](LevelRecord& l) {
             l.answer = {0, 3, 6};
         },
         "starts on another cell"},
        {"万马奔腾 down, with 功 hidden in a row above 腾",
         [](LevelRecord& l) {
             l.posx = {0, 0, 0, 0, 1, 2, 3};
             l.posy = {3, 2, 1, 0, 2, 2, 2};
         },
         "starts on another cell"},
    };
    for (const Case& c : cases) {
        LevelRecord level = first;
        c.spoil(level);
        Report report;
        CheckFirstLevel(level, report);
        EXPECT_NE(Joined(report).find(c.expected), std::string::npos) << c.name << " gave:\n"
                                                                      << Joined(report);
    }
}

TEST(WordInfoCheck, ReadingsAndIdioms) {
    struct Case {
        const char* key;
        const char* pron;
        const char* expected; // nullptr: no problem
    };
    const Case cases[] = {
        {"一心一意", "yī xīn yī yì", nullptr},
        {"满不在乎", "mǎn bù zài hu", nullptr}, // neutral tone
        {"绿草如茵", "lǜ cǎo rú yīn", nullptr},
        {"一心一意", "yī xīn yī", "has 3 syllables"},
        {"一心一意", "yī xīn  yī yì", "empty syllable"},
        {"一心一意", "Yī xīn yī yì", "no lower-case pinyin letter"},
        {"一心一意", "yī xīn yī yìì", "two tone marks"},
        {"一心一意", "yī xnī yī yì", "no pinyin syllable"},
        {"好高骛远", "hǎo gāo wù yǔan", "wrong vowel"},
        {"一心一", "yī xīn yī", "has 3 characters"},
        {"一心1意", "yī xīn yī yì", "not CJK"},
    };
    for (const Case& c : cases) {
        WordInfo info{c.pron, c.key, "", "释义。"};
        Report report;
        CheckWordInfoRecord(c.key, ToRecordText(info), report);
        if (c.expected == nullptr)
            EXPECT_TRUE(report.Ok()) << c.pron << ": " << Joined(report);
        else
            EXPECT_NE(Joined(report).find(c.expected), std::string::npos) << c.pron << " gave:\n"
                                                                          << Joined(report);
    }
}

TEST(WordInfoCheck, RecordFields) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"pron":"yī xīn yī yì","word":"一心二意","source":"","expl":"释义。"})", "differs from its key"},
        {R"({"pron":"yī xīn yī yì","word":"一心一意","source":"","expl":""})", "expl is empty"},
        {R"({"pron":"yī xīn yī yì","word":"一心一意","expl":"释义。"})", "\"source\" is missing"},
        {R"({"pron":"yī xīn yī yì","word":"一心一意","source":null,"expl":"释义。"})", "not a string"},
    };
    for (const Case& c : cases) {
        Report report;
        CheckWordInfoRecord("一心一意", c.text, report);
        EXPECT_NE(Joined(report).find(c.expected), std::string::npos) << c.text << " gave:\n"
                                                                      << Joined(report);
    }
}

TEST(TableCheck, LevelKeysMustRunFromOneWithoutGap) {
    const TableCheck* first = nullptr;
    for (const TableCheck& check : TableChecks()) {
        if (check.file == "first.json") first = &check;
    }
    ASSERT_NE(first, nullptr);
    LevelRecord one = FirstLevel();
    LevelRecord three = FirstLevel();
    three.id = 3;
    const nlohmann::json table{{"1", ToRecordText(one)}, {"3", ToRecordText(three)}};
    Report report;
    CheckContext context(report);
    context.idioms = kIdioms;
    first->check(table.dump(), context);
    EXPECT_NE(Joined(report).find("2 is missing"), std::string::npos) << Joined(report);
}

using Json = nlohmann::ordered_json;

// What the tables checked before these would leave: 10 levels, ranks and houses up to 2, the first draw at
// level 3, retainer 4 drawn and retainer 5 never.
const Idioms kConfigIdioms{"一心一意", "一马当先", "心猿意马", "万马奔腾",
                           "马到成功", "守株待兔", "一日千里", "一泻千里"};

Json Row(int wives, int house, int hero, int id, int level) {
    return {{"Wife_number", wives}, {"house", house}, {"hero", hero}, {"id", id}, {"levelup", level}};
}

Json Retainer(int id, int openlevel, int pro, const char* name) {
    return {{"id", id},          {"openlevel", openlevel},
            {"group", 1},        {"name", name},
            {"pro", pro},        {"rank", id},
            {"sex", 2},          {"text1", "短介绍。"},
            {"text2", "故事。"}, {"desc", "尚未招纳。"},
            {"talk", "加油！"}};
}

Json Question(int id, const char* idiom, int idx, const char* typo) {
    return {{"id", id}, {"idiom", idiom}, {"idx", idx}, {"rank", 1}, {"score", 10}, {"typo", typo}};
}

Json Pack(const char* goods, std::vector<std::pair<int, int>> rewards, double origin, double price) {
    Json list = Json::array();
    for (const auto& [type, count] : rewards)
        list.push_back({{"gtype", type}, {"count", count}});
    return {{"goodsID", goods}, {"type", "10"},          {"rewards", list},
            {"tag", ""},        {"originPrice", origin}, {"discountPrice", price}};
}

Json Card(const char* goods, const char* basis) {
    return {{"goodsID", goods},    {"type", "32"},          {"info", "特权卡"}, {"tag", ""},
            {"originPrice", 30.0}, {"discountPrice", 18.0}, {"basis", basis},   {"count", 0}};
}

Json GoodTable(std::string_view file) {
    if (file == "upgrade.json")
        return {{"1", Row(0, 1, 1, 1, 1)}, {"2", Row(0, 1, 2, 2, 2)}, {"3", Row(1, 2, 2, 3, 3)}};
    if (file == "stage.json")
        return {{"role", {{"item", "官职"}, {"name", Json::array({"童生", "秀才"})}}},
                {"house", {{"item", "宅院"}, {"name", Json::array({"茅屋", "草堂"})}}}};
    if (file == "wife.json") return {{"4", Retainer(4, 1, 10, "小满")}, {"5", Retainer(5, 1, 0, "说书人")}};
    if (file == "handBookInfo.json")
        return {{"1", {{"Name", "文士"}, {"Wifeid", Json::array({4})}, {"OpenLevel", 0}, {"id", 1}}},
                {"2", {{"Name", "奇人"}, {"Wifeid", Json::array({5})}, {"OpenLevel", 1}, {"id", 2}}}};
    if (file == "judge.json") {
        Json table;
        int id = 0; // 0 is a key the offline draw looks up
        for (const char* idiom : {"一心一意", "一马当先", "心猿意马", "万马奔腾", "马到成功", "守株待兔"}) {
            for (int idx = 1; idx <= 4; ++idx, ++id)
                table[std::to_string(id)] = Question(id, idiom, idx, "口");
        }
        return table;
    }
    if (file == "story.json") {
        std::string text;
        for (int i = 0; i < 160; ++i)
            text += "字";
        return Json::array({{{"id", 1},
                             {"name", "守株待兔"},
                             {"word", Json::array({"守", "株", "待", "兔"})},
                             {"text", text}}});
    }
    if (file == "shop.json")
        return {{"membership", Json::array({Card("vip.life", "life"), Card("vip.month", "month")})},
                {"item_pack",
                 {{"combo", Json::array({Pack("pack.combo", {{1, 20}, {2, 10}, {11, 5}}, 12, 6)})},
                  {"single", Json::array({Pack("pack.energy", {{1, 10}}, 3, 3)})}}}};
    if (file == "poem.json")
        return {{"easy", Json::array({"床前明月光,疑是地上霜"})},
                {"normal", Json::array({"春眠不觉晓,处处闻啼鸟"})},
                {"hard", Json::array({"白日依山尽,黄河入海流"})}};
    if (file == "Channels.json")
        return {{"channels", Json::array({{{"channel", "desktop"},
                                           {"applicationId", "app.test"},
                                           {"umid", "ic"},
                                           {"market", ""},
                                           {"adType", 0},
                                           {"adid", ""},
                                           {"adRewardid", ""},
                                           {"adInterId", ""},
                                           {"wxid", ""},
                                           {"gameid", ""},
                                           {"plugin", Json::array()}}})}};
    ADD_FAILURE() << "no good table for " << file;
    return {};
}

// Runs the table's check as datacheck does: a table that cannot be read at all is one problem.
std::string CheckTable(std::string_view file, const Json& table) {
    Report report;
    CheckContext context(report);
    context.idioms = kConfigIdioms;
    context.levels = 10;
    context.ladder = {2, 2, 1, 3};
    context.retainerWeights = {{4, 10}, {5, 0}};
    const auto checks = TableChecks();
    const auto check =
        std::find_if(checks.begin(), checks.end(), [&](const auto& c) { return c.file == file; });
    if (check == checks.end()) return "no check for " + std::string(file);
    try {
        check->check(table.dump(), context);
    } catch (const DataError& e) {
        report.Fail(file, e.what());
    }
    return Joined(report);
}

TEST(ConfigTableCheck, AcceptsTheGoodTables) {
    for (const char* file : {"upgrade.json", "stage.json", "wife.json", "handBookInfo.json", "judge.json",
                             "story.json", "shop.json", "poem.json", "Channels.json"}) {
        EXPECT_EQ(CheckTable(file, GoodTable(file)), "") << file;
    }
}

TEST(ConfigTableCheck, FindsTheFaultOfEachBadTable) {
    struct Case {
        const char* file;
        std::function<void(Json&)> spoil;
        const char* expected; // part of the message
    };
    const Case cases[] = {
        // upgrade.json: the ladder
        {"upgrade.json", [](Json& t) { t.erase("1"); }, "the first row must be level 1"},
        {"upgrade.json", [](Json& t) { t["3"]["hero"] = 1; }, "hero falls from 2 to 1"},
        {"upgrade.json", [](Json& t) { t["3"]["house"] = 3; }, "house rises by 2 at once"},
        {"upgrade.json", [](Json& t) { t["4"] = Row(1, 2, 2, 4, 4); }, "[4]: the row raises no cap"},
        {"upgrade.json", [](Json& t) { t["12"] = Row(2, 2, 2, 4, 12); }, "level 12 is never reached"},
        {"upgrade.json", [](Json& t) { t["3"]["levelup"] = 4; }, "levelup 4 differs from its key"},
        {"upgrade.json", [](Json& t) { t["3"]["id"] = 7; }, "id 7 is not the row's place 3"},
        {"upgrade.json", [](Json& t) { t["2"]["hero"] = 1; }, "the rank-up guide at level 2 needs hero 2"},
        {"upgrade.json",
         [](Json& t) {
             t["1"] = {{"house", 1}, {"Wife_number", 0}, {"hero", 1}, {"id", 1}, {"levelup", 1}};
         },
         "member \"Wife_number\" comes after \"house\""},
        {"upgrade.json", [](Json& t) { t["1"]["hero"] = "1"; }, "member \"hero\" is not an integer"},
        // stage.json: one title a rank and a house
        {"stage.json", [](Json& t) { t["role"]["name"].erase(1); },
         "1 names, but upgrade.json raises hero to 2"},
        {"stage.json", [](Json& t) { t.erase("house"); }, "the entry \"house\" is missing"},
        {"stage.json", [](Json& t) { t["house"]["name"][1] = "茅屋"; }, "the name 茅屋 comes twice"},
        // wife.json: the retainers
        {"wife.json", [](Json& t) { t.erase("4"); }, "retainer 4 is missing"},
        {"wife.json", [](Json& t) { t["5"]["id"] = 6; }, "id 6 differs from its key"},
        {"wife.json", [](Json& t) { t["4"]["openlevel"] = 5; }, "above the first draw at level 3"},
        {"wife.json", [](Json& t) { t["5"]["name"] = "小满"; }, "the name 小满 is taken"},
        {"wife.json", [](Json& t) { t["4"]["talk"] = std::string(31, 'a'); }, "talk has 31 characters"},
        // handBookInfo.json: every retainer on one page
        {"handBookInfo.json", [](Json& t) { t["1"]["Wifeid"].push_back(9); },
         "retainer 9 is not in wife.json"},
        {"handBookInfo.json", [](Json& t) { t["2"]["Wifeid"].push_back(4); },
         "retainer 4 is already on page 1"},
        {"handBookInfo.json", [](Json& t) { t.erase("2"); }, "retainer 5 is on no page"},
        {"handBookInfo.json", [](Json& t) { t["2"]["OpenLevel"] = 0; }, "retainer 5 is never drawn"},
        {"handBookInfo.json",
         [](Json& t) {
             std::swap(t["1"]["Wifeid"], t["2"]["Wifeid"]);
             std::swap(t["1"]["OpenLevel"], t["2"]["OpenLevel"]);
         },
         "[2]: an open page after a locked one"},
        // judge.json: questions
        {"judge.json", [](Json& t) { t["0"]["typo"] = "一"; }, "typo 一 is the right character at idx 1"},
        {"judge.json", [](Json& t) { t["1"]["idx"] = 0; }, "idx 0 is no position"},
        {"judge.json", [](Json& t) { t["2"]["idiom"] = "一心二意"; }, "一心二意 is not in wordInfo.json"},
        {"judge.json", [](Json& t) { t["3"]["typo"] = "口口"; }, "not one CJK character"},
        {"judge.json", [](Json& t) { t["30"] = Question(30, "一日千里", 2, "泻"); },
         "it reads 一泻千里, itself an idiom"},
        {"judge.json", [](Json& t) { t["700"] = Question(700, "一日千里", 1, "口"); }, "beyond 699"},
        {"judge.json", [](Json& t) { t["31"] = Question(31, "一心一意", 1, "亿"); },
         "position 1 of 一心一意 is asked twice"},
        {"judge.json", [](Json& t) { t["7"]["id"] = 8; }, "id 8 differs from its key"},
        {"judge.json",
         [](Json& t) {
             for (int id = 0; id < 4; ++id)
                 t.erase(std::to_string(id));
         },
         "20 questions, fewer than the 21"},
        // story.json: one idiom a story, its characters the chips
        {"story.json", [](Json& t) { t[0]["word"].erase(3); }, "word has 3 entries"},
        {"story.json", [](Json& t) { t[0]["word"][3] = "鸟"; }, "the idiom 守株待鸟 is not in wordInfo.json"},
        {"story.json", [](Json& t) { t[0]["text"] = "太短。"; }, "text has 3 characters"},
        {"story.json", [](Json& t) { t.push_back(t[0]); }, "id 1 comes twice"},
        {"story.json", [](Json& t) { t[0]["id"] = 0; }, "id is below 1"},
        // shop.json: goods and prices
        {"shop.json", [](Json& t) { t["item_pack"]["single"][0]["discountPrice"] = 4.0; },
         "discountPrice is above originPrice"},
        {"shop.json", [](Json& t) { t["membership"][1]["discountPrice"] = 0; },
         "discountPrice is not above 0"},
        {"shop.json", [](Json& t) { t["item_pack"]["single"][0]["goodsID"] = "vip.life"; },
         "goodsID vip.life is sold twice"},
        {"shop.json", [](Json& t) { std::swap(t["membership"][0], t["membership"][1]); },
         "the first card is not the life card"},
        {"shop.json", [](Json& t) { t["item_pack"]["combo"][0]["rewards"][2]["count"] = 9; },
         "retainer 9 is not in wife.json"},
        {"shop.json",
         [](Json& t) {
             t["item_pack"]["single"][0]["rewards"][0] = {{"gtype", 11}, {"count", 4}};
         },
         "a retainer cannot be one of the rewards the card shows"},
        {"shop.json",
         [](Json& t) {
             t["item_pack"]["combo"][0]["rewards"] = Json::array({{{"gtype", 1}, {"count", 5}}});
         },
         "the card shows 2 rewards"},
        {"shop.json", [](Json& t) { t["item_pack"]["combo"][0]["rewards"][1]["gtype"] = 3; },
         "gtype 3 is no reward kind"},
        {"shop.json", [](Json& t) { t["item_pack"]["combo"][0]["rewards"][1].erase("gtype"); },
         "item_pack.combo[0].rewards[1]: member \"gtype\" is missing"},
        // poem.json: lines at ASCII commas
        {"poem.json", [](Json& t) { t["easy"][0] = "床前明月光，疑是地上霜"; }, "not CJK"},
        {"poem.json", [](Json& t) { t["normal"][0] = "春眠不觉晓,,处处闻啼鸟"; }, "line 2 has fewer than 2"},
        {"poem.json", [](Json& t) { t["hard"] = Json::array(); }, "[hard]: holds no poem"},
        // Channels.json
        {"Channels.json", [](Json& t) { t["channels"].push_back(t["channels"][0]); },
         "channel desktop comes twice"},
        {"Channels.json", [](Json& t) { t["channels"][0].erase("plugin"); }, "member \"plugin\" is missing"},
    };
    for (const Case& c : cases) {
        Json table = GoodTable(c.file);
        c.spoil(table);
        const std::string problems = CheckTable(c.file, table);
        EXPECT_NE(problems.find(c.expected), std::string::npos)
            << c.file << ", expecting \"" << c.expected << "\", gave:\n"
            << problems;
    }
}

} // namespace
} // namespace tools

namespace tools {
namespace {

TEST(CentredBoard, StartsWhereTheBoardWindowDrawsTheSpanInTheMiddle) {
    struct Case {
        int spanX, spanY;
        CellPos start;
    };
    const Case cases[] = {
        {7, 7, {0, 0}}, // fills the 7-cell band
        {6, 7, {0, 0}}, // the odd cell stays right
        {5, 7, {2, 0}}, // one cell in: column 2, as column 1 counts as the band's edge
        {4, 4, {2, 2}},
        {5, 8, {2, 0}}, // an 8-cell band: one and a half cells either side, the half to the right
        {4, 8, {3, 0}},
        {9, 4, {0, 2}}, // 9 columns fill the board; the rows count from 0 itself
        {8, 9, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredStart(c.spanX, c.spanY), c.start) << c.spanX << "x" << c.spanY;
}

TEST(CentredBoard, TheTableCheckFindsALevelAtTheLeftEdgeAndCentreMovesIt) {
    LevelRecord level = GoodLevel(); // 4 by 4 from column 0
    Report hugging;
    CheckLevelCentred("7", ToRecordText(level), hugging);
    EXPECT_NE(Joined(hugging).find("off the middle"), std::string::npos) << Joined(hugging);

    Centre(level);
    EXPECT_EQ(level.posx, (std::vector<int>{2, 3, 4, 5, 2, 2, 2}));
    EXPECT_EQ(level.posy, (std::vector<int>{5, 5, 5, 5, 4, 3, 2}));
    Report centred;
    CheckLevelCentred("7", ToRecordText(level), centred);
    CheckLevelRecord("7", ToRecordText(level), kIdioms, centred);
    EXPECT_TRUE(centred.Ok()) << Joined(centred);
}

TEST(CentredBoard, GeneratedLevelsAreCentredAndStillPass) {
    std::vector<std::string> idioms(kIdioms.begin(), kIdioms.end());
    const auto levels = GenerateLevels(idioms, {.levelCount = 6, .seed = 7});
    for (const LevelRecord& level : levels) {
        Report report;
        CheckLevelCentred(std::to_string(level.id), ToRecordText(level), report);
        CheckLevelRecord(std::to_string(level.id), ToRecordText(level), kIdioms, report);
        EXPECT_TRUE(report.Ok()) << Joined(report);
    }
}

} // namespace
} // namespace tools
