#include "tools/levelgen/LevelGenerator.h"

#include "tools/common/BoardRules.h"
#include "tools/common/DataError.h"
#include "tools/common/TextRules.h"
#include "tools/datacheck/TableChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <set>

namespace tools {
namespace {

// Our own generator and range reduction: the standard distributions differ between libraries, and the levels
// must not.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    template <typename T>
    void Shuffle(std::vector<T>& v) {
        for (size_t n = v.size(); n > 1; --n)
            std::swap(v[n - 1], v[Below(static_cast<int>(n))]);
    }

private:
    uint64_t state_;
};

// How hard a band of levels is. Within a band the counts move from min to max as the level rises, and the
// hidden share slides towards the next band's.
struct Band {
    int fromLevel;
    int minIdioms, maxIdioms;
    double hiddenShare; // of the cells; 0: one per idiom
    int minLocked, maxLocked;
};

constexpr std::array<Band, 8> kBands{{
    {2, 2, 3, 0.00, 0, 0},
    {11, 3, 4, 0.30, 0, 0},
    {31, 4, 5, 0.34, 1, 1},
    {61, 5, 6, 0.38, 1, 2},
    {101, 6, 7, 0.42, 2, 2},
    {161, 7, 8, 0.46, 2, 3},
    {241, 8, 9, 0.50, 3, 3},
    {321, 9, 10, 0.54, 3, 4},
}};

constexpr int kMaxHiddenPerIdiom = 3; // every idiom keeps a given character to start from
// Growing a layout, an idiom other levels use costs more than a cell touching beside the idiom; choosing
// among whole layouts, touching costs more: the many tries nearly always find a clean one.
constexpr int kLayoutAttempts = 100;
constexpr int kUseWeight = 100;
constexpr int kContactWeight = 60;
constexpr int kCrossingBonus = 5;
constexpr int kContactCost = 30;
constexpr int kRepeatCost = 10;

struct LevelPlan {
    int idioms;
    double hiddenShare;
    int locked;
};

LevelPlan PlanLevel(int level, int levelCount, Rng& rng) {
    size_t b = 0;
    while (b + 1 < kBands.size() && level >= kBands[b + 1].fromLevel)
        ++b;
    const Band& band = kBands[b];
    const int bandEnd = b + 1 < kBands.size() ? kBands[b + 1].fromLevel : std::max(levelCount + 1, level + 1);
    const double progress = static_cast<double>(level - band.fromLevel) / (bandEnd - band.fromLevel);
    const auto rising = [&](int min, int max) {
        return min + static_cast<int>(std::floor(progress * (max - min) + rng.Unit()));
    };
    const double nextShare = b + 1 < kBands.size() ? kBands[b + 1].hiddenShare : band.hiddenShare;
    return {std::min(rising(band.minIdioms, band.maxIdioms), band.maxIdioms),
            band.hiddenShare + (nextShare - band.hiddenShare) * progress,
            std::min(rising(band.minLocked, band.maxLocked), band.maxLocked)};
}

// The idioms as character ids, with an index from a character to where it occurs.
struct Lexicon {
    std::vector<std::string> text;
    std::vector<std::array<int, kIdiomLength>> chars;
    std::vector<std::string> charText;
    std::vector<std::vector<std::pair<int, int>>> byChar; // char id -> (idiom, position)
    std::map<std::string, int, std::less<>> idiomIndex;

    explicit Lexicon(const std::vector<std::string>& idioms) {
        std::map<std::string, int> charIds;
        for (const std::string& idiom : idioms) {
            const auto split = SplitUtf8(idiom);
            if (IdiomProblem(idiom) || !split)
                throw DataError("\"" + idiom + "\" is no four-character idiom");
            if (idiomIndex.contains(idiom)) continue;
            std::array<int, kIdiomLength> ids{};
            for (int i = 0; i < kIdiomLength; ++i) {
                const auto [it, added] = charIds.emplace((*split)[i], static_cast<int>(charText.size()));
                if (added) {
                    charText.push_back((*split)[i]);
                    byChar.emplace_back();
                }
                ids[i] = it->second;
                byChar[it->second].emplace_back(static_cast<int>(text.size()), i);
            }
            idiomIndex.emplace(idiom, static_cast<int>(text.size()));
            text.push_back(idiom);
            chars.push_back(ids);
        }
    }
};

struct Placement {
    int idiom;
    CellPos start; // first cell in reading order
    bool vertical;

    CellPos CellAt(int i) const {
        return vertical ? CellPos{start.x, start.y - i} : CellPos{start.x + i, start.y};
    }
};

// A crossword being laid. It keeps the one invariant the board's idiom finding needs to find exactly the laid
// idioms: every run of four or more cells is a laid idiom of exactly four.
class Layout {
public:
    bool Occupied(CellPos p) const { return IsOnBoard(p) && ch_[p.x][p.y] >= 0; }
    int CharAt(CellPos p) const { return ch_[p.x][p.y]; }
    const std::vector<Placement>& Placed() const { return placed_; }
    bool Uses(int idiom) const {
        return std::any_of(placed_.begin(), placed_.end(),
                           [&](const Placement& p) { return p.idiom == idiom; });
    }

    struct Fit {
        int crossings = 0;
        int contacts = 0; // new cells touching cells beside the idiom's line
    };

    std::optional<Fit> Check(const Placement& p, const Lexicon& lex) const {
        const CellPos before = p.CellAt(-1);
        const CellPos after = p.CellAt(kIdiomLength);
        if (Occupied(before) || Occupied(after)) return std::nullopt;
        Fit fit;
        for (int i = 0; i < kIdiomLength; ++i) {
            const CellPos q = p.CellAt(i);
            if (!IsOnBoard(q)) return std::nullopt;
            if (Occupied(q)) {
                if (CharAt(q) != lex.chars[p.idiom][i] || (dirs_[q.x][q.y] & Bit(p.vertical)))
                    return std::nullopt;
                ++fit.crossings;
                continue;
            }
            // A new cell joins the cells beside it into a run across the idiom; from four on that run would
            // be an idiom of its own.
            const CellPos step = p.vertical ? CellPos{1, 0} : CellPos{0, 1};
            int run = 1;
            for (CellPos r{q.x + step.x, q.y + step.y}; Occupied(r); r = {r.x + step.x, r.y + step.y})
                ++run;
            for (CellPos r{q.x - step.x, q.y - step.y}; Occupied(r); r = {r.x - step.x, r.y - step.y})
                ++run;
            if (run >= kIdiomLength) return std::nullopt;
            fit.contacts += run - 1;
        }
        if (fit.crossings == kIdiomLength) return std::nullopt;
        return fit;
    }

    void Place(const Placement& p, const Fit& fit, const Lexicon& lex) {
        for (int i = 0; i < kIdiomLength; ++i) {
            const CellPos q = p.CellAt(i);
            ch_[q.x][q.y] = lex.chars[p.idiom][i];
            dirs_[q.x][q.y] |= Bit(p.vertical);
        }
        placed_.push_back(p);
        contacts_ += fit.contacts;
    }

    int Contacts() const { return contacts_; }

private:
    static uint8_t Bit(bool vertical) { return vertical ? 2 : 1; }

    std::array<std::array<int, kBoardHeight>, kBoardWidth> ch_ = [] {
        std::array<std::array<int, kBoardHeight>, kBoardWidth> a{};
        for (auto& column : a)
            column.fill(-1);
        return a;
    }();
    std::array<std::array<uint8_t, kBoardHeight>, kBoardWidth> dirs_{};
    std::vector<Placement> placed_;
    int contacts_ = 0;
};

class Generator {
public:
    Generator(const Lexicon& lex, uint64_t seed) : lex_(lex), rng_(seed), uses_(lex.text.size(), 0) {}

    void CountUses(const LevelRecord& level) {
        for (const std::string& idiom : level.idiom) {
            if (const auto it = lex_.idiomIndex.find(idiom); it != lex_.idiomIndex.end()) ++uses_[it->second];
        }
    }

    LevelRecord MakeLevel(int id, int levelCount) {
        const LevelPlan plan = PlanLevel(id, levelCount, rng_);
        const Layout layout = LayIdioms(plan.idioms);
        if (static_cast<int>(layout.Placed().size()) < kBands[0].minIdioms)
            throw DataError("level " + std::to_string(id) +
                            ": the idioms do not cross enough to lay a level");

        LevelRecord level = ToRecord(layout, id);
        ChooseHidden(level, layout, plan);
        ChooseLocked(level, plan.locked);
        CountUses(level);
        return level;
    }

private:
    // The best of many greedy layouts: the planned idiom count first, then fewest cells touching beside an
    // idiom (they read as stray runs), then fewest repeats of idioms other levels use.
    Layout LayIdioms(int target) {
        Layout best;
        int bestCost = 0;
        for (int attempt = 0; attempt < kLayoutAttempts; ++attempt) {
            Layout layout = LayOnce(target);
            int repeats = 0;
            for (const Placement& p : layout.Placed())
                repeats += uses_[p.idiom];
            const int missing = target - static_cast<int>(layout.Placed().size());
            const int cost = missing * 100000 + layout.Contacts() * kContactCost + repeats * kRepeatCost;
            if (attempt == 0 || cost < bestCost) {
                best = std::move(layout);
                bestCost = cost;
            }
        }
        return best;
    }

    // Grows a crossword from one idiom, each next idiom crossing the laid ones; the least used idioms first,
    // so the list spreads over the levels.
    Layout LayOnce(int target) {
        Layout layout;
        const int first = LeastUsedIdiom();
        const bool vertical = rng_.Below(2) == 1;
        const CellPos start = vertical ? CellPos{2 + rng_.Below(5), 5 + rng_.Below(3)}
                                       : CellPos{1 + rng_.Below(4), 2 + rng_.Below(5)};
        layout.Place({first, start, vertical}, {}, lex_);

        while (static_cast<int>(layout.Placed().size()) < target) {
            std::optional<Placement> chosen;
            Layout::Fit chosenFit;
            int bestScore = 0;
            for (const Placement& laid : layout.Placed()) {
                for (int i = 0; i < kIdiomLength; ++i) {
                    const CellPos at = laid.CellAt(i);
                    for (const auto& [idiom, pos] : lex_.byChar[layout.CharAt(at)]) {
                        if (layout.Uses(idiom)) continue;
                        const bool down = !laid.vertical;
                        const Placement p{idiom, down ? CellPos{at.x, at.y + pos} : CellPos{at.x - pos, at.y},
                                          down};
                        const auto fit = layout.Check(p, lex_);
                        if (!fit) continue;
                        const int score = uses_[idiom] * kUseWeight + fit->contacts * kContactWeight -
                                          (fit->crossings - 1) * kCrossingBonus + rng_.Below(6);
                        if (!chosen || score < bestScore) {
                            chosen = p;
                            chosenFit = *fit;
                            bestScore = score;
                        }
                    }
                }
            }
            if (!chosen) break;
            layout.Place(*chosen, chosenFit, lex_);
        }
        return layout;
    }

    int LeastUsedIdiom() {
        const int fewest = *std::min_element(uses_.begin(), uses_.end());
        std::vector<int> pool;
        for (size_t i = 0; i < uses_.size(); ++i) {
            if (uses_[i] == fewest) pool.push_back(static_cast<int>(i));
        }
        return pool[rng_.Below(static_cast<int>(pool.size()))];
    }

    // Cells in the order the idioms were laid; Centre then moves them to the middle of the board's band.
    LevelRecord ToRecord(const Layout& layout, int id) const {
        LevelRecord level;
        level.id = id;
        std::map<CellPos, int> index;
        for (const Placement& p : layout.Placed()) {
            level.idiom.push_back(lex_.text[p.idiom]);
            for (int i = 0; i < kIdiomLength; ++i) {
                const CellPos q = p.CellAt(i);
                if (!index.emplace(q, static_cast<int>(level.word.size())).second) continue;
                level.word.push_back(lex_.charText[layout.CharAt(q)]);
                level.posx.push_back(q.x);
                level.posy.push_back(q.y);
            }
        }
        Centre(level);
        return level;
    }

    // The idioms each cell belongs to, by cell index.
    static std::vector<std::vector<int>> IdiomsOfCells(const LevelRecord& level,
                                                       const std::vector<IdiomRun>& runs) {
        std::vector<std::vector<int>> of(level.word.size());
        for (size_t k = 0; k < level.word.size(); ++k) {
            for (size_t r = 0; r < runs.size(); ++r) {
                if (runs[r].Contains({level.posx[k], level.posy[k]})) of[k].push_back(static_cast<int>(r));
            }
        }
        return of;
    }

    void ChooseHidden(LevelRecord& level, const Layout& layout, const LevelPlan& plan) {
        const std::vector<IdiomRun> runs = FindIdioms(BuildBoard(level));
        const std::vector<std::vector<int>> idiomsOf = IdiomsOfCells(level, runs);
        std::vector<int> hiddenIn(runs.size(), 0);
        std::vector<bool> hidden(level.word.size(), false);
        const auto canHide = [&](int k) {
            return !hidden[k] && std::all_of(idiomsOf[k].begin(), idiomsOf[k].end(),
                                             [&](int r) { return hiddenIn[r] < kMaxHiddenPerIdiom; });
        };
        const auto hide = [&](int k) {
            hidden[k] = true;
            for (const int r : idiomsOf[k])
                ++hiddenIn[r];
            level.answer.push_back(k);
        };

        std::vector<int> cells(level.word.size());
        std::iota(cells.begin(), cells.end(), 0);
        rng_.Shuffle(cells);
        // Every idiom needs a cell to fill, or it would be complete before the player does anything.
        std::vector<int> order(runs.size());
        std::iota(order.begin(), order.end(), 0);
        rng_.Shuffle(order);
        for (const int r : order) {
            if (hiddenIn[r] > 0) continue;
            for (const int k : cells) {
                if (std::find(idiomsOf[k].begin(), idiomsOf[k].end(), r) != idiomsOf[k].end() && canHide(k)) {
                    hide(k);
                    break;
                }
            }
        }
        const int target = std::max(static_cast<int>(layout.Placed().size()),
                                    static_cast<int>(std::lround(plan.hiddenShare * level.word.size())));
        for (const int k : cells) {
            if (static_cast<int>(level.answer.size()) >= target) break;
            if (canHide(k)) hide(k);
        }
        std::sort(level.answer.begin(), level.answer.end());
    }

    // Locks hidden cells one by one, keeping only locks that still leave the level winnable by the unlocking
    // rule; a locked given cell would change nothing for the player.
    void ChooseLocked(LevelRecord& level, int count) {
        std::vector<int> candidates = level.answer;
        rng_.Shuffle(candidates);
        for (const int k : candidates) {
            if (static_cast<int>(level.barrier.size()) >= count) break;
            level.barrier.push_back(k);
            const Board board = BuildBoard(level);
            if (!Solve(board, FindIdioms(board)).Won()) level.barrier.pop_back();
        }
        std::sort(level.barrier.begin(), level.barrier.end());
    }

    const Lexicon& lex_;
    Rng rng_;
    std::vector<int> uses_;
};

} // namespace

void Centre(LevelRecord& level) {
    const CellBox box = BoxOf(level);
    const CellPos start = CentredStart(box.spanX, box.spanY);
    for (int& x : level.posx)
        x += start.x - box.min.x;
    for (int& y : level.posy)
        y += start.y - box.min.y;
}

LevelRecord FirstLevel() {
    LevelRecord level;
    level.id = 1;
    // 万马奔腾 across the top row, 马到成功 down from its 马.
    level.word = {"万", "马", "奔", "腾", "到", "成", "功"};
    level.posx = {0, 1, 2, 3, 1, 1, 1};
    level.posy = {3, 3, 3, 3, 2, 1, 0};
    level.idiom = {"万马奔腾", "马到成功"};
    level.answer = {3, 6}; // 腾, 功
    Centre(level);
    return level;
}

std::vector<LevelRecord> GenerateLevels(const std::vector<std::string>& idioms,
                                        const GeneratorOptions& options) {
    const Lexicon lex(idioms);
    Generator generator(lex, options.seed);
    std::vector<LevelRecord> levels;
    levels.reserve(options.levelCount);

    const std::set<std::string, std::less<>> known(lex.text.begin(), lex.text.end());
    const auto verify = [&](const LevelRecord& level) {
        Report report;
        CheckLevelRecord(std::to_string(level.id), ToRecordText(level), known, report);
        if (!report.Ok()) throw DataError("generated a faulty level: " + report.Problems().front());
    };

    if (options.levelCount >= 1) {
        levels.push_back(FirstLevel());
        verify(levels.back());
        generator.CountUses(levels.back());
    }
    for (int id = 2; id <= options.levelCount; ++id) {
        levels.push_back(generator.MakeLevel(id, options.levelCount));
        verify(levels.back());
    }
    return levels;
}

} // namespace tools
