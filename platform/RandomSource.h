#pragma once

#include <random>

// The game's source of chance: reseeded from the clock before every draw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    // A value uniform in [0, 1).
    virtual double next() = 0;
};

class ClockRandomSource final : public RandomSource {
public:
    void reseedFromClock() override;
    double next() override;

private:
    std::mt19937_64 m_engine{std::random_device{}()};
    unsigned long long m_reseeds = 0;
};
