#include "tools/datacheck/TableChecks.h"

#include "tools/common/BoardRules.h"
#include "tools/common/DataError.h"
#include "tools/common/LazyTable.h"
#include "tools/common/LevelCheck.h"
#include "tools/common/PoemBank.h"
#include "tools/common/Records.h"
#include "tools/common/TextRules.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <tuple>
#include <utility>

namespace tools {
namespace {

constexpr std::string_view kWordInfo = "wordInfo.json";
constexpr std::string_view kFirst = "first.json";
constexpr std::string_view kUpgrade = "upgrade.json";
constexpr std::string_view kStage = "stage.json";
constexpr std::string_view kWife = "wife.json";
constexpr std::string_view kHandBook = "handBookInfo.json";
constexpr std::string_view kJudge = "judge.json";
constexpr std::string_view kStory = "story.json";
constexpr std::string_view kShop = "shop.json";
constexpr std::string_view kPoem = "poem.json";
constexpr std::string_view kChannels = "Channels.json";

// The fallback of the marriage draw when it falls beyond the weights of the retainers open to the player.
constexpr int kFallbackRetainer = 4;
// The judge mode's offline draw looks up ids 0 to 699 only; a run asks 21 questions.
constexpr int kJudgeIdLimit = 699;
constexpr size_t kJudgeRun = 21;
// The home bubble wraps at 9 characters a line; longer lines crowd the retainer.
constexpr size_t kTalkLimit = 30;
// Our stories: long enough to tell the tale, short enough for the story window.
constexpr size_t kStoryMin = 150;
constexpr size_t kStoryMax = 400;

// A key of an int-keyed table: a decimal number as the game writes it (no sign, no leading zero).
std::optional<int> KeyNumber(std::string_view key) {
    int n = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), n);
    if (error != std::errc() || end != key.data() + key.size() || n < 0 || (key.size() > 1 && key[0] == '0'))
        return std::nullopt;
    return n;
}

size_t CharCount(std::string_view text) {
    const auto chars = SplitUtf8(text);
    return chars ? chars->size() : 0;
}

// The records of a table held as a map, each parsed by parse; those that do not parse are reported.
template <class T, class Parse>
std::vector<std::pair<std::string, T>> ReadRecords(std::string_view table, std::string_view text, Parse parse,
                                                   Report& report) {
    std::vector<std::pair<std::string, T>> out;
    for (const LazyEntry& entry : ParseRecordTable(text)) {
        try {
            out.emplace_back(entry.key, parse(entry.text));
        } catch (const DataError& e) {
            report.Fail(table, entry.key, e.what());
        }
    }
    return out;
}

// Tables keyed by the record's id.
bool KeyIsId(std::string_view table, std::string_view key, int id, Report& report) {
    if (const auto number = KeyNumber(key); !number) {
        report.Fail(table, key, "the key is not a decimal number");
        return false;
    } else if (*number != id) {
        report.Fail(table, key, "id " + std::to_string(id) + " differs from its key");
        return false;
    }
    return true;
}

std::optional<int> LevelNumber(std::string_view key) {
    int n = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), n);
    if (error != std::errc() || end != key.data() + key.size() || key.starts_with('0') || n < 1)
        return std::nullopt;
    return n;
}

void CheckWordInfoTable(std::string_view text, CheckContext& context) {
    const std::vector<LazyEntry> entries = ParseLazyTable(text);
    for (const LazyEntry& entry : entries) {
        CheckWordInfoRecord(entry.key, entry.text, context.report);
        context.idioms.insert(entry.key);
    }
    context.summary.push_back(std::string(kWordInfo) + " " + std::to_string(entries.size()) + " idioms");
}

void CheckFirstTable(std::string_view text, CheckContext& context) {
    const std::vector<LazyEntry> entries = ParseLazyTable(text);
    std::set<int> numbers;
    for (const LazyEntry& entry : entries) {
        const auto number = LevelNumber(entry.key);
        if (!number) {
            context.report.Fail(kFirst, entry.key, "the key is not a level number");
            continue;
        }
        numbers.insert(*number);
        CheckLevelRecord(entry.key, entry.text, context.idioms, context.report);
        CheckLevelCentred(entry.key, entry.text, context.report);
    }
    // The game looks levels up by number and stops at the first missing one.
    context.levels = static_cast<int>(numbers.size());
    for (int n = 1; n <= static_cast<int>(numbers.size()); ++n) {
        if (!numbers.contains(n)) {
            context.report.Fail(kFirst, "levels are not numbered 1 to " + std::to_string(numbers.size()) +
                                            " without a gap: " + std::to_string(n) + " is missing");
            context.levels = n - 1;
            break;
        }
    }
    if (entries.empty()) context.report.Fail(kFirst, "the table holds no level");
    context.summary.push_back(std::string(kFirst) + " " + std::to_string(entries.size()) + " levels");
}

void CheckUpgradeTable(std::string_view text, CheckContext& context) {
    Report& report = context.report;
    std::map<int, UpgradeRow> rows; // by level
    for (auto& [key, row] : ReadRecords<UpgradeRow>(kUpgrade, text, ParseUpgradeRow, report)) {
        const auto level = LevelNumber(key);
        if (!level) {
            report.Fail(kUpgrade, key, "the key is not a level number");
            continue;
        }
        if (row.levelup != *level)
            report.Fail(kUpgrade, key, "levelup " + std::to_string(row.levelup) + " differs from its key");
        rows.emplace(*level, row);
    }
    if (rows.empty()) {
        report.Fail(kUpgrade, "the table holds no row");
        return;
    }
    // A player starts at level 1 with rank 1 and house 1, and the ladders count their key levels from there.
    if (const auto& [level, row] = *rows.begin(); level != 1 || row.hero != 1 || row.house != 1)
        report.Fail(kUpgrade, std::to_string(level), "the first row must be level 1 with hero 1 and house 1");

    struct Cap {
        const char* name;
        int UpgradeRow::*field;
        bool oneStep; // the title ladders name one key level a title
    };
    static constexpr Cap kCaps[] = {
        {"hero", &UpgradeRow::hero, true},
        {"house", &UpgradeRow::house, true},
        {"Wife_number", &UpgradeRow::Wife_number, false},
    };
    const UpgradeRow* previous = nullptr;
    int place = 0;
    for (const auto& [level, row] : rows) {
        const std::string key = std::to_string(level);
        ++place;
        if (row.id != place)
            report.Fail(kUpgrade, key,
                        "id " + std::to_string(row.id) + " is not the row's place " + std::to_string(place) +
                            " in level order");
        // After the last level the player stands on the one past it, so that is the last reachable.
        if (level > context.levels + 1)
            report.Fail(kUpgrade, key,
                        "level " + key + " is never reached: first.json has " +
                            std::to_string(context.levels) + " levels");
        if (row.Wife_number < 0) report.Fail(kUpgrade, key, "Wife_number is negative");
        if (previous == nullptr) {
            previous = &row;
            continue;
        }
        bool raises = false;
        for (const Cap& cap : kCaps) {
            const int before = previous->*cap.field;
            const int now = row.*cap.field;
            if (now < before)
                report.Fail(kUpgrade, key,
                            std::string(cap.name) + " falls from " + std::to_string(before) + " to " +
                                std::to_string(now));
            else if (cap.oneStep && now > before + 1)
                report.Fail(kUpgrade, key,
                            std::string(cap.name) + " rises by " + std::to_string(now - before) +
                                " at once; the ladder screen names one key level a title");
            raises = raises || now > before;
        }
        if (!raises) report.Fail(kUpgrade, key, "the row raises no cap");
        previous = &row;
    }
    // The rank-up guide opens at level 2 on rank 1 and has the player raise the rank.
    const auto pastTwo = rows.upper_bound(2);
    if (pastTwo == rows.begin() || std::prev(pastTwo)->second.hero < 2)
        report.Fail(kUpgrade, "the rank-up guide at level 2 needs hero 2 by then");

    const UpgradeRow& top = rows.rbegin()->second;
    const auto firstDraw =
        std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.second.Wife_number > 0; });
    context.ladder = {top.hero, top.house, top.Wife_number, firstDraw == rows.end() ? 0 : firstDraw->first};
    context.summary.push_back(std::string(kUpgrade) + " " + std::to_string(rows.size()) + " rows (" +
                              std::to_string(top.hero) + " ranks, " + std::to_string(top.house) +
                              " houses, " + std::to_string(top.Wife_number) + " draws)");
}

void CheckStageTable(std::string_view text, CheckContext& context) {
    Report& report = context.report;
    std::map<std::string, NameList> lists;
    for (auto& [key, list] : ReadRecords<NameList>(kStage, text, ParseNameList, report)) {
        if (key != "role" && key != "house") {
            report.Fail(kStage, key, "unknown entry: the game reads \"role\" and \"house\"");
            continue;
        }
        std::set<std::string_view> seen;
        for (size_t i = 0; i < list.name.size(); ++i) {
            if (list.name[i].empty())
                report.Fail(kStage, key, "name " + std::to_string(i + 1) + " is empty");
            else if (!seen.insert(list.name[i]).second)
                report.Fail(kStage, key, "the name " + list.name[i] + " comes twice");
        }
        lists.emplace(key, std::move(list));
    }
    struct Ladder {
        const char* entry;
        const char* cap;
        int top;
    };
    for (const Ladder& ladder :
         {Ladder{"role", "hero", context.ladder.hero}, Ladder{"house", "house", context.ladder.house}}) {
        const auto it = lists.find(ladder.entry);
        if (it == lists.end())
            report.Fail(kStage, std::string("the entry \"") + ladder.entry + "\" is missing");
        else if (it->second.name.size() != static_cast<size_t>(ladder.top))
            report.Fail(kStage, ladder.entry,
                        std::to_string(it->second.name.size()) + " names, but upgrade.json raises " +
                            ladder.cap + " to " + std::to_string(ladder.top) + ": one name a level");
    }
}

void CheckWifeTable(std::string_view text, CheckContext& context) {
    Report& report = context.report;
    const auto records = ReadRecords<RetainerInfo>(kWife, text, ParseRetainerInfo, report);
    std::set<std::string_view> names;
    int total = 0;
    int drawn = 0;
    for (const auto& [key, r] : records) {
        if (!KeyIsId(kWife, key, r.id, report)) continue;
        // A draw code above 0 is a retainer id; 0 and below are energy and hints.
        if (r.id < 1) {
            report.Fail(kWife, key, "id " + key + " is no draw code: retainer ids start at 1");
            continue;
        }
        if (r.name.empty())
            report.Fail(kWife, key, "name is empty");
        else if (!names.insert(r.name).second)
            report.Fail(kWife, key, "the name " + r.name + " is taken by another retainer");
        if (r.openlevel < 1 || r.openlevel > context.levels + 1)
            report.Fail(kWife, key,
                        "openlevel " + std::to_string(r.openlevel) + " is no level a player reaches");
        if (r.pro < 0) report.Fail(kWife, key, "pro is negative");
        if (r.group < 1) report.Fail(kWife, key, "group is below 1");
        if (r.sex != 1 && r.sex != 2) report.Fail(kWife, key, "sex is neither 1 nor 2");
        for (const auto& [field, value] :
             {std::pair{"text1", &r.text1}, std::pair{"desc", &r.desc}, std::pair{"talk", &r.talk}}) {
            if (value->empty()) report.Fail(kWife, key, std::string(field) + " is empty");
        }
        if (CharCount(r.talk) > kTalkLimit)
            report.Fail(kWife, key,
                        "talk has " + std::to_string(CharCount(r.talk)) + " characters, more than " +
                            std::to_string(kTalkLimit));
        context.retainerWeights[r.id] = r.pro;
        total += std::max(r.pro, 0);
        drawn += r.pro > 0 ? 1 : 0;
    }
    const auto fallback = std::find_if(records.begin(), records.end(),
                                       [](const auto& r) { return r.second.id == kFallbackRetainer; });
    if (fallback == records.end())
        report.Fail(kWife, "retainer 4 is missing: a draw beyond the weights of the open retainers gives it");
    else if (context.ladder.firstDrawLevel > 0 && fallback->second.openlevel > context.ladder.firstDrawLevel)
        report.Fail(kWife, fallback->first,
                    "openlevel " + std::to_string(fallback->second.openlevel) +
                        " is above the first draw at level " + std::to_string(context.ladder.firstDrawLevel) +
                        ", where the draw already falls back to this retainer");
    if (total == 0) report.Fail(kWife, "no retainer has a draw weight");
    // The judge mode puts two different retainers on screen.
    if (records.size() < 2) report.Fail(kWife, "the judge mode needs two retainers");
    context.summary.push_back(std::string(kWife) + " " + std::to_string(records.size()) + " retainers (" +
                              std::to_string(drawn) + " drawn)");
}

void CheckHandBookTable(std::string_view text, CheckContext& context) {
    Report& report = context.report;
    std::map<int, std::string> pageOf; // retainer to page key
    bool lockedSeen = false;
    const auto pages = ReadRecords<HandBookPage>(kHandBook, text, ParseHandBookPage, report);
    for (const auto& [key, page] : pages) {
        KeyIsId(kHandBook, key, page.id, report);
        if (page.Name.empty()) report.Fail(kHandBook, key, "Name is empty");
        if (page.Wifeid.empty()) report.Fail(kHandBook, key, "the page lists no retainer");
        if (page.OpenLevel < 0) report.Fail(kHandBook, key, "OpenLevel is negative");
        // The gallery puts one locked heading before the first page with OpenLevel above 0.
        if (page.OpenLevel > 0)
            lockedSeen = true;
        else if (lockedSeen)
            report.Fail(kHandBook, key,
                        "an open page after a locked one would be listed under the locked heading");
        for (const int id : page.Wifeid) {
            const std::string who = "retainer " + std::to_string(id);
            const auto weight = context.retainerWeights.find(id);
            if (weight == context.retainerWeights.end()) {
                report.Fail(kHandBook, key, who + " is not in wife.json");
                continue;
            }
            if (const auto [it, added] = pageOf.emplace(id, key); !added)
                report.Fail(kHandBook, key, who + " is already on page " + it->second);
            if (weight->second == 0 && page.OpenLevel == 0)
                report.Fail(kHandBook, key, who + " is never drawn, so it belongs on a locked page");
        }
    }
    for (const auto& [id, weight] : context.retainerWeights) {
        if (!pageOf.contains(id)) report.Fail(kHandBook, "retainer " + std::to_string(id) + " is on no page");
    }
    context.summary.push_back(std::string(kHandBook) + " " + std::to_string(pages.size()) + " pages");
}

void CheckJudgeTable(std::string_view text, CheckContext& context) {
    Report& report = context.report;
    std::set<std::pair<std::string, int>> asked;
    size_t usable = 0;
    for (const auto& [key, q] : ReadRecords<JudgeQuestion>(kJudge, text, ParseJudgeQuestion, report)) {
        if (!KeyIsId(kJudge, key, q.id, report)) continue;
        if (q.id > kJudgeIdLimit)
            report.Fail(kJudge, key, "id " + key + " is beyond 699, the last id the offline draw looks up");
        if (q.rank < 1) report.Fail(kJudge, key, "rank is below 1");
        if (q.score < 0) report.Fail(kJudge, key, "score is negative");
        if (const auto problem = IdiomProblem(q.idiom)) {
            report.Fail(kJudge, key, "the idiom " + q.idiom + " " + *problem);
            continue;
        }
        if (!context.idioms.contains(q.idiom))
            report.Fail(kJudge, key, "the idiom " + q.idiom + " is not in wordInfo.json");
        if (q.idx < 1 || q.idx > 4) {
            report.Fail(kJudge, key,
                        "idx " + std::to_string(q.idx) + " is no position in a four-character idiom");
            continue;
        }
        if (!IsIdiomCharacter(q.typo)) {
            report.Fail(kJudge, key, "typo \"" + q.typo + "\" is not one CJK character");
            continue;
        }
        std::vector<std::string> chars = *SplitUtf8(q.idiom);
        // A right answer is any character other than the typo, so the two must differ.
        if (chars[q.idx - 1] == q.typo) {
            report.Fail(kJudge, key,
                        "typo " + q.typo + " is the right character at idx " + std::to_string(q.idx));
            continue;
        }
        chars[q.idx - 1] = q.typo;
        std::string misspelt;
        for (const std::string& c : chars)
            misspelt += c;
        if (context.idioms.contains(misspelt))
            report.Fail(kJudge, key,
                        "with the typo it reads " + misspelt + ", itself an idiom of wordInfo.json");
        if (!asked.emplace(q.idiom, q.idx).second)
            report.Fail(kJudge, key,
                        "position " + std::to_string(q.idx) + " of " + q.idiom + " is asked twice");
        ++usable;
    }
    if (usable < kJudgeRun)
        report.Fail(kJudge, std::to_string(usable) + " questions, fewer than the 21 of a run");
    context.summary.push_back(std::string(kJudge) + " " + std::to_string(usable) + " questions");
}

void CheckStoryTable(std::string_view text, CheckContext& context) {
    Report& report = context.report;
    const std::vector<std::string> records = ParseRecordList(text);
    std::set<int> ids;
    std::set<std::string> idioms;
    for (size_t i = 0; i < records.size(); ++i) {
        StoryRecord story;
        try {
            story = ParseStoryRecord(records[i]);
        } catch (const DataError& e) {
            report.Fail(kStory, "entry " + std::to_string(i), e.what());
            continue;
        }
        const std::string key = std::to_string(story.id);
        // Chip k of a story has the code id * 10 + k; a chip finds the first story with its id.
        if (story.id < 1)
            report.Fail(kStory, key, "id is below 1, so its chips would have no code of their own");
        if (!ids.insert(story.id).second) report.Fail(kStory, key, "id " + key + " comes twice");
        if (story.name.empty()) report.Fail(kStory, key, "name is empty");
        if (story.word.size() != 4) {
            report.Fail(kStory, key,
                        "word has " + std::to_string(story.word.size()) +
                            " entries, not the 4 chips of an idiom");
        } else if (std::all_of(story.word.begin(), story.word.end(),
                               [](const std::string& c) { return IsIdiomCharacter(c); })) {
            std::string idiom;
            for (const std::string& c : story.word)
                idiom += c;
            if (!context.idioms.contains(idiom))
                report.Fail(kStory, key, "the idiom " + idiom + " is not in wordInfo.json");
            else if (!idioms.insert(idiom).second)
                report.Fail(kStory, key, "the idiom " + idiom + " has another story");
        } else {
            report.Fail(kStory, key, "a word entry is not one CJK character");
        }
        const size_t length = CharCount(story.text);
        if (length < kStoryMin || length > kStoryMax)
            report.Fail(kStory, key, "text has " + std::to_string(length) + " characters, not 150 to 400");
    }
    context.summary.push_back(std::string(kStory) + " " + std::to_string(records.size()) + " stories");
}

void CheckShopTable(std::string_view text, CheckContext& context) {
    Report& report = context.report;
    const ShopTable shop = ParseShopTable(text);
    std::set<std::string_view> goods;
    // Purchases find their goods by id, the first match winning.
    const auto checkGoods = [&](const std::string& where, const std::string& goodsID, double origin,
                                double price) {
        if (goodsID.empty())
            report.Fail(kShop, where, "goodsID is empty");
        else if (!goods.insert(goodsID).second)
            report.Fail(kShop, where, "goodsID " + goodsID + " is sold twice");
        if (!(price > 0)) report.Fail(kShop, where, "discountPrice is not above 0");
        if (price > origin) report.Fail(kShop, where, "discountPrice is above originPrice");
    };
    // The VIP window lays the cards onto its life card and month card by position.
    if (shop.membership.size() != 2)
        report.Fail(kShop, "membership has " + std::to_string(shop.membership.size()) +
                               " cards, not the life card and the month card");
    for (size_t i = 0; i < shop.membership.size(); ++i) {
        const VipCard& card = shop.membership[i];
        const std::string where = "membership[" + std::to_string(i) + "]";
        checkGoods(where, card.goodsID, card.originPrice, card.discountPrice);
        if (card.info.empty()) report.Fail(kShop, where, "info, the card's name, is empty");
        if ((i == 0) != (card.basis == "life"))
            report.Fail(kShop, where,
                        i == 0 ? "the first card is not the life card"
                               : "only the first card is the life card");
    }
    struct Row {
        const char* name;
        const std::vector<GiftPack>* packs;
        size_t shown; // rewards the card draws
    };
    for (const Row& row :
         {Row{"item_pack.combo", &shop.combo, 2}, Row{"item_pack.single", &shop.single, 1}}) {
        for (size_t i = 0; i < row.packs->size(); ++i) {
            const GiftPack& pack = (*row.packs)[i];
            const std::string where = std::string(row.name) + "[" + std::to_string(i) + "]";
            checkGoods(where, pack.goodsID, pack.originPrice, pack.discountPrice);
            if (pack.rewards.size() < row.shown)
                report.Fail(kShop, where,
                            "the card shows " + std::to_string(row.shown) + " rewards, the pack has " +
                                std::to_string(pack.rewards.size()));
            for (size_t j = 0; j < pack.rewards.size(); ++j) {
                const ShopReward& reward = pack.rewards[j];
                const std::string item = where + ".rewards[" + std::to_string(j) + "]";
                if (reward.type == 11) {
                    if (!context.retainerWeights.contains(reward.count))
                        report.Fail(kShop, item,
                                    "retainer " + std::to_string(reward.count) + " is not in wife.json");
                    // The cards have pictures for energy and hints only.
                    if (j < row.shown)
                        report.Fail(kShop, item, "a retainer cannot be one of the rewards the card shows");
                } else if (reward.type == 1 || reward.type == 2) {
                    if (reward.count < 1) report.Fail(kShop, item, "count is below 1");
                } else {
                    report.Fail(kShop, item,
                                "gtype " + std::to_string(reward.type) +
                                    " is no reward kind (1 energy, 2 hints, 11 a retainer)");
                }
            }
        }
    }
    context.summary.push_back(std::string(kShop) + " " + std::to_string(goods.size()) + " goods");
}

void CheckPoemTable(std::string_view text, CheckContext& context) {
    Report& report = context.report;
    const PoemTable bank = ParsePoemTable(text);
    for (const auto& [name, poems] :
         {std::pair{"easy", &bank.easy}, std::pair{"normal", &bank.normal}, std::pair{"hard", &bank.hard}}) {
        if (poems->empty()) report.Fail(kPoem, name, "holds no poem");
        for (size_t i = 0; i < poems->size(); ++i) {
            const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
            // Lines are split at ASCII commas; a level blanks characters of one line, so each needs two.
            const std::string& poem = (*poems)[i];
            size_t line = 0;
            for (size_t at = 0; at <= poem.size(); ++line) {
                const size_t comma = std::min(poem.find(',', at), poem.size());
                const auto chars = SplitUtf8(std::string_view(poem).substr(at, comma - at));
                if (!chars || chars->size() < 2)
                    report.Fail(kPoem, where,
                                "line " + std::to_string(line + 1) + " has fewer than 2 characters");
                else if (!std::all_of(chars->begin(), chars->end(),
                                      [](const std::string& c) { return IsIdiomCharacter(c); }))
                    report.Fail(kPoem, where,
                                "line " + std::to_string(line + 1) + " holds a character that is not CJK");
                at = comma + 1;
            }
        }
    }
    if (context.poemBank) {
        for (const auto& [name, poems, difficulty] :
             {std::tuple{"easy", &bank.easy, PoemDifficulty::Easy},
              std::tuple{"normal", &bank.normal, PoemDifficulty::Normal},
              std::tuple{"hard", &bank.hard, PoemDifficulty::Hard}}) {
            if (*poems != context.poemBank->Entries(difficulty))
                report.Fail(kPoem, name, "differs from the poem bank; rebuild poem.json with poem_build");
        }
    }
    context.summary.push_back(std::string(kPoem) + " " +
                              std::to_string(bank.easy.size() + bank.normal.size() + bank.hard.size()) +
                              " poems");
}

void CheckChannelsTable(std::string_view text, CheckContext& context) {
    Report& report = context.report;
    const std::vector<ChannelRecord> channels = ParseChannelAsset(text);
    if (channels.empty()) report.Fail(kChannels, "the resource lists no channel");
    std::set<std::string_view> names;
    for (size_t i = 0; i < channels.size(); ++i) {
        const ChannelRecord& c = channels[i];
        const std::string where = "channels[" + std::to_string(i) + "]";
        if (c.channel.empty())
            report.Fail(kChannels, where, "channel is empty");
        else if (!names.insert(c.channel).second)
            report.Fail(kChannels, where,
                        "channel " + c.channel + " comes twice; the lookup finds the first");
        if (c.applicationId.empty()) report.Fail(kChannels, where, "applicationId is empty");
    }
    context.summary.push_back(std::string(kChannels) + " " + std::to_string(channels.size()) +
                              (channels.size() == 1 ? " channel" : " channels"));
}

} // namespace

std::span<const TableCheck> TableChecks() {
    // clang-format off
    static const std::vector<TableCheck> checks{
        {kWordInfo, true, {}, CheckWordInfoTable},
        {kFirst, true, {kWordInfo}, CheckFirstTable},
        {kUpgrade, true, {kFirst}, CheckUpgradeTable},
        {kStage, true, {kUpgrade}, CheckStageTable},
        {kWife, true, {kUpgrade}, CheckWifeTable},
        {kHandBook, true, {kWife}, CheckHandBookTable},
        {kJudge, true, {kWordInfo}, CheckJudgeTable},
        {kStory, true, {kWordInfo}, CheckStoryTable},
        {kShop, true, {kWife}, CheckShopTable},
        {kPoem, true, {}, CheckPoemTable},
        {kChannels, true, {}, CheckChannelsTable},
    };
    // clang-format on
    return checks;
}

void CheckWordInfoRecord(std::string_view key, std::string_view text, Report& report) {
    WordInfo info;
    try {
        info = ParseWordInfo(text);
    } catch (const DataError& e) {
        report.Fail(kWordInfo, key, e.what());
        return;
    }
    if (info.word != key) report.Fail(kWordInfo, key, "word \"" + info.word + "\" differs from its key");
    if (const auto problem = IdiomProblem(key)) report.Fail(kWordInfo, key, "the idiom " + *problem);
    if (const auto problem = ReadingProblem(info.pron))
        report.Fail(kWordInfo, key, "pron \"" + info.pron + "\" " + *problem);
    if (info.expl.empty()) report.Fail(kWordInfo, key, "expl is empty");
}

void CheckLevelRecord(std::string_view key, std::string_view text,
                      const std::set<std::string, std::less<>>& idioms, Report& report) {
    LevelRecord level;
    try {
        level = ParseLevelRecord(text);
    } catch (const DataError& e) {
        report.Fail(kFirst, key, e.what());
        return;
    }
    if (const auto number = LevelNumber(key); !number || *number != level.id)
        report.Fail(kFirst, key, "id " + std::to_string(level.id) + " differs from its key");

    const FaultSink fail = [&](const std::string& fault) { report.Fail(kFirst, key, fault); };
    CheckLevelIdioms(level, fail);
    for (const std::string& idiom : level.idiom) {
        if (const auto problem = IdiomProblem(idiom))
            report.Fail(kFirst, key, "the idiom " + idiom + " " + *problem);
        if (!idioms.contains(idiom))
            report.Fail(kFirst, key, "the idiom " + idiom + " is not in wordInfo.json");
    }

    if (!CheckLevelShape(level, fail)) return;
    CheckLevelBoard(level, fail);
    if (level.id == 1) CheckFirstLevel(level, report);
}

void CheckLevelCentred(std::string_view key, std::string_view text, Report& report) {
    LevelRecord level;
    try {
        level = ParseLevelRecord(text);
    } catch (const DataError&) {
        return; // the record check reports it
    }
    const CellBox box = BoxOf(level);
    if (box.spanX == 0 || box.spanX > kBoardWidth || box.spanY > kBoardHeight) return;
    const CellPos want = CentredStart(box.spanX, box.spanY);
    if (box.min != want)
        report.Fail(kFirst, key,
                    "the board draws it off the middle: its cells start at " + Where(box.min) + ", centred at " +
                        Where(want));
}

void CheckFirstLevel(const LevelRecord& level, Report& report) {
    const std::string key = std::to_string(level.id);
    const Board board = BuildBoard(level);
    const std::vector<IdiomRun> runs = FindIdioms(board);
    const auto guided = std::find_if(runs.begin(), runs.end(),
                                     [&](const IdiomRun& run) { return Spell(board, run) == "万马奔腾"; });
    if (guided == runs.end()) {
        report.Fail(kFirst, key, "level 1 has no 万马奔腾 for the first-play guide");
        return;
    }
    const CellPos teng = guided->cells.back();
    if (board.At(teng).state != TileState::Empty) {
        report.Fail(kFirst, key, "level 1 does not hide 腾 of 万马奔腾");
        return;
    }
    if (FirstTile(board) != teng)
        report.Fail(kFirst, key, "level 1 starts on another cell than 腾 at " + Where(teng));
}

} // namespace tools
