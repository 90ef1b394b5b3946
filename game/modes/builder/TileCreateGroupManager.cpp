#include "game/modes/builder/TileCreateGroupManager.h"

#include "engine/Log.h"

#include <algorithm>
#include <chrono>

namespace game {

namespace {

constexpr size_t kPoolLimit = 100;

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

TileCreateGroupManager::TileCreateGroupManager(DataGrid& tileDatas, int width, int height)
    : tileDatas(tileDatas), width(width), height(height), rng_(ClockSeed()) {
    factory.Init();
    ignores.reserve(10);
    tempList.reserve(200);
}

TileCreateGroupManager::TileCreateGroupManager(DataGrid& tileDatas, int width, int height,
                                               std::vector<std::string> idioms, uint32_t seed)
    : tileDatas(tileDatas), width(width), height(height), rng_(seed) {
    factory.Init(std::move(idioms));
    ignores.reserve(10);
    tempList.reserve(200);
}

void TileCreateGroupManager::JointIdiom(const IdiomJoint& joint) {
    if (groups.empty()) {
        const auto chars = SplitIdiom(joint.words);
        std::vector<std::shared_ptr<LetterJoint>> cells;
        // Columns 2 to 5; the centring moves it to 3 to 6.
        for (int i = 0; i < 4; ++i)
            cells.push_back(std::make_shared<LetterJoint>(2 + i, 4, chars[static_cast<size_t>(i)]));
        Push(TileCreateGroup(std::move(cells), joint.words, false));
        return;
    }
    if (!joint.letter) return;
    const bool vertical = joint.letter->verticalAvailable;
    auto cells = joint.letter->Joint(joint);
    if (cells.empty()) return;
    Push(TileCreateGroup(std::move(cells), joint.words, vertical));
}

void TileCreateGroupManager::Push(TileCreateGroup group) {
    groups.push_back(std::move(group));
    groups.back().attachData(tileDatas, mark);
    ++mark;
    Update();
}

void TileCreateGroupManager::Pop() {
    if (groups.empty()) return;
    TileCreateGroup group = std::move(groups.back());
    groups.pop_back();
    --mark;
    group.dettachData(tileDatas, mark);
    Update();
}

void TileCreateGroupManager::Update() {
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        it->Update(tileDatas, width, height);
    ShiftCenter();
    Refresh();
}

void TileCreateGroupManager::ShiftCenter() {
    minX = minY = 10;
    maxX = maxY = 0;
    for (const auto& g : groups)
        g.Bounds(minX, maxX, minY, maxY);
    if (groups.empty()) return;
    const int dx = (width - 1) / 2 - (minX + maxX) / 2;
    const int dy = (height - 1) / 2 - (minY + maxY) / 2;
    engine::LogInfo("x bounds: " + std::to_string(minX) + " / " + std::to_string(maxX));
    engine::LogInfo("y bounds: " + std::to_string(minY) + " / " + std::to_string(maxY));
    engine::LogInfo("shift: " + std::to_string(dx) + " / " + std::to_string(dy));
    for (auto& g : groups)
        g.Shift(dx, dy);
}

void TileCreateGroupManager::Refresh() {
    for (auto& column : tileDatas)
        for (auto& cell : column) {
            cell->SetNone();
            cell->mark = 0;
            cell->SetDirty();
        }
    for (auto& g : groups)
        g.refreshData(tileDatas);
}

void TileCreateGroupManager::GenerateIdioms(int count, std::vector<IdiomJoint>& outList) {
    if (groups.empty()) {
        factory.RandomIdioms(count, outList, rng_);
        return;
    }
    // The fit tables must belong to the centred figure.
    Update();
    ignores.clear();
    tempList.clear();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        it->PickIdiom(factory, ignores, kPoolLimit, tempList);
    WordsFactory::RandFromList(tempList, count, outList, rng_);
}

void TileCreateGroupManager::TotalIdioms(std::vector<std::string>& outList) const {
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        outList.push_back(it->words);
}

ConfFirst TileCreateGroupManager::GenerateConfig() const {
    ConfFirst level;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const TileData& cell = *tileDatas[static_cast<size_t>(x)][static_cast<size_t>(y)];
            if (cell.state == TileState::None) continue;
            level.word.push_back(cell.word);
            level.posx.push_back(x);
            level.posy.push_back(y);
        }
    TotalIdioms(level.idiom);
    auto indexOf = [&](int x, int y) {
        for (size_t k = 0; k < level.word.size(); ++k)
            if (level.posx[k] == x && level.posy[k] == y) return static_cast<int>(k);
        return -1;
    };
    // A crossed character is never hidden: each idiom keeps its own to fill. An idiom has at most two
    // crossings and they are never side by side, so at least two of its characters are free.
    for (const auto& g : groups) {
        for (int i = 3; i >= 0 && g.isVertical; --i) {
            const auto& j = *g.group[static_cast<size_t>(i)];
            if (j.Available()) {
                level.answer.push_back(indexOf(j.x, j.y));
                break;
            }
        }
        for (int i = 0; i < 4 && !g.isVertical; ++i) {
            const auto& j = *g.group[static_cast<size_t>(i)];
            if (j.Available()) {
                level.answer.push_back(indexOf(j.x, j.y));
                break;
            }
        }
    }
    std::sort(level.answer.begin(), level.answer.end());
    return level;
}

} // namespace game
