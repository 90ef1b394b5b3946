#include "tools/common/PoemBank.h"
#include "tools/common/DataError.h"
#include "tools/datacheck/PoemChecks.h"
#include "tools/datacheck/TableChecks.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace tools {
namespace {

const char* const kJingYeSi = "静夜思\t李白\t唐\t1\t床前明月光,疑是地上霜,举头望明月,低头思故乡";
const char* const kChunXiao = "春晓\t孟浩然\t唐\t1\t春眠不觉晓,处处闻啼鸟,夜来风雨声,花落知多少";
const char* const kFengQiao =
    "枫桥夜泊\t张继\t唐\t2\t月落乌啼霜满天,江枫渔火对愁眠,姑苏城外寒山寺,夜半钟声到客船";
const char* const kChunWang = "春望\t杜甫\t唐\t2\t国破山河在,城春草木深,感时花溅泪,恨别鸟惊心,"
                              "烽火连三月,家书抵万金,白头搔更短,浑欲不胜簪";

std::string Lines(std::initializer_list<std::string> rows) {
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

PoemRecord Shaped(size_t lines, size_t chars, int tier) {
    PoemRecord poem;
    poem.tier = tier;
    std::string line;
    for (size_t i = 0; i < chars; ++i)
        line += "字";
    poem.lines.assign(lines, line);
    return poem;
}

TEST(PoemBank, ReadsRecordsAndSkipsCommentsAndBlankLines) {
    const PoemBank bank =
        PoemBank::Parse("# 唐诗\n\n" + std::string(kJingYeSi) + "\r\n" + kFengQiao + "\n", "1-tang.tsv");
    ASSERT_EQ(bank.Poems().size(), 2u);
    const PoemRecord& first = bank.Poems()[0];
    EXPECT_EQ(first.title, "静夜思");
    EXPECT_EQ(first.author, "李白");
    EXPECT_EQ(first.dynasty, "唐");
    EXPECT_EQ(first.tier, 1);
    EXPECT_EQ(first.lines,
              (std::vector<std::string>{"床前明月光", "疑是地上霜", "举头望明月", "低头思故乡"}));
    EXPECT_EQ(first.origin, "1-tang.tsv:3");
    EXPECT_EQ(EntryText(first), "床前明月光,疑是地上霜,举头望明月,低头思故乡");
    EXPECT_EQ(bank.Poems()[1].tier, 2);
    EXPECT_EQ(bank.Poems()[1].origin, "1-tang.tsv:4");
}

TEST(PoemBank, RefusesAMalformedLineNamingIt) {
    const std::pair<std::string, const char*> cases[] = {
        {"静夜思\t李白\t唐\t床前明月光,疑是地上霜", "x.tsv:1: expected 5 TAB-separated fields"},
        {std::string(kJingYeSi) + "\t多余", "found 6"},
        {"静夜思\t李白\t唐\t3\t床前明月光,疑是地上霜", "x.tsv:1: tier \"3\" is not 1 or 2"},
        {"静夜思\t李白\t唐\t\t床前明月光,疑是地上霜", "tier \"\" is not 1 or 2"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            PoemBank::Parse(text, "x.tsv");
            ADD_FAILURE() << "accepted " << text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(PoemBank, GradesByFormAndTier) {
    struct Case {
        size_t lines, chars;
        int tier;
        PoemDifficulty expected;
    };
    const Case cases[] = {
        {4, 5, 1, PoemDifficulty::Easy},   {4, 5, 2, PoemDifficulty::Easy},   {4, 7, 1, PoemDifficulty::Easy},
        {4, 7, 2, PoemDifficulty::Normal}, {8, 5, 1, PoemDifficulty::Normal}, {8, 5, 2, PoemDifficulty::Hard},
        {8, 7, 1, PoemDifficulty::Normal}, {8, 7, 2, PoemDifficulty::Hard},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DifficultyOf(Shaped(c.lines, c.chars, c.tier)), c.expected)
            << c.lines << " lines of " << c.chars << ", tier " << c.tier;
}

TEST(PoemBank, CountsOfTheGenerator) {
    const std::map<size_t, int> blanks{{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {7, 3}};
    for (const auto& [chars, expected] : blanks)
        EXPECT_EQ(BlankCount(chars), expected) << chars << " characters";
    EXPECT_EQ(TileCount(PoemDifficulty::Easy), 10);
    EXPECT_EQ(TileCount(PoemDifficulty::Normal), 12);
    EXPECT_EQ(TileCount(PoemDifficulty::Hard), 15);
    const std::map<int, PoemDifficulty> levels{{1, PoemDifficulty::Easy},    {9, PoemDifficulty::Easy},
                                               {10, PoemDifficulty::Normal}, {14, PoemDifficulty::Normal},
                                               {15, PoemDifficulty::Hard},   {40, PoemDifficulty::Hard}};
    for (const auto& [level, expected] : levels)
        EXPECT_EQ(LevelDifficulty(level), expected) << "level " << level;
}

// Ten easy, five normal and two hard poems, told apart by their tags.
PoemBank GradedBank() {
    std::string text;
    auto add = [&](int count, const char* tag, size_t lines, size_t chars, int tier) {
        for (int i = 0; i < count; ++i) {
            std::string poem;
            for (size_t l = 0; l < lines; ++l) {
                std::string line = tag + std::to_string(i); // two characters while i < 10
                for (size_t c = 2; c < chars; ++c)
                    line += "字";
                poem += (l ? "," : "") + line;
            }
            text += std::string(tag) + std::to_string(i) + "\t作者\t唐\t" + std::to_string(tier) + "\t" +
                    poem + "\n";
        }
    };
    add(10, "e", 4, 5, 1);
    add(5, "n", 4, 7, 2);
    add(2, "h", 8, 7, 2);
    return PoemBank::Parse(text, "graded.tsv");
}

char TagOf(const std::string& entry) {
    return entry.front();
}

TEST(PoemBank, RunBankDealsEachLevelItsDifficultyWithoutRepeats) {
    const PoemBank bank = GradedBank();
    const std::vector<std::string> run = bank.RunBank(16, 7);
    ASSERT_EQ(run.size(), 16u);
    std::set<std::string> seen;
    for (size_t i = 0; i < run.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const char expected = "enh"[static_cast<size_t>(LevelDifficulty(level))];
        EXPECT_EQ(TagOf(run[i]), expected) << "level " << level;
        EXPECT_TRUE(seen.insert(run[i]).second) << "level " << level << " repeats " << run[i];
    }
    EXPECT_EQ(bank.RunBank(16, 7), run) << "a seed deals the same run";

    std::set<std::vector<std::string>> orders;
    for (uint32_t seed = 0; seed < 8; ++seed)
        orders.insert(bank.RunBank(9, seed));
    EXPECT_GT(orders.size(), 1u) << "seeds deal different orders";
}

TEST(PoemBank, RunBankEndsWhereADifficultyRunsOut) {
    const PoemBank bank = GradedBank();
    EXPECT_EQ(bank.RunBank(30, 1).size(), 16u) << "levels 15 and 16 take the two hard poems, 17 finds none";
    EXPECT_TRUE(PoemBank().RunBank(5, 1).empty());
    EXPECT_TRUE(bank.RunBank(0, 1).empty());
}

std::string Joined(const Report& report) {
    std::string all;
    for (const std::string& p : report.Problems())
        all += p + "\n";
    return all;
}

std::string CheckBank(const std::string& text) {
    Report report;
    try {
        CheckPoemBank(PoemBank::Parse(text, "t.tsv"), report);
    } catch (const DataError& e) {
        report.Fail("poems", e.what());
    }
    return Joined(report);
}

TEST(PoemBankCheck, AcceptsTheGoodBank) {
    EXPECT_EQ(CheckBank(Lines({kJingYeSi, kChunXiao, kFengQiao, kChunWang})), "");
}

TEST(PoemBankCheck, FindsTheFaultOfEachBadPoem) {
    const std::string jing = kJingYeSi;
    auto replaced = [](std::string row, const std::string& from, const std::string& to) {
        row.replace(row.find(from), from.size(), to);
        return row;
    };
    const std::pair<std::string, const char*> cases[] = {
        {replaced(jing, "疑是地上霜", "疑是地霜"), "[t.tsv:1 静夜思]: line 2 has 4 characters, line 1 5"},
        {replaced(jing, ",低头思故乡", ""), "3 lines; a quatrain has 4"},
        {replaced(jing, "床前明月光,", "床前明月光，"), "holds \"，\", not a CJK character"},
        {replaced(jing, "举头望明月", "举头望明A"), "line 3 holds \"A\""},
        {replaced(jing, "疑是地上霜", ""), "line 2 is empty"},
        {replaced(jing, "床前明月光,疑是地上霜", "床前明月光明,疑是地上霜霜"),
         "line 1 has 6 characters, not 5 or 7"},
        {replaced(jing, "静夜思\t", "\t"), "the title is empty"},
        {replaced(jing, "李白", ""), "the author is empty"},
        {replaced(jing, "\t唐\t", "\t明\t"), "dynasty \"明\" is not 唐 or 宋"},
        // Every other character of the poem is in the question line: no distractor of its own.
        {"重字\t某\t唐\t1\t明月明月明,月明月明月,明明月月明,月月明明月",
         "asking line 1 leaves 0 other characters for the 7 distractors of an easy level"},
    };
    for (const auto& [row, expected] : cases) {
        const std::string problems = CheckBank(Lines({row, kChunXiao}));
        EXPECT_NE(problems.find(expected), std::string::npos) << "expecting \"" << expected << "\", gave:\n"
                                                              << problems;
    }
}

TEST(PoemBankCheck, FindsAPoemTwice) {
    const std::string twice = CheckBank(Lines({kJingYeSi, kChunXiao, kJingYeSi}));
    EXPECT_NE(twice.find("[t.tsv:3 静夜思]: 静夜思 by 李白 is already at t.tsv:1"), std::string::npos) << twice;
    const std::string retitled =
        CheckBank(Lines({kJingYeSi, "夜思\t李白\t唐\t1\t床前明月光,疑是地上霜,举头望明月,低头思故乡"}));
    EXPECT_NE(retitled.find("the first line 床前明月光 is already at t.tsv:1"), std::string::npos)
        << retitled;
    EXPECT_EQ(
        CheckBank(Lines({kJingYeSi, "静夜思\t他人\t唐\t1\t春眠不觉晓,处处闻啼鸟,夜来风雨声,花落知多少"})), "")
        << "a title of another author is another poem";
}

TEST(PoemBankCheck, PoemTableMustBeMadeFromTheBank) {
    const PoemBank bank = PoemBank::Parse(Lines({kJingYeSi, kChunXiao, kFengQiao, kChunWang}), "t.tsv");
    nlohmann::ordered_json table{{"easy", bank.Entries(PoemDifficulty::Easy)},
                                 {"normal", bank.Entries(PoemDifficulty::Normal)},
                                 {"hard", bank.Entries(PoemDifficulty::Hard)}};
    auto check = [&](const nlohmann::ordered_json& t) {
        Report report;
        CheckContext context(report);
        context.poemBank = &bank;
        for (const TableCheck& c : TableChecks())
            if (c.file == "poem.json") c.check(t.dump(), context);
        return Joined(report);
    };
    EXPECT_EQ(check(table), "");
    EXPECT_EQ(table["easy"].size(), 2u);
    EXPECT_EQ(table["normal"].size(), 1u);
    EXPECT_EQ(table["hard"].size(), 1u);
    std::swap(table["easy"][0], table["easy"][1]);
    EXPECT_NE(check(table).find("poem.json [easy]: differs from the poem bank"), std::string::npos);
}

} // namespace
} // namespace tools
