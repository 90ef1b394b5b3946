// The level generator over the packaged poem lists and a tiny bank: every level it makes can be
// solved, has the blanks and tiles its difficulty asks for, never repeats a distractor, and a bank
// short of characters gives fewer tiles instead of an endless search.

#include "game/poem/PoemAutoGenerator.h"
#include "game/poem/PoemText.h"

#include "engine/Random.h"
#include "game/data/player/PlayerData.h"
#include "tests/support/RuntimeFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using game::DifficultyPoem;
using game::PoemAutoGenerator;
using game::PoemText::Characters;

// 李白《静夜思》, 孟浩然《春晓》, 王之涣《登鹳雀楼》, 王维《相思》, 柳宗元《江雪》.
const std::vector<std::string> kTinyBank = {
    "床前明月光,疑是地上霜,举头望明月,低头思故乡", "春眠不觉晓,处处闻啼鸟,夜来风雨声,花落知多少",
    "白日依山尽,黄河入海流,欲穷千里目,更上一层楼", "红豆生南国,春来发几枝,愿君多采撷,此物最相思",
    "千山鸟飞绝,万径人踪灭,孤舟蓑笠翁,独钓寒江雪"};

std::vector<std::string> PackagedBank() {
    std::ifstream in(std::string(IC_PROJECT_ROOT) + "/Assets/Res/Configs/poem.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto j = nlohmann::json::parse(text.str());
    std::vector<std::string> bank;
    for (const char* key : {"easy", "normal", "hard"})
        for (const auto& poem : j.at(key)) bank.push_back(poem.get<std::string>());
    return bank;
}

class PoemGeneratorTest : public testsupport::RuntimeTest {
protected:
    PoemAutoGenerator& gen() { return PoemAutoGenerator::Instance(); }
    void Use(const std::vector<std::string>& bank) {
        game::Json poems = game::Json::array();
        for (const auto& p : bank) poems.push_back(p);
        gen().SyncBank(game::Json{{"poems", poems}, {"cooldown", 60000}, {"gameLeft", 3}});
        ASSERT_EQ(gen().bank.size(), bank.size());
    }
    // Every level of the bank at every difficulty, under many seeds, against what a level must be.
    void CheckEveryLevel(int seeds) {
        std::set<std::string> bankChars;
        for (const auto& poem : gen().bank)
            for (const auto& c : Characters(poem))
                if (c != ",") bankChars.insert(c);
        for (int seed = 0; seed < seeds; ++seed) {
            engine::Random::Get().SetSeed(static_cast<uint64_t>(seed));
            for (size_t level = 0; level < gen().bank.size(); ++level) {
                for (auto d : {DifficultyPoem::Easy, DifficultyPoem::Normal, DifficultyPoem::Hard}) {
                    SCOPED_TRACE(gen().bank[level] + " seed " + std::to_string(seed) + " difficulty " +
                                 std::to_string(static_cast<int>(d)));
                    const auto conf = gen().GenPoemLevelConfig(static_cast<int>(level), d);
                    ASSERT_EQ(conf.poem, game::PoemText::SplitLines(gen().bank[level]));
                    const auto line = Characters(conf.poem.at(static_cast<size_t>(conf.idxQuestion)));
                    const int n = static_cast<int>(line.size());
                    ASSERT_GE(n, 2);
                    // Three blanks for lines of four or more, two for three, one for two.
                    const int blanks = n - static_cast<int>(conf.idxTipTile.size());
                    EXPECT_EQ(blanks, std::min(3, n - 1));
                    EXPECT_EQ(std::set<int>(conf.idxTipTile.begin(), conf.idxTipTile.end()).size(), conf.idxTipTile.size());
                    for (int g : conf.idxTipTile) EXPECT_TRUE(g >= 0 && g < n);
                    // Solvable: the tiles hold every missing character, as often as it is missing.
                    std::multiset<std::string> tiles(conf.listAnswers.begin(), conf.listAnswers.end());
                    for (int p = 0; p < n; ++p) {
                        if (std::count(conf.idxTipTile.begin(), conf.idxTipTile.end(), p)) continue;
                        auto it = tiles.find(line[static_cast<size_t>(p)]);
                        ASSERT_NE(it, tiles.end()) << "missing " << line[static_cast<size_t>(p)];
                        tiles.erase(it);
                    }
                    // What is left are the distractors: none from the line, none twice, all from the bank.
                    const std::set<std::string> inLine(line.begin(), line.end());
                    std::set<std::string> distinct;
                    for (const auto& t : tiles) {
                        EXPECT_FALSE(inLine.count(t)) << t;
                        EXPECT_TRUE(bankChars.count(t)) << t;
                        EXPECT_NE(t, ",");
                        EXPECT_TRUE(distinct.insert(t).second) << "twice: " << t;
                    }
                    size_t available = 0;
                    for (const auto& c : bankChars) available += !inLine.count(c);
                    const size_t wanted = static_cast<size_t>(game::PoemConstVal::AnswerCount(d) - blanks);
                    EXPECT_EQ(tiles.size(), std::min(wanted, available));
                }
            }
        }
    }
};

TEST_F(PoemGeneratorTest, EveryLevelOfThePackagedListsIsSolvableAtEveryDifficulty) {
    Use(PackagedBank());
    CheckEveryLevel(20);
}

TEST_F(PoemGeneratorTest, EveryLevelOfATinyBankIsSolvableWithItsFullTileCount) {
    Use(kTinyBank);
    CheckEveryLevel(60);
    // Enough characters here for every difficulty's full count: 10, 12 and 15 tiles.
    for (auto [d, count] : {std::pair{DifficultyPoem::Easy, 10u}, {DifficultyPoem::Normal, 12u}, {DifficultyPoem::Hard, 15u}})
        EXPECT_EQ(gen().GenPoemLevelConfig(0, d).listAnswers.size(), count);
}

TEST_F(PoemGeneratorTest, ABankShortOfCharactersGivesFewerTilesAndEnds) {
    // Two short lines sharing a character: the hard level wants 14 distractors, there is 1.
    Use({"明月,月光"});
    CheckEveryLevel(30);
    engine::Random::Get().SetSeed(3);
    const auto conf = gen().GenPoemLevelConfig(0, DifficultyPoem::Hard);
    EXPECT_EQ(conf.listAnswers.size(), 2u); // the one blank and the one character not in its line
    // A bank of one repeated line has no distractor at all: only the missing character.
    Use({"春春,春春"});
    EXPECT_EQ(gen().GenPoemLevelConfig(0, DifficultyPoem::Hard).listAnswers, std::vector<std::string>{"春"});
}

TEST_F(PoemGeneratorTest, TheBankKeepsOnlyPoemsEveryLevelCanBeBuiltFrom) {
    game::PlayerData::Instance().poemGameLeft = 9;
    gen().Cooldown = 45000;
    gen().SyncBank(game::Json::parse(R"({"poems": [
        "床前明月光,疑是地上霜", "", "春眠,,不觉晓", "月,光", "白日依山尽", 7, ["a"],
        "一二三四五六七八九十一二三四五六七", "红豆,生"], "gameLeft": 2})"));
    // Kept: ordinary lines, one line, and a poem whose one-character line is never asked.
    EXPECT_EQ(gen().bank, (std::vector<std::string>{"床前明月光,疑是地上霜", "白日依山尽", "红豆,生"}));
    EXPECT_EQ(gen().Cooldown, 45000); // absent: the last run's limit stays
    EXPECT_EQ(gen().GameLeft, 2);
    EXPECT_EQ(game::PlayerData::Instance().poemGameLeft, 2);
    // Only the two-character line can be asked in "红豆,生".
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::Get().SetSeed(static_cast<uint64_t>(seed));
        EXPECT_EQ(gen().GenPoemLevelConfig(2, DifficultyPoem::Easy).idxQuestion, 0);
    }
}

TEST_F(PoemGeneratorTest, OutOfRangeNumbersAndAMissingBankAreRefused) {
    gen().Cooldown = 30000;
    gen().GameLeft = 4;
    gen().SyncBank(game::Json::parse(R"({"cooldown": -5, "gameLeft": "3"})"));
    EXPECT_TRUE(gen().bank.empty());
    EXPECT_EQ(gen().Cooldown, 30000);
    EXPECT_EQ(gen().GameLeft, 4);
    gen().SyncBank(game::Json::parse(R"({"cooldown": 99999999999})"));
    EXPECT_EQ(gen().Cooldown, 30000);
    // A level past the bank is empty rather than a crash.
    EXPECT_TRUE(gen().GenPoemLevelConfig(0, DifficultyPoem::Easy).poem.empty());
}

TEST(PoemDifficulty, ByLevelNumber) {
    const std::pair<int, DifficultyPoem> cases[] = {{1, DifficultyPoem::Easy},    {9, DifficultyPoem::Easy},
                                                    {10, DifficultyPoem::Normal}, {14, DifficultyPoem::Normal},
                                                    {15, DifficultyPoem::Hard},   {40, DifficultyPoem::Hard}};
    for (auto [n, d] : cases) EXPECT_EQ(game::PoemConstVal::GetDifficulty(n), d) << n;
}

} // namespace
