#pragma once
// One retainer in the handbook: name, count when owned more than once, the portrait (an ink
// silhouette with its description while not owned); a tap opens the detail popup.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventHandlers.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

struct ConfWifeInfo;
class WifeTitle;

class WifeCell : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Handle<engine::Text> Name;
    engine::Handle<engine::Text> Count;
    engine::Handle<engine::Text> Des;
    engine::Handle<engine::Image> Icon;
    int thisID = 0;
    int WifeCount = 0;
    engine::Handle<WifeTitle> ThisWifeTitle;
    int InTitleIndex = 0;
    const ConfWifeInfo* ThisConfig = nullptr;

    static std::string PortraitPath(int id);
    // Gives the portrait the single-colour material and its ink tint, or its own look back.
    static void SetOneColor(engine::Image* icon, const engine::MaterialPtr& oneColor, bool on);

    void Fields(engine::FieldVisitor& v) override;
    engine::Task<void> UpdateInfo(int id, int count, engine::MaterialPtr oneColor);
    void SetWifeTitle(WifeTitle* title, int index);
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

} // namespace game
