#include "game/poem/PoemAutoGenerator.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "game/data/player/PlayerData.h"
#include "game/poem/PoemText.h"

#include <algorithm>
#include <set>

namespace game {

namespace {

int Draw(int count) {
    return engine::Random::Get().Range(0, count);
}

} // namespace

PoemAutoGenerator& PoemAutoGenerator::Instance() {
    return engine::Runtime::Current().Singleton<PoemAutoGenerator>();
}

bool PoemAutoGenerator::CanAsk(const std::string& line) {
    return PoemText::Characters(line).size() >= 2;
}

bool PoemAutoGenerator::IsUsable(const std::string& poem) {
    const auto lines = PoemText::SplitLines(poem);
    if (lines.size() > kMaxLines) return false;
    bool askable = false;
    for (const auto& line : lines) {
        const size_t n = PoemText::Characters(line).size();
        if (n == 0 || n > kMaxLineLength) return false;
        askable = askable || n >= 2;
    }
    return askable;
}

void PoemAutoGenerator::SyncBank(const Json& data) {
    bank.clear();
    if (!data.is_object()) return;
    if (auto it = data.find("poems"); it != data.end() && it->is_array()) {
        for (const Json& entry : *it) {
            if (bank.size() == kMaxPoems) {
                engine::LogWarning("poem bank: more than " + std::to_string(kMaxPoems) + " poems, the rest left out");
                break;
            }
            if (entry.is_string() && IsUsable(entry.get<std::string>())) bank.push_back(entry.get<std::string>());
            else engine::LogWarning("poem bank: an entry no level can be built from, left out: " + entry.dump());
        }
    }
    if (auto it = data.find("cooldown"); it != data.end() && it->is_number_integer()) {
        const int64_t ms = it->get<int64_t>();
        if (ms >= 0 && ms <= kMaxCooldownMs) Cooldown = ms;
        else engine::LogWarning("poem bank: cooldown out of range, kept " + std::to_string(Cooldown));
    }
    if (auto it = data.find("gameLeft"); it != data.end() && it->is_number_integer()) {
        const int64_t left = it->get<int64_t>();
        if (left >= 0 && left <= 100000) GameLeft = static_cast<int>(left);
    }
    PlayerData::Instance().poemGameLeft = GameLeft;
}

PoemLevelConf PoemAutoGenerator::GenPoemLevelConfig(int level, DifficultyPoem difficulty) const {
    PoemLevelConf conf;
    if (level < 0 || static_cast<size_t>(level) >= bank.size()) return conf;
    conf.poem = PoemText::SplitLines(bank[static_cast<size_t>(level)]);
    conf.idxQuestion = RandomQuestion(conf.poem);
    conf.idxTipTile = RandomTipTileIndex(conf.poem, conf.idxQuestion);
    conf.listAnswers = RandomAnswers(difficulty, conf.poem, conf.idxQuestion, conf.idxTipTile);
    return conf;
}

int PoemAutoGenerator::RandomQuestion(const std::vector<std::string>& lines) const {
    std::vector<int> askable;
    for (size_t i = 0; i < lines.size(); ++i)
        if (CanAsk(lines[i])) askable.push_back(static_cast<int>(i));
    if (askable.empty()) return 0;
    return askable[static_cast<size_t>(Draw(static_cast<int>(askable.size())))];
}

std::vector<int> PoemAutoGenerator::RandomTipTileIndex(const std::vector<std::string>& lines, int question) const {
    const int n = static_cast<int>(PoemText::Characters(lines.at(static_cast<size_t>(question))).size());
    std::vector<int> candidates(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) candidates[static_cast<size_t>(i)] = i;
    // Three blanks at most, and always one: a line of two shows one character.
    const int given = std::min(std::max(n - 3, 1), std::max(n - 1, 0));
    std::vector<int> out;
    for (int i = 0; i < given; ++i) {
        const size_t at = static_cast<size_t>(Draw(static_cast<int>(candidates.size())));
        out.push_back(candidates[at]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
}

const std::vector<std::string>& PoemAutoGenerator::BankCharacters() const {
    if (charactersOf_ != bank) {
        charactersOf_ = bank;
        characters_.clear();
        std::set<std::string> seen;
        for (const auto& poem : bank)
            for (auto& c : PoemText::Characters(poem))
                if (c != "," && seen.insert(c).second) characters_.push_back(std::move(c));
    }
    return characters_;
}

std::vector<std::string> PoemAutoGenerator::RandomAnswers(DifficultyPoem difficulty, const std::vector<std::string>& lines,
                                                          int question, const std::vector<int>& given) const {
    const auto chars = PoemText::Characters(lines.at(static_cast<size_t>(question)));
    const int blanks = static_cast<int>(chars.size() - given.size());
    const int wanted = std::max(PoemConstVal::AnswerCount(difficulty) - blanks, 0);

    // Every character of the bank that is not in the question line, once each, in bank order so a
    // seeded draw repeats.
    const std::set<std::string> inQuestion(chars.begin(), chars.end());
    std::vector<std::string> pool;
    for (const auto& c : BankCharacters())
        if (!inQuestion.count(c)) pool.push_back(c);

    std::vector<std::string> tiles;
    for (int i = 0; i < wanted && !pool.empty(); ++i) {
        const size_t at = static_cast<size_t>(Draw(static_cast<int>(pool.size())));
        tiles.push_back(std::move(pool[at]));
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    for (size_t p = 0; p < chars.size(); ++p)
        if (std::find(given.begin(), given.end(), static_cast<int>(p)) == given.end()) tiles.push_back(chars[p]);

    std::vector<std::string> shuffled;
    while (!tiles.empty()) {
        const size_t at = static_cast<size_t>(Draw(static_cast<int>(tiles.size())));
        shuffled.push_back(std::move(tiles[at]));
        tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return shuffled;
}

} // namespace game
