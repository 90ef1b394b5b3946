#pragma once
// One of the two retainers of the court: brought in (sliding from its own side), holding a
// candidate character in its bubble, tapped to answer, and kicked out when it wrote it wrong.
// Each side keeps only its latest load: a figure that arrives after a newer call is dropped.

#include "game/ui/widgets/EmptyGrapic.h"

#include "engine/Handle.h"
#include "engine/Task.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventHandlers.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class SkeletonAnimation;
class Text;
} // namespace engine

namespace game {

class JudgeOpenState;

class JudgeNPC : public EmptyGrapic, public engine::IPointerClickHandler {
public:
    static constexpr const char* kWifePath = "Assets/Res/UI/Wifes/wife_";
    static constexpr float kSlideDistance = 200; // starts this far toward its own side
    static constexpr float kKickDistance = 300;
    static constexpr float kKickTurn = 1360;

    bool IsLeft = false;
    engine::Handle<engine::Text> ShowText;
    engine::Handle<engine::RectTransform> WordTrans;
    engine::Handle<engine::SkeletonAnimation> Divorce;
    engine::Handle<engine::RectTransform> Holder; // where the figure stands
    engine::Handle<engine::Image> FaceImage;      // a mark over the head: pleased or downcast
    engine::SpritePtr HappySprite, SadSprite;
    engine::Handle<engine::GameObject> NPC;
    std::string Word;
    engine::Handle<JudgeOpenState> Father;
    int WifeID = 0;
    bool canClick = false;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    bool HasNPC() const { return static_cast<bool>(NPC); }
    // Brings the retainer `wifeID`, replacing the one present; ends when its figure stands.
    engine::Task<void> UpdateInfo(int wifeID, bool isShowTween);
    void ShowQuestion(JudgeOpenState* panel, const std::string& c);
    void HideAnswer(bool isShowTween);
    void PlayIdle();
    void UpdateFace(bool happy);
    void PlayBeDivorce();
    void ClearNPC();

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    engine::SkeletonAnimation* Skeleton() const;
    int loadSerial_ = 0;
};

} // namespace game
