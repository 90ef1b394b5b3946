#pragma once
// The sequences that frame each step of a run: the opening, the entry of a further level, a pass,
// a quit and the completion. The run controller awaits each, so they also set the run's pace.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

namespace game {

class FestivalLayer;
class PoemGroupAnswer;
class PoemGroupLevel;
class PoemGroupQuestion;
class PoemGroupScore;
class PoemGroupTime;

class PoemAniController : public engine::Component {
public:
    engine::Handle<FestivalLayer> festivalLayer;
    engine::Handle<PoemGroupQuestion> groupQuestion;
    engine::Handle<PoemGroupAnswer> groupAnswer;
    engine::Handle<PoemGroupScore> groupScore;
    engine::Handle<PoemGroupLevel> groupLevel;
    engine::Handle<PoemGroupTime> groupTime;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    engine::Task<void> StartGame();
    engine::Task<void> EnterNextLevel();
    engine::Task<void> PassLevel();
    engine::Task<void> QuitLevel();
    engine::Task<void> CompleteAllLevel();
    void QuitGame();

private:
    engine::Task<void> BringInLevel();
    engine::Task<void> EndRun(bool success);
    void Role(const char* animation);
    void SetAlpha(float alpha);
};

} // namespace game
