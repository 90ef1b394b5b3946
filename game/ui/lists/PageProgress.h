#pragma once
// A row of step dots: PagePoint is one dot, PageProgress builds `count` of them at start and
// fills or empties them step by step.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Texture.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class PagePoint : public engine::Component {
public:
    engine::SpritePtr fullSprite;
    engine::SpritePtr emptySprite;

    void Fields(engine::FieldVisitor& v) override;
    void MakeFull();
    void MakeEmpty();
};

class PageProgress : public engine::Component {
public:
    int count = 0;
    engine::Vector2 pointSpace{0, 0};
    engine::Handle<engine::GameObject> point;
    std::vector<engine::Handle<PagePoint>> points;
    // The last dot filled by the step operations.
    int index = -1;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void TakeStep(int steps);
    void UndoStep(int steps);
    // Sets every dot directly; the step index stays.
    void SetProgress(int progress);
};

} // namespace game
