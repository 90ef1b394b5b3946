#include "tools/common/Records.h"
#include "tools/datacheck/TableChecks.h"
#include "tools/levelgen/LevelGenerator.h"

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
    CheckContext context{report, kIdioms, {}};
    first->check(table.dump(), context);
    EXPECT_NE(Joined(report).find("2 is missing"), std::string::npos) << Joined(report);
}

} // namespace
} // namespace tools
