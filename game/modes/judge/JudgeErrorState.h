#pragma once
// The wrong-answer panel: the idiom explained, then give up (the run is reported as failed) or
// continue the same question after a rewarded video, with the seconds left when it stopped.

#include "game/data/config/ConfRecords.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class JudgeOpenState;

class JudgeErrorState : public engine::Component {
public:
    static constexpr const char* VideoType = "judge";

    engine::Handle<engine::Text> IdiomText, PronText, ExplText;
    engine::Handle<engine::Button> CloseBtn, ContinueBtn;
    engine::Handle<JudgeOpenState> Fahter;
    int64_t leftTime = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void UpdaetInfo(JudgeOpenState* panel, const ConfJudge& question, int64_t remaining);
    void OnClickClose();
    engine::Task<void> OnClickContinue();

private:
    bool watching_ = false;
    std::vector<engine::Subscription> clicks_;
};

} // namespace game
