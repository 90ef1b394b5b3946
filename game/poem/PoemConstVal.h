#pragma once
// The poem game's constants: answer tiles per difficulty and the timer's colour thresholds.

#include <array>

namespace game {

enum class DifficultyPoem { Easy = 0, Normal = 1, Hard = 2 };

struct PoemConstVal {
    // Answer tiles of a level (right ones and distractors together).
    static constexpr std::array<int, 3> DICT_ANSWER_CNT{10, 12, 15};
    // Fractions of the time limit left below which the bar turns orange, then red with its alarm frame.
    static constexpr float ORANGE_TIME = 0.5f;
    static constexpr float RED_TIME = 0.25f;

    static constexpr int AnswerCount(DifficultyPoem d) { return DICT_ANSWER_CNT[static_cast<size_t>(d)]; }
    // Levels 1 to 9 are easy, 10 to 14 normal, later ones hard (by the level number, from 1).
    static constexpr DifficultyPoem GetDifficulty(int levelNumber) {
        if (levelNumber < 10) return DifficultyPoem::Easy;
        if (levelNumber < 15) return DifficultyPoem::Normal;
        return DifficultyPoem::Hard;
    }
};

} // namespace game
