/*
 * Tests how commit_run turns the launch values of a freshly initialized SimState into a starting
 * flight state, and how restore_committed brings those values back afterwards. A ground launch
 * starts moving east at the Earth's surface speed for the launch latitude. A launch from altitude
 * starts with no Earth spin, pointed by azimuth and elevation. restore_committed puts back the
 * user's launch values and leaves flight results such as position and eccentricity as they are.
 */
#include "sim/flight/run.h"
#include "sim/params/defaults.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ruvo::sim;
using ruvo::flight::commit_run;
using ruvo::flight::restore_committed;

namespace {

// Builds the default parameters, the ones every test starts from.
SimState default_launch() {
    SimState s;
    init(s, nullptr);
    return s;
}

} // namespace

TEST(CommitRun, DefaultGroundLaunch) {
    SimState s = default_launch();
    s.ZoomOn = s.SatViewOn = s.BurnOver = 1;
    s.FlightTime = 99;
    commit_run(s);
    // 0.46511 km/s at the equator times cos 35° (the default latitude) gives about 0.3810 km/s.
    EXPECT_NEAR(s.EarthSpin, 0.46511 * std::cos(35.0 / 180 * ruvo::kPi), 1e-5);
    EXPECT_NEAR(s.EarthSpin, 0.381, 5e-4);
    EXPECT_EQ(s.VelX, s.EarthSpin);
    EXPECT_EQ(s.VelY, 0);
    EXPECT_EQ(s.VelZ, 0);
    EXPECT_EQ(s.Velocity, s.EarthSpin);
    EXPECT_EQ(s.Speed, s.EarthSpin);
    // The committed copy keeps the user's entered velocity, 0, while Velocity now holds the
    // inertial speed.
    EXPECT_EQ(s.committed.Velocity, 0);
    EXPECT_EQ(s.RadiusVector, 6378);
    EXPECT_EQ(s.OrbitRadius, 6378);
    EXPECT_EQ(s.PosZ, 6378);
    EXPECT_EQ(s.OriginZ, 6378);
    EXPECT_EQ(s.BurnTime, 360);
    EXPECT_EQ(s.StepMs, 10);
    EXPECT_EQ(s.FlightAzimuth, 30);
    EXPECT_EQ(s.FlightElevation, 85);
    // Commit clears the view and burn flags and resets the flight clock.
    EXPECT_EQ(s.ZoomOn + s.SatViewOn + s.BurnOver, 0);
    EXPECT_EQ(s.FlightTime, 0);
}

TEST(CommitRun, LaunchFromAltitudeHasNoEarthSpinAndPointsByAzimuth) {
    struct Case {
        double azimuth;
        double east, north; // unit direction of the horizontal velocity
    };
    // Azimuth 0 points east and 90 north, while -90 and 270 both point south.
    for (const Case c :
         {Case{0, 1, 0}, Case{90, 0, 1}, Case{-90, 0, -1}, Case{270, 0, -1}, Case{180, -1, 0}}) {
        SimState s = default_launch();
        s.Altitude = 300;
        s.Velocity = 7.8;
        s.Azimuth = c.azimuth;
        s.Elevation = 1;
        commit_run(s);
        // 7.8 × cos 1° ≈ 7.7988 km/s lies in the horizontal plane.
        const double horiz = 7.8 * std::cos(1.0 / 180 * ruvo::kPi);
        EXPECT_EQ(s.EarthSpin, 0) << c.azimuth;
        EXPECT_NEAR(s.VelX, horiz * c.east, 1e-12) << c.azimuth;
        EXPECT_NEAR(s.VelY, horiz * c.north, 1e-12) << c.azimuth;
        EXPECT_NEAR(s.VelZ, 7.8 * std::sin(1.0 / 180 * ruvo::kPi), 1e-12) << c.azimuth;
        // 6378 + 300 km altitude.
        EXPECT_EQ(s.RadiusVector, 6678) << c.azimuth;
        EXPECT_EQ(s.Speed, 7.8) << c.azimuth;
    }
}

TEST(CommitRun, GroundLaunchStartsEastwardWhateverTheAzimuth) {
    for (double az : {-360.0, -90.0, 0.0, 90.0, 180.0, 359.0}) {
        SimState s = default_launch();
        s.Azimuth = az;
        commit_run(s);
        EXPECT_GT(s.VelX, 0) << az;
        EXPECT_EQ(s.VelY, 0) << az;
        EXPECT_EQ(s.VelZ, 0) << az;
    }
}

TEST(RestoreCommitted, PutsBackTheTenValuesAndLeavesTheFlight) {
    SimState s = default_launch();
    commit_run(s);
    const SimState committed = s;
    // What a flight overwrites, and a preset chosen during the run.
    s.LaunchLat = 40.1;
    s.LaunchLon = 150.2;
    s.Altitude = 867;
    s.Velocity = 9.5;
    s.Mass = 2000;
    s.MassRatio = 0.2;
    s.MassFlow = 70;
    s.ExhaustVelocity = 4000;
    s.Azimuth = 33;
    s.Elevation = 0;
    s.PosX = 7245;
    s.Eccentricity = 0.9983;
    restore_committed(s);
    EXPECT_EQ(s.LaunchLat, 35);
    EXPECT_EQ(s.LaunchLon, 137);
    EXPECT_EQ(s.Altitude, 0);
    EXPECT_EQ(s.Velocity, 0); // the user's value, not the inertial speed
    EXPECT_EQ(s.Mass, 20000);
    EXPECT_EQ(s.MassRatio, 0.1);
    EXPECT_EQ(s.MassFlow, 50);
    EXPECT_EQ(s.ExhaustVelocity, 5550);
    EXPECT_EQ(s.Azimuth, 30);
    EXPECT_EQ(s.Elevation, 85);
    // Flight results are not among the restored values.
    EXPECT_EQ(s.PosX, 7245);
    EXPECT_EQ(s.Eccentricity, 0.9983);
    EXPECT_EQ(s.EarthSpin, committed.EarthSpin);
}
