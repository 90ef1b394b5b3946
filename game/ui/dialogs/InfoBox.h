#pragma once
// The toast: a short text that slides in, stays a moment and slides out, on real time. A new toast
// pushes the previous one out at once; a newer toast draws above an older one.

#include "game/core/TweenHolder.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

#include <string>
#include <string_view>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class InfoBox : public engine::Component {
public:
    static constexpr std::string_view UIPATH = "Common/InfoBox";
    using Argument = void;
    static constexpr float distance = 60;
    static constexpr float kSlideSeconds = 0.2f;

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> info;
    engine::Vector3 fixPos{0, 0, 0};
    float showTime = 1;
    TweenHolder gts;
    engine::Handle<engine::RectTransform> rectTransform;

    // The toast shown most recently, none once it has gone.
    static InfoBox* last();

    // Shows `text` for `time` seconds at `position` (anchored, in UI units). Throws when the toast's
    // window cannot be opened.
    static InfoBox* Show(const std::string& text, float time = 1, engine::Vector3 position = {});

    // Slides this toast away now and destroys it.
    void PopOutNow();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool poppedOut_ = false; // pushed out before its own life began
};

} // namespace game
