#pragma once
// Plays one named effect when its object starts; window files set the name.

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>

namespace game {

class SoundPlayer : public engine::Component {
public:
    std::string soundName;

    // Attaches a player of `name` to the object, so the effect plays when the object starts.
    static SoundPlayer* Play(engine::GameObject* go, const std::string& name);

    void Fields(engine::FieldVisitor& v) override { v.Field("soundName", soundName); }
    void Start() override;
};

// The sound components window files may name (SoundPlayer and the engine's audio components).
void RegisterSoundComponents();

} // namespace game
