#pragma once
// Waiting on a task in a test: the real frame loop runs until it ends.

#include "engine/Runtime.h"
#include "engine/Task.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace testsupport {

// Runs frames until the task ends; false when it did not within `maxFrames`.
template <class T>
bool Finish(const engine::Task<T>& task, int maxFrames = 3000) {
    return engine::Runtime::Current().RunUntil([&] { return task.IsCompleted(); }, maxFrames);
}

// Runs frames until the task ends and answers its result (a failure in it is thrown here); fails
// the test, answering a default value, when it did not end within `maxFrames`.
template <class T>
T Await(const engine::Task<T>& task, int maxFrames = 3000) {
    const bool done = Finish(task, maxFrames);
    EXPECT_TRUE(done) << "the task did not end";
    if constexpr (std::is_void_v<T>) {
        if (done) task.Result();
    } else {
        if (!done) return T{};
        return task.Result();
    }
}

} // namespace testsupport
