// SPDX-License-Identifier: MIT
#pragma once
#include "mazefarmcore.h"
#include "tavolix.h"

#include <cstdint>
#include <vector>

// Grows a run of square mazes from one grid's roads and shape in several
// threads and hands them out in order (MazeFarmCore), each in a Tavolix of
// its own.
class MazeFarm : public MazeFarmCore {
public:
    struct Grown : MazeFarmCore::Grown {
        Tavolix maze;
    };
    using Order = OrderOf<Grown>;

    // The roads, shape, ends and growing options are taken from `roads` now;
    // it is not read again.
    MazeFarm(const Tavolix &roads, Order order);
    // Stops the growing and waits for the threads.
    ~MazeFarm() override;

    Grown *next() { return static_cast<Grown *>(MazeFarmCore::next()); }
    Grown *next(std::chrono::milliseconds wait, bool &ready)
    {
        return static_cast<Grown *>(MazeFarmCore::next(wait, ready));
    }

    // The core's order of a farm whose mazes are G: its work after the growing given G.
    template <typename G>
    static MazeFarmCore::Order coreOrder(OrderOf<G> order)
    {
        MazeFarmCore::Order core{order.count, order.firstSeed, std::move(order.wanted), order.jobs, {}};
        if (order.after)
            core.after = [after = std::move(order.after)](MazeFarmCore::Grown &g) { after(static_cast<G &>(g)); };
        return core;
    }

private:
    std::unique_ptr<MazeFarmCore::Grown> make() const override;
    void back(MazeFarmCore::Grown &grown) const override;
    MazeMeasures growOnce(MazeFarmCore::Grown &grown, std::uint32_t seed, MeasureWork &work) const override;
    std::int64_t insideCount(const MazeFarmCore::Grown &grown) const override;

    int width, height;
    std::int32_t straightness, wallStop;
    std::vector<CellWord> words;
};
