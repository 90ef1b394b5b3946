/*
 * Takes scripted values first, then the seeded engine's; both Range forms draw through Value, so a
 * script steers them too.
 */
#include "engine/Random.h"

#include "engine/Runtime.h"

#include <cmath>

namespace engine {

Random::Random(uint64_t seed) : engine_(seed) {}

Random& Random::Get() {
    return Runtime::Current().random();
}

void Random::SetSeed(uint64_t seed) {
    engine_.seed(seed);
    scripted_.clear();
}

double Random::Value() {
    if (!scripted_.empty()) {
        double v = scripted_.front();
        scripted_.pop_front();
        return v;
    }
    return std::generate_canonical<double, 53>(engine_);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // A double, since the difference of two ints can overflow.
    double span = static_cast<double>(maxExclusive) - minInclusive;
    int v = minInclusive + static_cast<int>(std::floor(Value() * span));
    // A scripted 1.0 would reach maxExclusive: Range(0, 3) computes 3 and returns 2.
    return v >= maxExclusive ? maxExclusive - 1 : v;
}

float Random::Range(float min, float max) {
    return min + static_cast<float>(Value()) * (max - min);
}

} // namespace engine
