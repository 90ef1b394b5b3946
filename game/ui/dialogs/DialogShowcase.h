#pragma once
// Raises one of the common dialogs when its window opens, so the launcher can show (and screenshot)
// a dialog over another window: "--window Sample --window Common/Showcase/Confirm".

#include "engine/Component.h"

#include <string>

namespace game {

class DialogShowcase : public engine::Component {
public:
    // "toast", "waiting", "errorbox", "confirm", "tip", "messagebox", "needsync", "closeconfirm" or "getcoin"
    // (the out-of-energy dialog 100 s after the last point).
    std::string show;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
};

} // namespace game
