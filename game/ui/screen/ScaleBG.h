#pragma once
// Scales a background designed 640 wide to the logical width, once; it runs again only when
// re-enabled.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"

namespace game {

class ScaleBG : public engine::Component {
public:
    engine::Handle<engine::RectTransform> rt;

    void Awake() override { rt = transform(); }
    void Update() override;
};

} // namespace game
