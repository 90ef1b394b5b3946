#pragma once
// The story chips: which chips the player owns and how many of each, which stories were claimed,
// the chip waiting to be revealed and the chip of the next challenge reward, and which chips are
// new since the collection was last closed. The server holds the real copy; ours lives in the
// preference store ("chip_info", "new_chip") and is replaced whenever the server sends one.
//
// A chip index is story id × 10 + k, k = 1..4 the character's place in the story's idiom.

#include "engine/Task.h"
#include "game/core/JsonRecord.h"

#include <map>
#include <set>
#include <vector>

namespace game {

// The saved form of the chip state under "chip_info".
struct SaveChipData {
    int nextChip = 0;
    int remainingChip = 0;
    std::vector<int> rewardIdiom;
    // Each chip index once per copy owned.
    std::vector<int> got;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("nextChip", s.nextChip);
        v("remainingChip", s.remainingChip);
        v("rewardIdiom", s.rewardIdiom);
        v("got", s.got);
    }
};

class ChipData {
public:
    static constexpr const char* ChipInfoKey = "chip_info";
    static constexpr const char* NewChipKey = "new_chip";
    // Stories are refreshed from the server from this level on.
    static constexpr int SyncFromLevel = 6;
    static constexpr int StoryRewardEnergy = 10;
    // More copies of one chip than anyone can win; a count above it from outside is cut to it, so
    // the saved list of copies stays small.
    static constexpr int MaxCopies = 999;

    // The chip state of this run (a runtime singleton). Making it also lets the import of an
    // earlier edition's save reach it.
    static ChipData& Instance();
    ChipData();

    std::map<int, int> HasGotChips;
    std::set<int> GotRewordIdioms;
    int CurrentChip = 0;
    int NextChip = 0;
    std::set<int> NewGetChipList;

    static bool IsChipIndex(int idx) { return idx > 10 && idx % 10 >= 1 && idx % 10 <= 4; }

    // The start-up load of the saved copy.
    void LoadFromLocal();
    // Replaces the state with the server's (from level 6, online); saves and raises
    // "CHIP_CNT_CHANGE". Failures are logged and change nothing.
    engine::Task<void> SyncChipInfo();
    // The chip state of the challenge start reply, unsaved; none changes nothing.
    void LoadFromChallengeData(const Json* data);
    // Moves the next chip into the current one; the chip to reveal (0 for none).
    int getRewardChipIdx();
    // Records the current chip as won and reports it; false when there is none.
    engine::Task<bool> receiveChipRwd();
    // Claims a finished story's 10 energy once; false when claimed already or not finished.
    engine::Task<bool> getIdiomReward(int storyId);

    bool HasIdiomFinished(int storyId) const;
    bool hasIdiomRewarded(int storyId) const { return GotRewordIdioms.count(storyId) != 0; }
    int getChipCnt(int storyId, int k) const { return getChipCntByIdx(storyId * 10 + k); }
    int getChipCntByIdx(int idx) const;
    bool isNewGotChip(int idx) const { return NewGetChipList.count(idx) != 0; }
    void addNewGotChip(int idx, bool notify);
    void CleanNewGotChip();
    void saveChipInfo();
    SaveChipData ToSaveChipData() const;
    // The analytics user properties "collect_idiom" and "collect_chip".
    void UpdateChipStats() const;

private:
    // Replaces the state from a reply's "data" object (or a challenge start's).
    void ReplaceFrom(const Json& data);
    void ImportWebChipInfo(const Json& chipInfo);
};

} // namespace game
