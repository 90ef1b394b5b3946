#pragma once
// Opens one of the home screen's parts in a state worth looking at, so the launcher can
// screenshot it: "--window Sample --window MarryLayer/Showcase/Marry". `show` names the state:
// "marry" (a sedan tapped, the prizes revealing), "rewards" (three received items with the energy
// bar, the first taken), "handbook" (a retinue with doubles, scrolled to one retainer),
// "handbook_detail" (the detail popup over it).

#include "engine/Component.h"
#include "engine/Task.h"

#include <string>

namespace game {

class HomePartsShowcase : public engine::Component {
public:
    std::string show;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Task<void> Play();
};

} // namespace game
