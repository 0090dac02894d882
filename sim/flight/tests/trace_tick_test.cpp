#include "base/testing/recorders.h"
#include "flight_fixture.h"
#include "sim/flight/jet.h"
#include "sim/flight/presenter.h"
#include "sim/flight/run.h"
#include "sim/flight/trace_run.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

namespace ruvo::flight {
namespace {

using ruvo::testing::DrawOp;

// The trace tick on recorders, run until something other than flying happens.
struct TraceTick : ::testing::Test, testing::TraceRig {
    // Ticks until the burn ends or the flight collides; the number of ticks run.
    int run_powered(TickOutcome& last) {
        int ticks = 0;
        do {
            last = tick();
            ++ticks;
        } while (last.result == FlightEnd::Flying && ticks < 100000);
        return ticks;
    }
};

TEST_F(TraceTick, DefaultRunBurnsOutInItsFiftyFirstTick) {
    commit_run(s);
    EXPECT_EQ(s.BurnTime, 360);
    EXPECT_NEAR(s.Speed, 0.381, 5e-4);
    TickOutcome last;
    int full = 0;
    for (int i = 0; i < 50; ++i) {
        last = tick();
        ASSERT_EQ(last.result, FlightEnd::Flying) << "tick " << i + 1;
        full += last.steps == 718;
    }
    EXPECT_EQ(full, 50);
    last = tick();
    ASSERT_EQ(last.result, FlightEnd::BurnedOut);
    EXPECT_EQ(last.steps, 36001 - 50 * 718);
    ASSERT_TRUE(last.burnout.has_value());
    const ReachedTexts r = reached_texts(*last.burnout);
    const ElementTexts e = element_texts(*last.burnout);
    EXPECT_EQ(r.txtAttainV, "9.513");
    EXPECT_EQ(r.txtAttainA, "867.0");
    EXPECT_EQ(r.txtShootT, "360.0");
    EXPECT_EQ(r.txtIsp, "730.8");
    // optEL(0): the coast starts horizontally.
    EXPECT_EQ(e.txtFPA, "0.0");
    EXPECT_EQ(s.Elevation, 0);
    EXPECT_EQ(s.VelX, 0);
    EXPECT_EQ(s.BurnOver, 1);
    EXPECT_EQ(s.FlightTime, 0);
    EXPECT_NEAR(s.BurnEarthAngle, 360.01 / 86160 * 360, 1e-9);
    EXPECT_LT(s.Eccentricity, 1);
    EXPECT_TRUE(e.lblLatitude.starts_with("緯度 ＝ "));
    EXPECT_TRUE(e.lblLongitude.starts_with("経度 ＝ "));
    // The predicted orbit: 361 light blue dots on the map, markers shown.
    EXPECT_EQ(map.count(DrawOp::Pset), 361u);
    EXPECT_EQ(map.ops.back().color, qbcolor(9));
    EXPECT_TRUE(shaMap.visible() && shaMap2.visible() && shaMapR.visible() && sha2D.visible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("噴射が終了しました。"));
    // Each tick cleared the map overlay.
    EXPECT_EQ(mapR.clears, 51);
}

// Without the coast option the trace burnout and the jet experiment describe
// the same orbit.
TEST_F(TraceTick, BurnoutAtTheElevationReachedMatchesTheJetExperiment) {
    sim::SimState jet = s;
    jet_experiment(jet);

    run->settings().chkOrbitCont = false;
    commit_run(s);
    TickOutcome last;
    run_powered(last);
    ASSERT_EQ(last.result, FlightEnd::BurnedOut);
    EXPECT_EQ(s.RadiusVector, jet.RadiusVector);
    EXPECT_EQ(s.Eccentricity, jet.Eccentricity);
    EXPECT_EQ(s.SemiLatusRectum, jet.SemiLatusRectum);
    EXPECT_EQ(s.OrbitPeriod, jet.OrbitPeriod);
    EXPECT_EQ(element_texts(*last.burnout).txtE, "0.99830");
    EXPECT_EQ(element_texts(*last.burnout).txtFPA, "85.6");
}

TEST_F(TraceTick, CoastElevationOptions) {
    s.FlightElevation = 33.3;
    struct Case {
        bool cont;
        int opt;
        double elevation;
    };
    for (const Case c : {Case{true, 0, 0}, Case{true, 1, 5}, Case{true, 2, 10}, Case{true, 3, 15},
                         Case{true, 4, 20}, Case{false, 4, 33.3}}) {
        run->settings().chkOrbitCont = c.cont;
        run->settings().optEL = c.opt;
        EXPECT_EQ(coast_elevation(s, run->settings()), c.elevation) << c.cont << ' ' << c.opt;
    }
}

TEST_F(TraceTick, TooWeakToLiftOffCollidesAtTheFirstStep) {
    s.MassFlow = 10, s.ExhaustVelocity = 1000;
    run->settings().chkOrbitData = true;
    commit_run(s);
    file.open(messages);
    s.LaunchLon = 1; // a run changes the launch values; the collision puts them back
    s.Azimuth = 7;
    const TickOutcome o = tick();
    EXPECT_EQ(o.result, FlightEnd::Collision);
    EXPECT_EQ(o.steps, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("地球に衝突しました。"));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(s.LaunchLon, 137);
    EXPECT_EQ(s.Azimuth, 30);
    EXPECT_EQ(s.PosZ, sim::kEarthRadius); // the colliding step is dropped
    EXPECT_EQ(pic2D.ops.size(), 0u);
}

// A burn shorter than one tick ends in the first tick without running the rest.
TEST_F(TraceTick, ShortBurnEndsInTheFirstTick) {
    s.MassFlow = 17999; // 20000 * 0.9 / 17999 s: 101 steps
    commit_run(s);
    const TickOutcome o = tick();
    EXPECT_EQ(o.result, FlightEnd::BurnedOut);
    EXPECT_EQ(o.steps, 101);
    EXPECT_EQ(reached_texts(*o.burnout).txtShootT, "1.0");
    // The mass left is below the dry mass by less than one step's flow.
    EXPECT_LT(s.Mass, 2000);
    EXPECT_GT(s.Mass, 2000 - 17999 * 0.01);
}

// Burnout at circular speed with a horizontal coast: e = 0, p = r, the true
// anomaly 0, and the period of the circle.
TEST_F(TraceTick, CircularBurnout) {
    const double r = 7000;
    s.BurnOver = 0;
    s.PosX = 0, s.PosY = 0, s.PosZ = r;
    s.OrbitRadius = r;
    s.Speed = std::sqrt(sim::kEarthMu / r);
    s.Azimuth = 90;
    s.LaunchLat = 0, s.LaunchLon = 0;
    s.FlightTime = 100;
    const BurnoutState b = burnout(s, run->settings());
    EXPECT_EQ(s.Eccentricity, 0);
    EXPECT_NEAR(s.SemiLatusRectum, r, 1e-9);
    EXPECT_EQ(s.TrueAnomaly, 0);
    EXPECT_NEAR(s.OrbitPeriod, 2 * M_PI * std::sqrt(r * r * r / sim::kEarthMu), 1e-6);
    EXPECT_EQ(b.shape, geo::OrbitShape::Ellipse);
    EXPECT_EQ(b.elements.OrbitPeriod, s.OrbitPeriod);
    EXPECT_EQ(element_texts(b).txtPeriod, "5828.5");
    EXPECT_EQ(element_texts(b).txtP, (std::array<std::string, 3>{"1", "37", "8"}));
    EXPECT_EQ(s.Inclination, 90);
    EXPECT_EQ(reached_texts(b).txtAttainA, "622.0");
    // The burnout draws nothing and says nothing: the window does, from its events.
    EXPECT_TRUE(map.ops.empty());
    EXPECT_TRUE(messages.shown.empty());
}

// A burn whose last step starts 7000 km out, level, at `speed` (km/s): the
// next tick ends in the burnout.
void last_step_at(sim::SimState& s, double speed) {
    commit_run(s);
    s.PosX = 0, s.PosY = 0, s.PosZ = 7000;
    s.OrbitRadius = 7000;
    s.VelX = speed, s.VelY = 0, s.VelZ = 0;
    s.BurnTime = 0.01;
}

// What the window shows at burnout, in order: the engine off and what was
// reached before the orbit's shape is told, the elements before the
// predicted orbit is drawn, all of it before the notice.
TEST_F(TraceTick, BurnoutEventsInOrder) {
    using E = TickEvent;
    struct Case {
        const char* what;
        double speed; // times the circular speed at 7000 km
        std::vector<TickEvent> events;
        std::vector<std::string> notices;
    };
    const double circular = std::sqrt(sim::kEarthMu / 7000);
    const Case cases[] = {
        {"about a circle",
         1,
         {E::Reached, E::Elements, E::PredictedOrbit, E::BurnoutNotice},
         {"噴射が終了しました。"}},
        {"hyperbola",
         2,
         {E::Reached, E::ShapeNotice, E::Elements, E::PredictedOrbit, E::BurnoutNotice},
         {"衛星軌道が双曲線です。", "噴射が終了しました。"}},
    };
    for (const Case& c : cases) {
        s = testing::default_launch();
        messages.shown.clear();
        last_step_at(s, c.speed * circular);
        const TickOutcome o = tick();
        ASSERT_EQ(o.result, FlightEnd::BurnedOut) << c.what;
        EXPECT_EQ(o.steps, 1) << c.what;
        EXPECT_EQ(o.events, c.events) << c.what;
        std::vector<std::string> shown;
        for (const auto& m : messages.shown)
            shown.push_back(m.text.toStdString());
        EXPECT_EQ(shown, c.notices) << c.what;
    }
}

// Straight up without the coast option: the elevation reached stays 90, the
// orbit is exactly a parabola, and its notice comes between the reached
// values and the elements.
TEST_F(TraceTick, StraightUpBurnsOutToAParabola) {
    s.Elevation = 90;
    run->settings().chkOrbitCont = false;
    commit_run(s);
    TickOutcome last;
    run_powered(last);
    ASSERT_EQ(last.result, FlightEnd::BurnedOut);
    EXPECT_EQ(last.burnout->shape, geo::OrbitShape::Parabola);
    EXPECT_EQ(last.events,
              (std::vector<TickEvent>{TickEvent::Reached, TickEvent::ShapeNotice, TickEvent::Elements,
                                      TickEvent::PredictedOrbit, TickEvent::BurnoutNotice}));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("衛星軌道が放物線です。"));
}

TEST_F(TraceTick, OpenOrbitPeriodBoxesAndNoPredictedTrack) {
    last_step_at(s, 1.5 * std::sqrt(2 * sim::kEarthMu / 7000));
    const TickOutcome o = tick();
    ASSERT_EQ(o.result, FlightEnd::BurnedOut);
    EXPECT_GT(s.Eccentricity, 1);
    const ElementTexts e = element_texts(*o.burnout);
    EXPECT_EQ(e.txtPeriod, "0.0");
    EXPECT_EQ(e.txtP, (std::array<std::string, 3>{"0", "0", "0"}));
    EXPECT_EQ(e.txtLAN, "0.0");
    EXPECT_EQ(map.count(DrawOp::Pset), 0u);
    // The markers the coast moves are shown all the same.
    EXPECT_TRUE(shaMap.visible() && shaMap2.visible() && shaMapR.visible() && sha2D.visible());
}

// Puts the state into the coast at burnout from (0, 0, r) with `speed` at
// coast elevation `el` (launch site 0, 0, flying north).
void coast_from(sim::SimState& s, double r, double speed, double el) {
    s.PosX = 0, s.PosY = 0, s.PosZ = r;
    s.OrbitRadius = r;
    s.Speed = speed;
    s.Azimuth = 90;
    s.LaunchLat = 0, s.LaunchLon = 0;
    s.StepMs = 10;
    s.FlightElevation = el;
    RunSettings at_elevation_reached;
    at_elevation_reached.chkOrbitCont = false;
    burnout(s, at_elevation_reached);
}

TEST_F(TraceTick, CircularCoastKeepsItsRadiusAndPeriod) {
    const double r = 7000;
    coast_from(s, r, std::sqrt(sim::kEarthMu / r), 0);
    const double period = s.OrbitPeriod;
    int ticks = 0;
    double last_angle = 0;
    while (true) {
        const TickOutcome o = tick();
        ASSERT_EQ(o.result, FlightEnd::Flying);
        ASSERT_TRUE(o.coast);
        EXPECT_NEAR(s.OrbitRadius, r, 1e-6);
        EXPECT_EQ(s.PosZ, 0);
        EXPECT_EQ(s.VelZ, 0);
        EXPECT_NEAR(s.FlightPathAngle, 0, 1e-3);
        ++ticks;
        if (s.SweptAngle < last_angle) break; // a full turn
        last_angle = s.SweptAngle;
    }
    // The turn completed between the last two ticks, 7.18 s apart.
    EXPECT_GT(ticks * 7.18, period);
    EXPECT_LT((ticks - 1) * 7.18, period);
    // The swept angle at the end matches the circle's period.
    EXPECT_NEAR(s.SweptAngle, std::fmod(ticks * 7.18 / period * 360, 360), 1e-4);
}

TEST_F(TraceTick, CoastConservesEnergyAndAngularMomentum) {
    // 2000 ticks: four hours of flight, about one and a half turns of an ellipse.
    const double r = 7000;
    coast_from(s, r, 8.6, 12); // an ellipse with e about 0.3
    ASSERT_LT(s.Eccentricity, 1);
    ASSERT_GT(s.Eccentricity, 0.2);
    auto energy = [&] { return s.Speed * s.Speed / 2 - sim::kEarthMu / s.OrbitRadius; };
    auto momentum = [&] { return s.PosX * s.VelY - s.PosY * s.VelX; };
    const double e0 = energy(), h0 = momentum();
    double de = 0, dh = 0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(tick().result, FlightEnd::Flying) << i;
        de = std::max(de, std::abs(energy() / e0 - 1));
        dh = std::max(dh, std::abs(momentum() / h0 - 1));
        // The flight path angle against the velocity's own radial and horizontal parts.
        const double vr = (s.PosX * s.VelX + s.PosY * s.VelY) / s.OrbitRadius;
        const double vt = momentum() / s.OrbitRadius;
        ASSERT_NEAR(s.FlightPathAngle, std::atan(std::abs(vr) / vt) * 180 / M_PI, 1e-4) << "tick " << i;
    }
    // Gravity is a central force: the angular momentum keeps to rounding. The
    // distance held over each step costs the energy a few parts in 1e5 over
    // 2000 ticks (1.4 million steps), with no drift beyond that.
    EXPECT_LT(dh, 1e-11);
    EXPECT_LT(de, 5e-5);
}

TEST_F(TraceTick, CoastTimeAndValues) {
    coast_from(s, 7000, 7.6, 5);
    const TickOutcome o = tick();
    ASSERT_TRUE(o.coast_values.has_value());
    EXPECT_NEAR(o.coast_values->time, 7.18, 1e-12);
    EXPECT_EQ(o.steps, 718);
    EXPECT_NEAR(s.EarthAngle, 7.18 / 86160 * 360, 1e-12);
    EXPECT_NEAR(o.coast_values->true_angle, s.SweptAngle + s.TrueAnomaly, 0);
    EXPECT_NEAR(o.coast_values->radius, s.OrbitRadius, 0);
    // Northbound from the equator at azimuth 90: a polar orbit heading north.
    EXPECT_NEAR(s.Inclination, 90, 1e-9);
    EXPECT_NEAR(s.CoastAzimuth, 90, 1e-3);
    EXPECT_GT(s.InertialLat, 0);
    EXPECT_GT(s.PointLat, s.InertialLat);
    // The sub-satellite point lies west of the inertial one by the Earth's turn.
    EXPECT_NEAR(o.coast_values->sat_lat, s.InertialLat, 1e-9);
}

TEST_F(TraceTick, CoastThatFallsBackCollides) {
    coast_from(s, 6500, 5, 0); // perigee deep inside the Earth
    s.committed.Mass = 12345;
    int ticks = 0;
    TickOutcome o;
    do {
        o = tick();
        ++ticks;
    } while (o.result == FlightEnd::Flying && ticks < 100);
    EXPECT_EQ(o.result, FlightEnd::Collision);
    EXPECT_TRUE(o.coast);
    EXPECT_FALSE(o.coast_values.has_value());
    EXPECT_EQ(o.events, std::vector<TickEvent>{TickEvent::EndNotice});
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("地球に衝突しました。"));
    EXPECT_EQ(s.Mass, 12345);
    EXPECT_GT(s.PosX * s.PosX + s.PosY * s.PosY, sim::kEarthRadius * sim::kEarthRadius);
}

// The display routine draws a tick's plot in the views' order and asks the
// window for its own parts: nothing on a powered tick but the side view's
// dots; on a coast tick the 3D markers, the zoom globe, the satellite
// view's globe, then the radio range's overlay and figures.
TEST_F(TraceTick, DisplayAsksTheWindowForItsPartsInOrder) {
    struct Views : display::TraceViews {
        void globe(int code, double, double, bool redraw) override {
            calls.push_back(std::to_string(code) + (redraw ? " redraw" : " markers"));
        }
        void range_overlay(bool shown) override { calls.push_back(shown ? "overlay" : "no overlay"); }
        void zoom_coverage(const display::Coverage&) override { calls.push_back("coverage"); }
        void sat_view_values(const sim::FlightState&) override { calls.push_back("sat values"); }
        std::vector<std::string> calls;
    } views;
    commit_run(s);
    TickOutcome o = run->tick();
    display::draw_tick(screen, s, o.plot, views);
    EXPECT_TRUE(views.calls.empty());
    EXPECT_EQ(pic2D.ops.size(), 3u);
    EXPECT_EQ(mapR.clears, 1);

    coast_from(s, 7000, 7.6, 0);
    s.ZoomOn = 1, s.SatViewOn = 1;
    screen.options.chkRange = true;
    o = run->tick();
    ASSERT_TRUE(o.plot.satellite.has_value());
    EXPECT_FALSE(o.plot.dots.has_value());
    display::draw_tick(screen, s, o.plot, views);
    EXPECT_EQ(views.calls, (std::vector<std::string>{"1 markers", "2 redraw", "3 redraw", "overlay",
                                                     "coverage", "sat values"}));
    EXPECT_EQ(mapR.count(DrawOp::Pset), 361u);
    EXPECT_EQ(mapR.clears, 2);
}

// A run ends once, whichever comes first: the tick that collides or the
// close button. Either way the file is closed and the committed values come
// back once, and the observer hears the close button only when the run had
// started and no tick ended it.
TEST_F(TraceTick, RunEndsOnce) {
    struct Rows : RowWriter {
        void write_step_row(const sim::SimState&) override {}
        void write_tick_row(const sim::SimState&) override {}
        void close() override { ++closes; }
        int closes = 0;
    };
    struct Heard : FlightObserver {
        void started(const sim::SimState&) override { calls.push_back("started"); }
        void ticked(const sim::SimState& s, const TickOutcome& o) override {
            // A tick that ended the run has put the committed values back.
            if (o.result == FlightEnd::Flying)
                calls.push_back("flying");
            else
                calls.push_back(std::string(end_tag(o.result)) + " " + std::to_string(s.Azimuth));
        }
        void closed(const sim::SimState&) override { calls.push_back("closed"); }
        std::vector<std::string> calls;
    };
    struct Case {
        const char* what;
        double mass_flow; // 10: too weak to lift off, a collision at the first tick
        bool start;
        int ticks;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a collision, then close", 10, true, 1, {"started", "collision 30.000000"}},
        {"close during the burn", 50, true, 2, {"started", "flying", "flying", "closed"}},
        {"close before start", 50, false, 0, {}},
    };
    for (const Case& c : cases) {
        sim::SimState st = testing::default_launch();
        st.MassFlow = c.mass_flow;
        commit_run(st);
        st.Azimuth = 7; // a run changes the launch values; its end puts them back
        Rows rows;
        Heard heard;
        TraceRun one(st, rows);
        one.settings().chkOrbitData = true;
        one.set_observer(&heard);
        if (c.start) one.start();
        for (int i = 0; i < c.ticks; ++i)
            one.tick();
        one.end();
        one.end();
        EXPECT_TRUE(one.ended()) << c.what;
        EXPECT_EQ(one.tick().steps, 0) << c.what;
        EXPECT_EQ(rows.closes, 1) << c.what;
        EXPECT_EQ(st.Azimuth, 30) << c.what;
        EXPECT_EQ(heard.calls, c.heard) << c.what;
    }
}

} // namespace
} // namespace ruvo::flight
