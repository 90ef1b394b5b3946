/*
 * Works out a voice's place from clock readings alone: started at 10 and paused from 12 to 15, it
 * has 7 seconds elapsed at 20.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/Runtime.h"

#include <cmath>

namespace engine {

double VoiceTimeline::Elapsed(double now) const {
    double until = paused() ? pausedAt_ : now;
    return std::max(0.0, until - start_ - pausedFor_);
}

double VoiceTimeline::Position(double now) const {
    double e = Elapsed(now);
    if (length_ <= 0) return 0;
    return loop_ ? std::fmod(e, length_) : std::min(e, length_);
}

void VoiceTimeline::SetPaused(bool paused, double now) {
    // Pausing twice must keep the first pause time, or the time between would count as played.
    if (paused == this->paused()) return;
    if (paused) {
        pausedAt_ = now;
    } else {
        pausedFor_ += now - pausedAt_;
        pausedAt_ = -1;
    }
}

double AudioClockNow() {
    return Runtime::Current().realtimeSinceStartup();
}

} // namespace engine
