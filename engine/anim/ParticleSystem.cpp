/*
 * Emits particles on a schedule worked out from elapsed time and stores just an age and a birth
 * index for each; the renderer derives direction, distance and fade from those. The driver calls
 * AdvanceFrame while the component is enabled, and both it and Simulate go through Step, which
 * ages, drops and emits particles and then ends a run that does not loop. Play, Stop, Pause and
 * Clear change state without moving time on. Changes to the live particles mark the renderer on
 * the same object dirty, so that it rebuilds its quads.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr double kEps = 1e-5;               // frame steps are floats summed into doubles
constexpr float kGoldenAngle = 2.39996323f; // spreads successive particles evenly round the circle

int FrameCount() {
    return Runtime::Current().time().frameCount;
}

} // namespace

// The driver holds raw pointers, so this one must be off its list before the object goes. Leaving
// a second time does nothing.
ParticleSystem::~ParticleSystem() {
    AnimationDriver::Leave(this);
}

void ParticleSystem::Fields(FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("emissionRate", emissionRate);
    v.Field("maxParticles", maxParticles);
    v.Field("useUnscaledTime", useUnscaledTime);
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Live particles are kept, so playing again after Stop adds to those still fading. The ready frame
// holds back AdvanceFrame, but not Simulate, which calls Step directly.
void ParticleSystem::Restart() {
    time_ = 0;
    emitted_ = 0;
    playing_ = emitting_ = true;
    paused_ = false;
    readyFrame_ = FrameCount() + 1;
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* s : Systems(withChildren)) {
        // A system paused after Stop, with particles still fading, just resumes the fade here; it
        // takes another Play to emit again.
        if (s->paused_)
            s->paused_ = false;
        else if (!s->playing_)
            s->Restart();
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior how) {
    for (auto* s : Systems(withChildren)) {
        // Dropping the pause as well lets the particles left behind go on ageing in AdvanceFrame.
        s->playing_ = s->emitting_ = s->paused_ = false;
        if (how == ParticleStopBehavior::StopEmittingAndClear) s->particles_.clear();
        s->MarkDrawn();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (auto* s : Systems(withChildren))
        if (s->playing_ || !s->particles_.empty()) s->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* s : Systems(withChildren)) {
        s->particles_.clear();
        s->MarkDrawn();
    }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (auto* s : Systems(withChildren)) {
        if (restart) {
            s->Restart();
            s->particles_.clear();
        }
        s->Step(std::max(0.f, seconds));
        s->MarkDrawn();
    }
}

float ParticleSystem::time() const {
    if (duration <= 0) return 0;
    // After 5 seconds with a duration of 2, a looping system answers 1 and one that does not loop
    // answers 2.
    return static_cast<float>(loop ? std::fmod(time_, duration) : std::min<double>(time_, duration));
}

// Old particles age before new ones are made, because a new one gets its full age from its birth
// time and would otherwise count the step twice. At rate 10, a first step of 0.25 makes particles
// 0, 1 and 2, born at 0, 0.1 and 0.2, with ages 0.25, 0.15 and 0.05.
void ParticleSystem::Step(double seconds) {
    double t1 = time_ + seconds;
    for (auto& p : particles_)
        p.age += seconds;
    std::erase_if(particles_, [this](const Particle& p) { return p.age + kEps >= startLifetime; });
    if (emitting_ && emissionRate > 0) {
        double end = loop ? std::numeric_limits<double>::infinity() : duration;
        // Particles that would already be dead are skipped, not made and dropped one by one.
        long firstAlive = static_cast<long>(std::ceil((t1 - startLifetime) * emissionRate));
        // The max keeps the count from running backwards, for instance early on, when the first
        // live index is negative. A jump to 10 seconds at rate 10 and lifetime 1 starts at
        // particle 90 instead of 0.
        emitted_ = std::max(emitted_, firstAlive);
        for (;;) {
            double birth = emitted_ / static_cast<double>(emissionRate);
            // A birth that falls on the end is left out: with duration 1 and rate 10 the last
            // particle is number 9, born at 0.9.
            if (birth > t1 + kEps || birth + kEps >= end) break;
            double age = std::max(0.0, t1 - birth);
            int index = static_cast<int>(emitted_++);
            // The index has already moved on, so a particle turned away by the cap is lost, not
            // delayed, and later births stay on schedule.
            if (age + kEps < startLifetime && static_cast<int>(particles_.size()) < maxParticles)
                particles_.push_back({age, index});
        }
    }
    time_ = t1;
    // This follows emission so that a step crossing the end still makes the births due before it.
    // With duration 1 and lifetime 1, emission stops at 1 and playing at 2.
    if (!loop) {
        if (emitting_ && time_ + kEps >= duration) emitting_ = false;
        if (playing_ && time_ + kEps >= duration + startLifetime) {
            playing_ = false;
            particles_.clear();
        }
    }
}

void ParticleSystem::MarkDrawn() {
    if (auto* r = gameObject()->GetComponent<ParticleSystemRenderer>()) r->SetVerticesDirty();
}

void ParticleSystem::OnEnable() {
    AnimationDriver::Join(this);
    if (playOnAwake) Restart();
}

void ParticleSystem::OnDisable() {
    AnimationDriver::Leave(this);
    // A hidden system starts afresh.
    playing_ = emitting_ = paused_ = false;
    particles_.clear();
    MarkDrawn();
}

void ParticleSystem::AdvanceFrame(float deltaTime, float unscaledDeltaTime) {
    if (paused_ || FrameCount() < readyFrame_) return;
    // Particles left after Stop keep the system stepping; once they are gone it no longer asks for
    // mesh rebuilds.
    if (!playing_ && particles_.empty()) return;
    Step(useUnscaledTime ? unscaledDeltaTime : deltaTime);
    MarkDrawn();
}

ParticleSystemRenderer::ParticleSystemRenderer() {
    raycastTarget = false;
}

void ParticleSystemRenderer::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("sortingLayerName", sortingLayerName);
    v.Field("sortingOrder", sortingOrder);
    v.Field("texture", texture);
}

void ParticleSystemRenderer::OnPopulateMesh(VertexHelper& vh) {
    auto* ps = gameObject()->GetComponent<ParticleSystem>();
    if (!ps) return;
    // The floor keeps the fade below from dividing by zero when the lifetime is zero.
    float life = std::max(ps->startLifetime, 1e-6f);
    float half = ps->startSize / 2;
    for (const auto& p : ps->particles()) {
        // Direction depends on the index alone, so a particle flies in a straight line. At speed
        // 100, lifetime 1 and age 0.5 it is 50 units out with half its alpha.
        float angle = p.index * kGoldenAngle;
        float dist = ps->startSpeed * static_cast<float>(p.age);
        float cx = std::cos(angle) * dist, cy = std::sin(angle) * dist;
        float fade = 1 - static_cast<float>(p.age) / life;
        Color c{ps->startColor.r * color.r, ps->startColor.g * color.g, ps->startColor.b * color.b,
                ps->startColor.a * color.a * fade};
        Color32 c32 = Color32::From(c);
        UIVertex q[4] = {{{cx - half, cy + half, 0}, c32, {0, 0}, {}},
                         {{cx + half, cy + half, 0}, c32, {1, 0}, {}},
                         {{cx + half, cy - half, 0}, c32, {1, 1}, {}},
                         {{cx - half, cy - half, 0}, c32, {0, 1}, {}}};
        vh.AddQuad(q);
    }
}

} // namespace engine
