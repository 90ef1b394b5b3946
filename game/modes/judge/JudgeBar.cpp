#include "game/modes/judge/JudgeBar.h"

#include "game/modes/judge/JudgeData.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void JudgeBar::Fields(engine::FieldVisitor& v) {
    v.Field("ThisSlider", ThisSlider);
    v.Field("ProText", ProText);
}

float JudgeBar::value() const {
    return ThisSlider ? ThisSlider->fillAmount : 0;
}

void JudgeBar::UpdateInfo(bool animate) {
    const int count = JudgeData::Ins().CorrectCnt;
    const float to = static_cast<float>(count) / JudgeData::QuestionCount;
    if (ThisSlider) {
        engine::Image* bar = ThisSlider.Get();
        engine::Tweens::Kill(bar);
        if (animate)
            engine::Tweens::To<float>([bar] { return bar->fillAmount; }, [bar](float f) { bar->SetFillAmount(f); }, to, 0.3f)
                .SetTarget(bar);
        else
            bar->SetFillAmount(to);
    }
    if (ProText) ProText->SetText(std::to_string(count) + "/ 21题");
}

} // namespace game
