#pragma once
// A first-in first-out queue that any thread may fill and drain. Every change, and every walk
// through Any and Foreach, holds the queue's own lock; the lock is re-entrant, so a predicate or
// action may call back into the same queue on the same thread.

#include <concepts>
#include <cstddef>
#include <deque>
#include <mutex>
#include <ranges>
#include <type_traits>
#include <vector>

namespace game {

template <class T>
class SafedQueue {
public:
    SafedQueue() = default;
    template <std::ranges::input_range R>
    requires(!std::same_as<std::remove_cvref_t<R>, SafedQueue>) explicit SafedQueue(R&& items) {
        for (auto&& item : items)
            queue.push_back(item);
    }
    SafedQueue(const SafedQueue&) = delete;
    SafedQueue& operator=(const SafedQueue&) = delete;

    void Enqueue(T item) {
        std::lock_guard guard(mutex);
        queue.push_back(std::move(item));
    }
    // All items in order under one holding of the lock: no other change lands between them.
    template <std::ranges::input_range R>
    void EnqueueRange(R&& items) {
        std::lock_guard guard(mutex);
        for (auto&& item : items)
            queue.push_back(item);
    }

    // On an empty queue `item` is reset to T{} and the answer is false.
    bool TryDequeue(T& item) {
        std::lock_guard guard(mutex);
        if (queue.empty()) {
            item = T{};
            return false;
        }
        item = std::move(queue.front());
        queue.pop_front();
        return true;
    }
    // Drops the front item.
    bool TryDequeue() {
        std::lock_guard guard(mutex);
        if (queue.empty()) return false;
        queue.pop_front();
        return true;
    }
    bool TryPeek(T& item) const {
        std::lock_guard guard(mutex);
        if (queue.empty()) {
            item = T{};
            return false;
        }
        item = queue.front();
        return true;
    }
    void Clear() {
        std::lock_guard guard(mutex);
        queue.clear();
    }

    template <class Pred>
    bool Any(Pred pred) const {
        std::lock_guard guard(mutex);
        size_t n = queue.size();
        for (size_t i = 0; i < n && i < queue.size(); ++i)
            if (pred(queue[i])) return true;
        return false;
    }
    // Runs `action` on each item present when the walk began. It may enqueue (those items are not
    // visited); dequeuing from inside shifts the items, so some are skipped.
    template <class Action>
    void Foreach(Action action) const {
        std::lock_guard guard(mutex);
        size_t n = queue.size();
        for (size_t i = 0; i < n && i < queue.size(); ++i)
            action(queue[i]);
    }
    std::vector<T> ToArray() const {
        std::lock_guard guard(mutex);
        return std::vector<T>(queue.begin(), queue.end());
    }

    // Locked too: reading the size while another thread enqueues would be a data race.
    int Count() const {
        std::lock_guard guard(mutex);
        return static_cast<int>(queue.size());
    }
    // Unlocked: only for the thread that owns the queue, while nobody else changes it.
    auto begin() const { return queue.begin(); }
    auto end() const { return queue.end(); }

private:
    mutable std::recursive_mutex mutex;
    std::deque<T> queue;
};

} // namespace game
