#include "game/core/CachedDictionary.h"
#include "game/core/CachedList.h"
#include "game/core/KeyList.h"
#include "game/core/ListHashSet.h"
#include "game/core/SafedQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using game::CachedDictionary;
using game::CachedList;
using game::KeyList;
using game::ListHashSet;
using game::SafedQueue;

template <class Range>
auto Collect(const Range& range) {
    std::vector<std::decay_t<decltype(*range.begin())>> out;
    for (auto& item : range)
        out.push_back(item);
    return out;
}

TEST(CachedList, SnapshotIsKeptUntilAChange) {
    CachedList<int> list;
    list.Add(3);
    list.Add(1);
    auto first = list.ToArray();
    EXPECT_EQ(list.ToArray(), first);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], 1);
    EXPECT_FALSE(list.Remove(7));
    EXPECT_EQ(list.ToArray(), first); // reads and a failed Remove keep it

    struct Change {
        const char* name;
        std::function<void(CachedList<int>&)> apply;
        std::vector<int> after;
    };
    const Change changes[] = {
        {"Add", [](auto& l) { l.Add(2); }, {3, 1, 2}},
        {"Set", [](auto& l) { l.Set(0, 9); }, {9, 1}},
        {"RemoveAt", [](auto& l) { l.RemoveAt(0); }, {1}},
        {"Remove", [](auto& l) { l.Remove(3); }, {1}},
        {"Sort", [](auto& l) { l.Sort(std::less<int>()); }, {1, 3}},
        {"Clear", [](auto& l) { l.Clear(); }, {}},
    };
    for (auto& change : changes) {
        CachedList<int> l;
        l.Add(3);
        l.Add(1);
        auto before = l.ToArray();
        change.apply(l);
        auto after = l.ToArray();
        EXPECT_NE(after, before) << change.name;
        EXPECT_EQ(*after, change.after) << change.name;
        EXPECT_EQ((*before), (std::vector<int>{3, 1})) << change.name << ": an old snapshot never changes";
    }
}

TEST(CachedList, WalkSeesTheItemsItStartedWith) {
    CachedList<std::string> list;
    list.Add("a");
    list.Add("b");
    std::vector<std::string> seen;
    for (auto& item : list) {
        seen.push_back(item);
        if (item == "a") {
            list.Add("c");
            list.Clear(); // drops the cache the walk is reading from
            list.Add("d");
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Collect(list), (std::vector<std::string>{"d"}));
}

TEST(CachedList, IndexOutOfRangeThrows) {
    CachedList<int> list;
    list.Add(1);
    EXPECT_THROW(list[1], std::out_of_range);
    EXPECT_THROW(list.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(list.Set(1, 0), std::out_of_range);
    EXPECT_EQ(list.Count(), 1);
}

TEST(CachedDictionary, SnapshotsFollowTheMap) {
    CachedDictionary<std::string, int> dic(8);
    dic.Add("a", 1);
    dic.Set("b", 2);
    auto pairs = dic.ToArray();
    auto values = dic.Values();
    EXPECT_EQ(dic.ToArray(), pairs);
    EXPECT_EQ(dic.Values(), values);
    ASSERT_EQ(pairs->size(), 2u);
    for (size_t i = 0; i < pairs->size(); ++i)
        EXPECT_EQ((*pairs)[i].second, (*values)[i]);

    int v = -1;
    EXPECT_TRUE(dic.TryGetValue("a", v));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(dic.TryGetValue("z", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(dic.ContainsValue(2));
    EXPECT_FALSE(dic.ContainsValue(3));
    EXPECT_FALSE(dic.Remove("z"));
    EXPECT_THROW(dic.Add("a", 5), std::invalid_argument);
    EXPECT_THROW(dic["z"], std::out_of_range);
    EXPECT_EQ(dic.ToArray(), pairs);
    EXPECT_EQ(dic.Values(), values);

    dic.Set("a", 10);
    EXPECT_NE(dic.ToArray(), pairs);
    EXPECT_NE(dic.Values(), values);
    EXPECT_EQ(dic["a"], 10);
}

TEST(CachedDictionary, WalkIsASnapshot) {
    CachedDictionary<int, int> dic;
    for (int i = 0; i < 5; ++i)
        dic.Add(i, i * i);
    int visited = 0;
    for (auto& [key, value] : dic) {
        EXPECT_EQ(value, key * key);
        dic.Remove(key);
        dic.Remove(key + 1);
        ++visited;
    }
    EXPECT_EQ(visited, 5);
    EXPECT_EQ(dic.Count(), 0);
}

TEST(KeyList, KeepsKeyOrder) {
    KeyList<std::string, int> list;
    list.Set("a", 1);
    list.Set("b", 2);
    list.Set("c", 3);
    list.Add("a", 4);
    EXPECT_EQ(list.ToList(), (std::vector<int>{2, 3, 4}));
    list.Set("a", 5);
    EXPECT_EQ(Collect(list), (std::vector<int>{2, 3, 5}));
    list.Add("d", 0);
    EXPECT_EQ(list.ToList(), (std::vector<int>{2, 3, 5, 0}));
    EXPECT_EQ(list.Count(), 4);

    auto keys = list.Keys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", "d"}));

    EXPECT_EQ(list.GetValueAt(2), 5);
    EXPECT_EQ(list.IndexOf(3), 1);
    EXPECT_EQ(list.IndexOf(42), -1);

    list.Sort(std::less<int>());
    EXPECT_EQ(list.ToList(), (std::vector<int>{0, 2, 3, 5}));
    EXPECT_EQ(list.GetValueAt(0), 0);

    EXPECT_TRUE(list.Remove("b"));
    EXPECT_FALSE(list.Remove("b"));
    list.RemoveAt(0); // "d"
    EXPECT_FALSE(list.ContainsKey("d"));
    EXPECT_EQ(list.ToList(), (std::vector<int>{3, 5}));
    int v = -1;
    EXPECT_FALSE(list.TryGetValue("d", v));
    EXPECT_EQ(v, 0);
    EXPECT_THROW(list["d"], std::out_of_range);
    EXPECT_THROW(list.RemoveAt(2), std::out_of_range);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(Collect(list).empty());
}

TEST(ListHashSet, RefusesDuplicates) {
    ListHashSet<std::string> set;
    EXPECT_TRUE(set.Add("a"));
    EXPECT_FALSE(set.Add("a"));
    EXPECT_EQ(set.Count(), 1);
    set.AddRange({"b", "a", "c", "b"});
    EXPECT_EQ(Collect(set), (std::vector<std::string>{"a", "b", "c"}));

    set.Set(2, "a"); // writing by index does not check
    EXPECT_EQ(Collect(set), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_TRUE(set.Remove("a"));
    EXPECT_EQ(Collect(set), (std::vector<std::string>{"b", "a"}));
    set.RemoveAt(0);
    EXPECT_EQ(set[0], "a");
    EXPECT_FALSE(set.Remove("z"));
}

TEST(SafedQueue, FirstInFirstOut) {
    SafedQueue<int> queue(std::vector<int>{1, 2});
    queue.Enqueue(3);
    queue.EnqueueRange(std::vector<int>{4, 5});
    EXPECT_EQ(queue.ToArray(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Collect(queue), (std::vector<int>{1, 2, 3, 4, 5}));

    int v = 0;
    EXPECT_TRUE(queue.TryPeek(v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(queue.TryDequeue(v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(queue.TryDequeue()); // drops 2
    EXPECT_TRUE(queue.Any([](int x) { return x == 4; }));
    EXPECT_FALSE(queue.Any([](int x) { return x == 2; }));
    EXPECT_EQ(queue.Count(), 3);

    queue.Clear();
    v = 42;
    EXPECT_FALSE(queue.TryDequeue(v));
    EXPECT_EQ(v, 0);
    v = 42;
    EXPECT_FALSE(queue.TryPeek(v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(queue.TryDequeue());
}

TEST(SafedQueue, CallbacksMayUseTheQueueAgain) {
    SafedQueue<int> queue(std::vector<int>{1, 2, 3});
    std::vector<int> seen;
    queue.Foreach([&](int x) {
        seen.push_back(x);
        EXPECT_EQ(queue.Count(), 3 + x - 1);
        queue.Enqueue(x * 10); // would deadlock on a plain mutex
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.ToArray(), (std::vector<int>{1, 2, 3, 10, 20, 30}));
    EXPECT_TRUE(queue.Any([&](int x) { return x == 30 && queue.ToArray().size() == 6; }));
}

TEST(SafedQueue, ThreadsFillOneDrains) {
    SafedQueue<std::function<int()>> queue;
    constexpr int kThreads = 4, kRanges = 200, kRange = 5;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int r = 0; r < kRanges; ++r) {
                std::vector<std::function<int()>> range;
                for (int i = 0; i < kRange; ++i)
                    range.push_back([t] { return t; });
                queue.EnqueueRange(range);
                queue.Enqueue([] { return -1; });
            }
        });

    // Drain while they fill, as the main thread does each frame.
    std::vector<int> drained;
    auto drain = [&] {
        std::function<int()> action;
        while (queue.TryDequeue(action))
            drained.push_back(action());
    };
    while (drained.size() < size_t{kThreads * kRanges * (kRange + 1)} / 2)
        drain();
    for (auto& p : producers)
        p.join();
    drain();

    ASSERT_EQ(drained.size(), size_t{kThreads * kRanges * (kRange + 1)});
    // Each range arrived whole: no other thread's item landed inside it.
    for (size_t i = 0; i < drained.size();) {
        if (drained[i] == -1) {
            ++i;
            continue;
        }
        ASSERT_LE(i + kRange, drained.size());
        for (int k = 1; k < kRange; ++k)
            ASSERT_EQ(drained[i + k], drained[i]) << "at " << i;
        i += kRange;
    }
}

} // namespace
