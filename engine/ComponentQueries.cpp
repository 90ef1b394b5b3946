/*
 * Numbers component types as they are first asked for, and answers look-ups with spans of one
 * shared match array until Clear empties it.
 */
#include "engine/ComponentQueries.h"

#include "engine/Component.h"

#include <atomic>

namespace engine {

int detail::NextComponentQueryId() {
    static std::atomic<int> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::span<const ComponentQueries::Match> ComponentQueries::Find(
    int id, detail::ComponentCast cast, const std::vector<std::unique_ptr<Component>>& components) {
    for (const Entry& e : entries_)
        if (e.id == id) return {matches_.data() + e.begin, e.count};
    // A type with no match still gets an entry, with count 0, so the components are not walked
    // again for it.
    const auto begin = static_cast<uint32_t>(matches_.size());
    for (auto& c : components)
        if (void* as = c ? cast(c.get()) : nullptr) matches_.push_back({c.get(), as});
    const auto count = static_cast<uint32_t>(matches_.size()) - begin;
    entries_.push_back({id, begin, count});
    return {matches_.data() + begin, count};
}

void ComponentQueries::Clear() {
    entries_.clear();
    matches_.clear();
}

} // namespace engine
