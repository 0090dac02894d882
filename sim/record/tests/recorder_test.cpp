#include "record_fixture.h"
#include "sim/flight/jet.h"
#include "sim/record/recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ruvo::record {
namespace {

// What the default launch's run holds: the launch point, one sample per
// powered tick, the burnout, then one per coast tick, in time order.
TEST(Recorder, DefaultLaunchGivesASampleATickWithTheBurnoutBetween) {
    flight::TickOutcome burnout;
    sim::SimState s = flight::testing::default_launch();
    const RunRecord run = testing::fly(s, 100, &burnout);
    const Series& ser = run.series;
    ASSERT_TRUE(burnout.burnout.has_value());
    const flight::BurnoutState& b = *burnout.burnout;

    // 50 whole powered ticks, then the burnout's tick.
    ASSERT_EQ(ser.powered, 1u + 50 + 1);
    ASSERT_EQ(ser.size(), ser.powered + 100);
    EXPECT_EQ(ser.time[0], 0);
    EXPECT_EQ(ser.altitude[0], 0);
    EXPECT_EQ(ser.latitude[0], 35);
    EXPECT_EQ(ser.longitude[0], 137);
    EXPECT_NEAR(ser.time[1], 7.18, 1e-9);

    const std::size_t k = ser.powered - 1; // the burnout sample
    EXPECT_EQ(ser.time[k], b.burn_time);
    EXPECT_EQ(ser.speed[k], b.speed);
    EXPECT_EQ(ser.altitude[k], b.altitude);
    EXPECT_EQ(ser.latitude[k], b.latitude);
    EXPECT_EQ(ser.longitude[k], b.longitude);
    ASSERT_TRUE(run.burnout.has_value() && run.elements.has_value());
    EXPECT_EQ(run.burnout->speed, b.speed);
    EXPECT_EQ(run.burnout->energy, ser.energy[k]);
    EXPECT_EQ(run.elements->eccentricity, b.elements.Eccentricity);
    EXPECT_EQ(run.elements->period, b.elements.OrbitPeriod);
    // The coast's time goes on from the burnout's.
    EXPECT_NEAR(ser.time[k + 1], b.burn_time + 7.18, 1e-9);
    EXPECT_EQ(run.end, flight::FlightEnd::Closed);
    EXPECT_EQ(run.launch.Elevation, 85);

    for (std::size_t i = 1; i < ser.size(); ++i) {
        EXPECT_GT(ser.time[i], ser.time[i - 1]) << i;
        EXPECT_GE(ser.ground_distance[i], ser.ground_distance[i - 1]) << i;
        EXPECT_LE(std::abs(ser.latitude[i]), 90) << i;
        EXPECT_LE(std::abs(ser.longitude[i]), 180) << i;
    }
    // A tick moves the rocket at most 7.18 s x its speed along the ground.
    for (std::size_t i = 1; i < ser.size(); ++i)
        EXPECT_LT(ser.ground_distance[i] - ser.ground_distance[i - 1], 7.2 * 10) << i;
}

// The lesson of the energy chart: the specific energy grows only while the
// engine burns and stays flat in the coast, where gravity alone acts. Over
// the 1000 coast ticks (7180 s, a quarter of the default orbit's period) of
// the default launch the coast integrator's energy spreads by 1.57e-4
// km^2/s^2 (157 J/kg, 1.6e-5 of the energy -9.7715 MJ/kg); held below 2e-4.
TEST(Recorder, EnergyGrowsOnlyInTheBurnAndStaysFlatInTheCoast) {
    const RunRecord run = testing::fly_default(1000);
    const Series& ser = run.series;
    ASSERT_EQ(ser.size(), ser.powered + 1000);
    for (std::size_t i = 1; i < ser.powered; ++i)
        EXPECT_GT(ser.energy[i], ser.energy[i - 1]) << "powered sample " << i;
    EXPECT_NEAR(ser.energy[0], -62.4, 0.1);
    const auto [lo, hi] = std::minmax_element(
        ser.energy.begin() + static_cast<std::ptrdiff_t>(ser.powered - 1), ser.energy.end());
    EXPECT_NEAR(*lo, -9.7715, 1e-3);
    EXPECT_LT(*hi - *lo, 2e-4);
}

// A long coast is kept whole at a coarser step: at most kMaxSamples coast
// samples, the first one and the time order kept, reaching the last tick's
// neighbourhood.
TEST(Recorder, LongCoastIsThinnedNotCut) {
    const RunRecord run = testing::fly_default(5000);
    const Series& ser = run.series;
    const std::size_t coast = ser.size() - ser.powered;
    EXPECT_LE(coast, kMaxSamples);
    EXPECT_GT(coast, kMaxSamples / 2);
    EXPECT_NEAR(ser.time[ser.powered], ser.time[ser.powered - 1] + 7.18, 1e-9);
    for (std::size_t i = 1; i < ser.size(); ++i)
        ASSERT_GT(ser.time[i], ser.time[i - 1]) << i;
    const double burn = ser.time[ser.powered - 1];
    EXPECT_GT(ser.time.back(), burn + 7.18 * 4990);
}

TEST(Recorder, CollisionEndsTheRunAndAnUntickedRunIsNotFlown) {
    // A rocket too weak to climb far: straight up, then down again in the coast.
    const RunRecord fell = testing::fly_default(10000, [](sim::SimState& s) {
        s.Elevation = 90;
        s.MassRatio = 0.5, s.ExhaustVelocity = 4500;
    });
    EXPECT_EQ(fell.end, flight::FlightEnd::Collision);
    ASSERT_TRUE(fell.burnout.has_value());
    EXPECT_GT(fell.series.size(), fell.series.powered + 2);
    // Up and down: the coast starts level (optEL 0), so the burnout is the
    // highest point, and the last sample is on the way down.
    const auto top = std::max_element(fell.series.altitude.begin(), fell.series.altitude.end());
    EXPECT_EQ(top - fell.series.altitude.begin(), static_cast<std::ptrdiff_t>(fell.series.powered - 1));
    EXPECT_LT(fell.series.altitude.back(), *top / 2);

    sim::SimState s = flight::testing::default_launch();
    flight::commit_run(s);
    Recorder idle(RunKind::Trace, s.committed, s);
    EXPECT_FALSE(idle.has_flown());
    idle.close();
    EXPECT_FALSE(idle.has_flown());
}

TEST(Recorder, JetExperimentSamplesEveryTickAndKeepsItsBurnout) {
    sim::SimState s = flight::testing::default_launch();
    const sim::LaunchParams entered = s.launch();
    flight::JetFlight flight(s);
    Recorder rec(RunKind::Jet, entered, s);
    flight.set_tick_observer([&](const sim::SimState& st) { rec.jet_tick(st); });
    while (!flight.run(5000)) {
    }
    rec.jet_end(s, flight.result());
    ASSERT_EQ(flight.result().end, flight::FlightEnd::BurnedOut);
    const RunFlight& run = rec.run();
    EXPECT_TRUE(rec.has_flown());
    EXPECT_EQ(run.kind, RunKind::Jet);
    EXPECT_EQ(run.end, flight::FlightEnd::BurnedOut);
    EXPECT_EQ(run.series.powered, run.series.size());
    EXPECT_EQ(run.series.size(), 1u + 50 + 1);
    ASSERT_TRUE(run.burnout.has_value());
    EXPECT_EQ(run.burnout->speed, flight.result().burnout->speed);
    EXPECT_EQ(run.series.time.back(), flight.result().burnout->burn_time);
    // The same burn as the trace window's: the same figures at burnout.
    const RunRecord traced = testing::fly_default(0);
    EXPECT_EQ(run.burnout->burn_time, traced.burnout->burn_time);
    EXPECT_EQ(run.series.speed[10], traced.series.speed[10]);

    // A cancelled experiment is not kept.
    sim::SimState c = flight::testing::default_launch();
    flight::JetFlight cancelled(c);
    Recorder none(RunKind::Jet, c.launch(), c);
    cancelled.run(100);
    cancelled.cancel();
    none.jet_end(c, cancelled.result());
    EXPECT_FALSE(none.has_flown());
}

} // namespace
} // namespace ruvo::record
