#pragma once
// Opens the story windows in a state worth a screenshot when its window opens, so the launcher can
// show them: "--window IdiomCollLayer/Showcase/Collection" (stories with none, some and all chips,
// claimed and not), ".../Story" (a claimed story's text under its whole banner) and
// "--window Rewards/Showcase/HalfScratched" (a chip card rubbed half open), ".../Opened" (rubbed
// open, with its reveal) and ".../Fresh" (not rubbed yet, with its hint).

#include "engine/Component.h"

#include <string>

namespace game {

class CollectionShowcase : public engine::Component {
public:
    std::string show;

    void Fields(engine::FieldVisitor& v) override { v.Field("show", show); }
    void Start() override;
};

} // namespace game
