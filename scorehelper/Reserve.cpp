#include "Reserve.h"

namespace scorehelper
{

namespace
{

std::chrono::nanoseconds alsDuur(const timespec& t)
{
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// How long the spare must still rest.
std::chrono::nanoseconds nogTeRusten(const ReserveStand& reserve, timespec nu,
                                     std::chrono::nanoseconds rust)
{
    if (reserve.leeg)
        return std::chrono::nanoseconds(0);
    const std::chrono::nanoseconds gerust = alsDuur(nu) - alsDuur(reserve.rustSinds);
    if (gerust >= rust || gerust <= -rust)
        return std::chrono::nanoseconds(0);
    return rust - gerust;
}

} // namespace

std::optional<ReserveKeus> kiesReserve(std::span<const ReserveStand> reserves, timespec nu,
                                       std::chrono::nanoseconds rust)
{
    // Among spares ready alike, an empty one first, then the one swapped out
    // longest ago: the most time for a slow reader of the old list.
    const auto eerder = [&](std::size_t a, std::chrono::nanoseconds wachtA, const ReserveKeus& b) {
        if (wachtA != b.wacht)
            return wachtA < b.wacht;
        if (reserves[a].leeg != reserves[b.index].leeg)
            return reserves[a].leeg;
        return alsDuur(reserves[a].rustSinds) < alsDuur(reserves[b.index].rustSinds);
    };
    std::optional<ReserveKeus> keus;
    for (std::size_t i = 0; i < reserves.size(); ++i) {
        const std::chrono::nanoseconds wacht = nogTeRusten(reserves[i], nu, rust);
        if (!keus || eerder(i, wacht, *keus))
            keus = ReserveKeus{i, wacht};
    }
    return keus;
}

} // namespace scorehelper
