#pragma once
// Injectable random numbers: seeded for tests, or scripted value by value.

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed);

    static Random& Get(); // the runtime's generator

    void SetSeed(uint64_t seed);
    // The next draws of Value() come from this list (then the generator again); tests use it.
    void Script(std::initializer_list<double> values) { scripted_.insert(scripted_.end(), values); }

    // Uniform in [0, 1).
    double Value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    float Range(float min, float max);
    uint64_t Next64() { return engine_(); }

private:
    std::mt19937_64 engine_;
    std::deque<double> scripted_;
};

} // namespace engine
