#pragma once
// Fills a recycling list with `count` sample rows ("第1项", …) when its window opens, so the
// launcher can show (and screenshot) a list: "--window Common/Showcase/PageGrid".

#include "engine/Component.h"
#include "engine/Handle.h"

namespace game {

class FastListUI;

class ListShowcase : public engine::Component {
public:
    engine::Handle<FastListUI> list;
    int count = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
};

} // namespace game
