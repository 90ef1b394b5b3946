#pragma once
// The run's poem bank as the server's start reply hands it out, with the level time limit and the
// plays left, and the making of a level from one poem: the question line, its given cells, and the
// shuffled tiles of the missing characters and the distractors.
//
// The bank is outside text. Only poems the generator can always build are kept (no empty line, at
// least one line of two or more characters, a bounded size), and distractors are drawn without
// repetition from the characters the bank really has: a bank that runs short gives fewer tiles,
// never an endless search.

#include "game/core/JsonRecord.h"
#include "game/poem/PoemConstVal.h"
#include "game/poem/PoemLevelConf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class PoemAutoGenerator {
public:
    static constexpr size_t kMaxPoems = 500;
    static constexpr size_t kMaxLines = 16;
    static constexpr size_t kMaxLineLength = 16;
    // An hour: longer than any level, and far from overflowing the timer's arithmetic.
    static constexpr int64_t kMaxCooldownMs = 3600 * 1000;

    static PoemAutoGenerator& Instance();

    std::vector<std::string> bank;
    int64_t Cooldown = 0; // ms, every level of the run
    int GameLeft = 0;

    // Replaces the bank from the start reply's "data"; keys that are absent or out of range keep
    // their field (the bank is emptied first, so no "poems" means an empty bank). Copies the plays
    // left into the player record.
    void SyncBank(const Json& data);

    // The level of bank entry `level`; an entry past the bank gives an empty configuration.
    PoemLevelConf GenPoemLevelConfig(int level, DifficultyPoem difficulty) const;

    // A line that can be the question: two or more characters.
    static bool CanAsk(const std::string& line);
    // A poem every level of which can be built.
    static bool IsUsable(const std::string& poem);

    int RandomQuestion(const std::vector<std::string>& lines) const;
    std::vector<int> RandomTipTileIndex(const std::vector<std::string>& lines, int question) const;
    // Every character of the bank, once each in bank order; kept until the bank changes, as a level
    // would otherwise walk the whole bank for its distractors.
    const std::vector<std::string>& BankCharacters() const;
    mutable std::vector<std::string> charactersOf_;
    mutable std::vector<std::string> characters_;
    std::vector<std::string> RandomAnswers(DifficultyPoem difficulty, const std::vector<std::string>& lines,
                                           int question, const std::vector<int>& given) const;
};

} // namespace game
