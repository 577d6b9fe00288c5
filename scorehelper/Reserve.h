#pragma once

#include <chrono>
#include <cstddef>
#include <ctime>
#include <optional>
#include <span>

namespace scorehelper
{

// A spare as the helper finds it: empty (never a list, or laid anew), or an
// old list, resting since it was swapped out.
struct ReserveStand {
    bool leeg = false;
    timespec rustSinds{};
};

// What to do with the spares found.
struct ReserveKeus {
    std::size_t index = 0;             // the spare to write
    std::chrono::nanoseconds wacht{0}; // after waiting this long
};

// An empty spare at once; otherwise the one resting longest, once it has
// rested rust. A rest that began far in the future (the clock was set back)
// counts as over, so that no save waits for a clock. Nothing without spares.
std::optional<ReserveKeus> kiesReserve(std::span<const ReserveStand> reserves, timespec nu,
                                       std::chrono::nanoseconds rust);

} // namespace scorehelper
