#pragma once
// One character tile of the question row: reset, revealed, appearing, right, wrong and flying
// away. Every animation first pauses the one running, so a new one always starts clean.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {
class CanvasGroup;
class Image;
class Text;
} // namespace engine

namespace game {

class JudgeTile : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> ThisCanvasGroup;
    engine::Handle<engine::Image> TileImage;
    engine::Handle<engine::Text> TileText;
    engine::SpritePtr CorrectSprite, ErrorSprite, ResetSprite;
    std::string Result;
    bool isAnswer = false;
    float DefaultX = 0, DefaultY = 0;

    void Fields(engine::FieldVisitor& v) override;

    // Reset to a character; the judged tile shows nothing.
    void UpdateInfo(const std::string& c, bool isEmpty);
    // Reveal the true character on the right-answer face.
    void UpdateInfo();
    void SetText(const std::string& text);
    void SaveDefaultPos();
    void playAppearAnim();
    void playDisappearAnim();
    void PlayCorrectAnim();
    void PlayErrorAnim(const std::string& errorWord);

    const std::string& shownText() const;

private:
    void NewSequence();
    engine::Sequence seq_;
};

} // namespace game
