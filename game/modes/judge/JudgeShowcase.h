#pragma once
// Opens the judge window in a state worth looking at, so the launcher can screenshot it:
// "--window Sample --window Judge/Showcase/Question". `show` names the state: "question" (a run
// at its fifth question), "answer" (a right answer being shown), "wrong" (the wrong-answer
// panel), "timeover", "chest", "closed" (no runs left) and "locked" (below the opening level).

#include "engine/Component.h"
#include "engine/Task.h"

#include <string>

namespace game {

class JudgeShowcase : public engine::Component {
public:
    std::string show;

    void Fields(engine::FieldVisitor& v) override { v.Field("show", show); }
    void Start() override;

private:
    engine::Task<void> Play();
};

} // namespace game
