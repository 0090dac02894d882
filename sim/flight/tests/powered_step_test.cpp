#include "base/pi.h"
#include "sim/flight/powered_step.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruvo::flight {
namespace {

constexpr double kMu = 398600.528335;
constexpr double kR = 6378;

// Without gravity the thrust acceleration is constant over a step, where the
// fourth-order stages are exact: P' = P + V h + a h^2 / 2, V' = V + a h.
TEST(PoweredStep, ConstantThrustWithoutGravityIsExact) {
    struct Case {
        double FE, FA;
    };
    for (const Case c : {Case{0, 0}, Case{90, 0}, Case{45, 30}, Case{10, 250}}) {
        StepIn in{{0, 0, 7000}, {0.1, -0.2, 0.3}, 7000, 20000, 50, 5550, c.FE, c.FA, 0, 0.5};
        const StepOut o = powered_step(in);
        const double a = 5.55 * 50 / 20000;
        const double fe = geo::rad(c.FE), fa = geo::rad(c.FA);
        const geo::Vec3 acc{a * std::cos(fe) * std::cos(fa), a * std::cos(fe) * std::sin(fa),
                            a * std::sin(fe)};
        EXPECT_NEAR(o.P.x, 0.1 * 0.5 + acc.x * 0.125, 1e-12) << c.FE << ' ' << c.FA;
        EXPECT_NEAR(o.P.y, -0.2 * 0.5 + acc.y * 0.125, 1e-12) << c.FE << ' ' << c.FA;
        EXPECT_NEAR(o.P.z, 7000 + 0.3 * 0.5 + acc.z * 0.125, 1e-9) << c.FE << ' ' << c.FA;
        EXPECT_NEAR(o.V.x, 0.1 + acc.x * 0.5, 1e-14);
        EXPECT_NEAR(o.V.y, -0.2 + acc.y * 0.5, 1e-14);
        EXPECT_NEAR(o.V.z, 0.3 + acc.z * 0.5, 1e-14);
        EXPECT_DOUBLE_EQ(o.r, geo::length(o.P));
        EXPECT_DOUBLE_EQ(o.speed, geo::length(o.V));
    }
}

// Gravity uses the distance at the start of the step for all four stages,
// not the distance of the trial positions: with r passed larger than |P| the
// pull is weaker by (|P| / r)^3.
TEST(PoweredStep, GravityUsesTheDistanceGivenForTheWholeStep) {
    StepIn in{{0, 0, kR}, {0, 0, 0}, kR, 20000, 0, 5550, 90, 0, kMu, 0.01};
    const StepOut near = powered_step(in);
    in.r = 2 * kR;
    const StepOut far = powered_step(in);
    EXPECT_NEAR(near.V.z, -kMu / (kR * kR) * 0.01, 1e-12);
    EXPECT_NEAR(far.V.z, near.V.z / 8, 1e-15);
}

// The elevation grows by the angle a step subtends at the centre.
TEST(PoweredStep, ElevationGrowthTable) {
    struct Case {
        double FE;
        geo::Vec3 V;
    };
    for (const Case c : {Case{0, {7.9, 0, 0}}, Case{30, {3, 2, 1}}, Case{85, {0.4, 0, 0.1}}}) {
        const StepIn in{{0, 0, kR}, c.V, kR, 20000, 50, 5550, c.FE, 30, kMu, 0.01};
        const StepOut o = powered_step(in);
        const double ds = std::hypot(o.P.x, o.P.y, o.P.z - kR);
        const double fe = geo::rad(c.FE);
        const double expected = c.FE + geo::deg(std::atan(ds * std::cos(fe) / (ds * std::sin(fe) + kR)));
        EXPECT_NEAR(o.FE, expected, 1e-13) << c.FE;
        EXPECT_GT(o.FE, c.FE) << c.FE;
    }
    // Straight up, the step subtends nothing: the elevation stays exactly 90.
    const StepIn up{{0, 0, kR}, {0.38, 0, 1}, kR, 20000, 50, 5550, 90, 30, kMu, 0.01};
    EXPECT_EQ(powered_step(up).FE, 90);
}

// A circular orbit under gravity alone keeps its radius through many steps.
TEST(PoweredStep, CircularOrbitKeepsItsRadius) {
    const double r0 = 7000, v = std::sqrt(kMu / r0);
    StepIn in{{0, 0, r0}, {v, 0, 0}, r0, 1000, 0, 1000, 0, 0, kMu, 0.01};
    for (int i = 0; i < 100000; ++i) {
        const StepOut o = powered_step(in);
        in.P = o.P;
        in.V = o.V;
        in.r = o.r;
    }
    EXPECT_NEAR(in.r, r0, 1e-6);
    EXPECT_NEAR(geo::length(in.V), v, 1e-9);
}

TEST(CoastStep, MatchesThePoweredStepWithoutThrust) {
    const StepIn in{
        {6900, 1200, 0}, {-1.1, 7.3, 0}, std::hypot(6900.0, 1200.0), 1000, 0, 1000, 0, 0, kMu, 0.01};
    const StepOut p = powered_step(in);
    const CoastOut c = coast_step(6900, 1200, -1.1, 7.3, in.r, kMu, 0.01);
    EXPECT_DOUBLE_EQ(c.x, p.P.x);
    EXPECT_DOUBLE_EQ(c.y, p.P.y);
    EXPECT_DOUBLE_EQ(c.vx, p.V.x);
    EXPECT_DOUBLE_EQ(c.vy, p.V.y);
    EXPECT_DOUBLE_EQ(c.r, p.r);
    EXPECT_DOUBLE_EQ(c.speed, p.speed);
}

// The default rocket flown to burnout with nothing but this step: the counts
// and the figures the jet experiment reports for it.
TEST(PoweredStep, DefaultRocketReachesItsReferenceFigures) {
    const double spin = 2 * kPi * 6378 / 86160 * std::cos(35 / 180.0 * kPi);
    StepIn in{{0, 0, kR}, {spin, 0, 0}, kR, 20000, 50, 5550, 85, 30, kMu, 0.01};
    double burn = 20000 * (1 - 0.1) / 50, t = 0, speed = spin;
    int steps = 0;
    while (burn > 0) {
        const StepOut o = powered_step(in);
        ASSERT_GT(o.r, kR) << "step " << steps;
        in.P = o.P;
        in.V = o.V;
        in.FE = o.FE;
        in.r = o.r;
        speed = o.speed;
        ++steps;
        t += 0.01;
        burn -= 0.01;
        in.m -= in.mdot * 0.01;
    }
    EXPECT_EQ(steps, 36001);
    EXPECT_NEAR(speed, 9.513, 0.0005) << "speed km/s";
    EXPECT_NEAR(in.r - kR, 867.0, 0.05) << "altitude km";
    EXPECT_NEAR(t, 360.0, 0.05) << "burn time s";
    EXPECT_NEAR(5550 / (9.8 * (kR / in.r) * (kR / in.r)), 730.8, 0.05) << "specific impulse s";
    EXPECT_NEAR(in.FE, 85.6, 0.05) << "burnout elevation deg";
}

} // namespace
} // namespace ruvo::flight
