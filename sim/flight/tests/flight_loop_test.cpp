#include "flight_fixture.h"
#include "sim/flight/flight_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ruvo::flight {
namespace {

// What the observer heard, in order: "started", "P" for a powered tick, "C"
// for a coast tick, "burned out"; and the result of the last tick.
struct Heard : FlightObserver {
    std::vector<std::string> calls;
    FlightEnd last = FlightEnd::Flying;
    void started(const sim::SimState&) override { calls.push_back("started"); }
    void ticked(const sim::SimState&, const TickOutcome& o) override {
        calls.push_back(o.coast ? "C" : "P");
        last = o.result;
    }
    void burned_out(const BurnoutState&) override { calls.push_back("burned out"); }
};

// The launches fly to the end of their run or through the coast ticks asked
// for; the observer hears every tick, the burnout between the phases.
TEST(FlightLoop, FliesARunToItsEnd) {
    struct Case {
        const char* what;
        double mass_flow, exhaust_velocity;
        std::int64_t max_steps;
        long long coast_ticks; // asked for
        FlightEnd end;
        bool in_coast;
        std::int64_t steps, powered_ticks;
    };
    const Case cases[] = {
        {"the default launch", 50, 5550, 100000000, 3, FlightEnd::Flying, false, 36001, 51},
        {"too weak to lift off", 10, 1000, 100000000, 3, FlightEnd::Collision, false, 0, 0},
        {"the step cap within the first tick", 50, 5550, 100, 3, FlightEnd::StepLimit, false, 100, 0},
        // A burn of one second to some 2 km/s: up a little, then back down.
        {"a short burn falls back", 17999, 1000, 100000000, 1000, FlightEnd::Collision, true, 101, 1},
    };
    for (const Case& c : cases) {
        testing::TraceRig rig;
        rig.s.MassFlow = c.mass_flow, rig.s.ExhaustVelocity = c.exhaust_velocity;
        rig.s.MaxBurnSteps = c.max_steps;
        Heard heard;
        const Flown run = fly_run(rig.s, {}, rig.file, c.coast_ticks, heard);
        EXPECT_EQ(run.end, c.end) << c.what;
        EXPECT_EQ(heard.last, c.end) << c.what;
        EXPECT_EQ(run.in_coast, c.in_coast) << c.what;
        EXPECT_EQ(run.steps, c.steps) << c.what;
        EXPECT_EQ(run.powered_ticks, c.powered_ticks) << c.what;
        const bool burned_out = c.end == FlightEnd::Flying || c.in_coast;
        EXPECT_EQ(run.burnout.has_value(), burned_out) << c.what;

        // The coast's ticks: all those asked for, or up to the one that ended the run.
        const auto coast_heard = std::count(heard.calls.begin(), heard.calls.end(), "C");
        if (c.in_coast) {
            EXPECT_GE(coast_heard, 1) << c.what;
            EXPECT_LT(coast_heard, c.coast_ticks) << c.what;
        } else {
            EXPECT_EQ(coast_heard, burned_out ? c.coast_ticks : 0) << c.what;
        }
        std::vector<std::string> expected{"started"};
        const long long powered_heard = c.powered_ticks + (burned_out ? 0 : 1);
        expected.insert(expected.end(), static_cast<std::size_t>(powered_heard), "P");
        if (burned_out) expected.push_back("burned out");
        expected.insert(expected.end(), static_cast<std::size_t>(coast_heard), "C");
        EXPECT_EQ(heard.calls, expected) << c.what;
    }
}

} // namespace
} // namespace ruvo::flight
