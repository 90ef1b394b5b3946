#pragma once
// The poem game's two server calls: the start of a run (its bank, time limit and plays left) and
// the finish (the run score). Each yields "" on success, else the call's error text.

#include "engine/Task.h"

#include <string>

namespace game {

class C2S {
public:
    static engine::Task<std::string> ReqStart();
    static engine::Task<std::string> ReqScore();
    // When a call fails without a text of its own.
    static constexpr const char* kNoReply = "网络异常，请稍后再试";
};

} // namespace game
