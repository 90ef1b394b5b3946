/*
 * Keeps handlers in a list created on the first Add and runs them from the highest priority to the
 * lowest. Adding only marks the list dirty; removal and invocation sort it when needed, so both
 * work on the same order.
 */
#include "game/core/PriorityEvent.h"

#include "game/core/HandlerFailure.h"

namespace game {

void PriorityEvent::Add(Action action, int priority) {
    if (!handles) handles = std::make_unique<CachedList<Item>>();
    handles->Add(Item(std::move(action), priority));
    dirty = true;
}

void PriorityEvent::SortIfDirty() {
    if (!dirty) return;
    // With priorities -5, 10 and 0 the handlers run as 10, 0, -5.
    handles->Sort([](const Item& a, const Item& b) { return a.priority > b.priority; });
    dirty = false;
}

void PriorityEvent::Remove(const Action& action) {
    if (!handles) return;
    SortIfDirty(); // "first" means first in the order the handlers run
    for (int i = 0; i < handles->Count(); ++i)
        if ((*handles)[i].action.Matches(action)) {
            handles->RemoveAt(i);
            return;
        }
}

void PriorityEvent::Remove(const Action& action, int priority) {
    if (!handles) return;
    SortIfDirty();
    for (int i = 0; i < handles->Count(); ++i) {
        const Item& item = (*handles)[i];
        if (item.action.IsSame(action) ||
            (item.action.SameTargetAndMethod(action) && item.priority == priority)) {
            handles->RemoveAt(i);
            return;
        }
    }
}

void PriorityEvent::Clear() {
    if (handles) handles->Clear();
}

void PriorityEvent::Invoke() {
    // The null test must precede SortIfDirty: dirty starts out true, so sorting before any Add
    // would dereference a missing list.
    if (!handles || handles->Count() == 0) return;
    SortIfDirty();
    auto snapshot = handles->ToArray(); // changes made by handlers take effect next time
    for (const Item& item : *snapshot) {
        // Caught per handler, so one that throws is logged and the rest still run.
        try {
            item.action();
        } catch (...) {
            LogHandlerFailure("frame hook", std::current_exception());
        }
    }
}

} // namespace game
