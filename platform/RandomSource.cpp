#include "RandomSource.h"

#include <chrono>
#include <cstdint>

void ClockRandomSource::reseedFromClock()
{
    // Several reseeds can fall within one clock tick; the counter keeps two
    // such draws from repeating each other.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto ticks = static_cast<unsigned long long>(now);
    ++m_reseeds;
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                       static_cast<std::uint32_t>(m_reseeds), std::random_device{}()};
    m_engine.seed(seed);
}

double ClockRandomSource::next()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
}
