#pragma once
// A stand-in for a particle emitter: it emits on a fixed schedule (particle k is born at k /
// emissionRate seconds into a cycle), so its timing is exact. A system that does not loop
// emits for `duration` and plays until its last particle has lived out `startLifetime`, that is
// duration + startLifetime after Play. Its renderer on the same object draws the live particles
// as quads flying out from the centre and fading.
//
// Played during a frame, it first advances in the next one.

#include "engine/anim/AnimationDriver.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component, public AnimationPlayer {
public:
    struct Particle {
        double age = 0;
        int index = 0; // birth order, which gives its direction
    };

    float duration = 1; // one cycle of emission, seconds
    bool loop = true;
    bool playOnAwake = true; // plays each time it is enabled
    float startLifetime = 1;
    float startSpeed = 100; // units per second
    float startSize = 16;
    Color startColor = Color::White();
    float emissionRate = 10; // particles per second
    int maxParticles = 1000;
    bool useUnscaledTime = false;

    ~ParticleSystem() override;
    void Fields(FieldVisitor& v) override;

    // From the start, unless paused (then it resumes) or already playing (then nothing changes).
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless told to clear.
    void Stop(bool withChildren = true, ParticleStopBehavior how = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the live particles; emission goes on.
    void Clear(bool withChildren = true);
    // Moves the system on by `seconds` at once; `restart` first clears it and starts it afresh.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    // Playing: from Play until it stops itself (not looping) or is stopped or paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    // Not playing, not paused, and no particle left.
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    // Emitting, or with particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Playback time within the current cycle.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void AdvanceFrame(float deltaTime, float unscaledDeltaTime) override;

private:
    std::vector<ParticleSystem*> Systems(bool withChildren);
    void Restart();
    void Step(double seconds);
    void MarkDrawn();

    bool playing_ = false, emitting_ = false, paused_ = false;
    double time_ = 0; // since Play
    long emitted_ = 0;
    int readyFrame_ = 0;
    std::vector<Particle> particles_;
};

// Draws the particle system on its object. The sorting fields say where effects sort among
// the canvas's other drawing.
class ParticleSystemRenderer : public Graphic {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    TexturePtr texture; // drawn on every particle; none draws plain squares

    ParticleSystemRenderer();
    void Fields(FieldVisitor& v) override;
    TexturePtr mainTexture() const override { return texture; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
};

} // namespace engine
