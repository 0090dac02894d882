// How a flight ends when its own burn time would not end it soundly: a preset
// chosen during the run, a state that stops being finite, the step cap.
#include "base/testing/recorders.h"
#include "flight_fixture.h"
#include "sim/flight/jet.h"
#include "sim/flight/presenter.h"
#include "sim/flight/run.h"
#include "sim/flight/trace_run.h"
#include "sim/params/presets.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace ruvo::flight {
namespace {

using ruvo::testing::RecordingMessages;
using ruvo::testing::RecordingPicture;
using ruvo::testing::RecordingShape;

bool shows_a_number(const QString& text) {
    return !text.contains(QStringLiteral("nan"), Qt::CaseInsensitive) &&
           !text.contains(QStringLiteral("inf"), Qt::CaseInsensitive);
}
bool shows_a_number(const std::string& text) {
    return shows_a_number(QString::fromStdString(text));
}

// Everything a burnout puts into the trace window's boxes and labels.
void expect_finite(const BurnoutState& b, const char* what) {
    for (double v : {b.speed, b.altitude, b.burn_time, b.isp, b.latitude, b.longitude, b.flight_path_angle,
                     b.flight_azimuth})
        EXPECT_TRUE(std::isfinite(v)) << what;
    const ReachedTexts r = reached_texts(b);
    const ElementTexts e = element_texts(b);
    for (const std::string& t : {r.txtAttainV, r.txtAttainA, r.txtShootT, r.txtIsp, e.txtE, e.txtA, e.txtB,
                                 e.txtL, e.txtINC, e.txtLAN, e.txtPER, e.txtPeriod, e.txtP[0], e.txtP[1],
                                 e.txtP[2], e.lblLatitude, e.lblLongitude, e.txtFPA, e.txtAZM})
        EXPECT_TRUE(shows_a_number(t)) << what << ": " << t;
}

struct Flight : ::testing::Test, testing::TraceRig {
    // Ticks while flying, at most `limit` ticks; the last outcome.
    TickOutcome fly(int limit = 100000) {
        TickOutcome o;
        for (int i = 0; i < limit; ++i) {
            o = tick();
            if (o.result != FlightEnd::Flying) break;
        }
        return o;
    }
    // The preset table of the shipped file's records used here.
    params::PresetTable table;
    void presets() {
        table.Presets[1] = {"標準設定（初期値）",
                            "35",
                            "0",
                            "0",
                            "137",
                            "0",
                            "0",
                            "0",
                            "0",
                            "20000",
                            "0.1",
                            "50",
                            "5550",
                            "30",
                            "85"};
        table.Presets[2] = {"高度300kmから軌道速度で水平に",
                            "35",
                            "0",
                            "0",
                            "137",
                            "0",
                            "0",
                            "300",
                            "7.03",
                            "10000",
                            "0.5",
                            "4999",
                            "1000",
                            "0",
                            "1"};
        table.PresetCount = 2;
    }
    QString file_text() {
        QFile f(file.path());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

// A preset chosen during the run flies from the next step on; its burn ends
// at its own empty mass, whatever burn time the committed rocket left.
TEST_F(Flight, PresetChosenMidRunEndsTheBurnAtItsEmptyMass) {
    struct Case {
        const char* what;
        double mass, ratio, flow, exhaust; // the committed rocket
        int record;                        // the preset chosen after OK
        int ticks_before;                  // powered ticks flown before it
        double dry;                        // kg, the preset rocket's empty mass
        double flow_after;                 // kg/s
    };
    const Case cases[] = {
        // Defaults, then the 300 km preset before start: 1 s of propellant
        // against 360 s of burn time (the mass went to -1.8 million kg).
        {"defaults, preset 300 km", 20000, 0.1, 50, 5550, 2, 0, 5000, 4999},
        // A heavy rocket, then the default preset mid-burn: 360 s of
        // propellant against 769 s of burn time (the mass reached 0: NaN).
        {"heavy rocket, preset 1", 100000, 0.05, 123.5, 8000, 1, 3, 2000, 50},
    };
    for (const Case& c : cases) {
        s = testing::default_launch();
        new_run();
        messages.shown.clear();
        presets();
        s.Mass = c.mass, s.MassRatio = c.ratio, s.MassFlow = c.flow, s.ExhaustVelocity = c.exhaust;
        run->settings().chkOrbitData = true;
        commit_run(s);
        ASSERT_TRUE(file.open(messages));
        for (int i = 0; i < c.ticks_before; ++i)
            ASSERT_EQ(tick().result, FlightEnd::Flying) << c.what;
        params::ParameterFields fields;
        params::apply_preset(table, c.record, s, s, fields);
        EXPECT_EQ(s.PresetDryMass, c.dry) << c.what;

        const TickOutcome o = fly();
        ASSERT_EQ(o.result, FlightEnd::BurnedOut) << c.what;
        // The usual burnout: at the step that took the mass to the empty mass
        // or below, so never more than one step's flow below it.
        EXPECT_LE(s.Mass, c.dry) << c.what;
        EXPECT_GT(s.Mass, c.dry - c.flow_after * 0.01) << c.what;
        EXPECT_GT(s.BurnTime, 0) << c.what; // the burn time did not end it
        expect_finite(*o.burnout, c.what);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, QStringLiteral("噴射が終了しました。")) << c.what;
        // The coast goes on with numbers.
        for (int i = 0; i < 5; ++i) {
            const TickOutcome k = tick();
            if (k.result != FlightEnd::Flying) break;
            ASSERT_TRUE(k.coast_values) << c.what;
            EXPECT_TRUE(std::isfinite(k.coast_values->speed) && std::isfinite(k.coast_values->radius))
                << c.what;
        }
        EXPECT_TRUE(shows_a_number(file_text())) << c.what;
        file.close();
    }
}

// Normal runs keep ending by their burn time: the empty-mass rule belongs to
// a preset's rocket, so the one extra step of the repeated subtraction stays.
TEST_F(Flight, CommittedRocketStillEndsByItsBurnTime) {
    commit_run(s);
    EXPECT_EQ(s.PresetDryMass, 0);
    fly();
    EXPECT_EQ(s.BurnSteps, 36001);
    EXPECT_EQ(s.Mass, 1999.5);
}

// A preset that leaves no propellant at all ends the burn before any step.
TEST_F(Flight, PresetWithoutPropellantBurnsOutAtOnce) {
    commit_run(s);
    s.Mass = 10000, s.MassRatio = 1; // what a preset of mass ratio 1 writes
    s.PresetDryMass = s.Mass * s.MassRatio;
    const TickOutcome o = tick();
    EXPECT_EQ(o.result, FlightEnd::BurnedOut);
    EXPECT_EQ(o.steps, 0);
    EXPECT_EQ(s.Mass, 10000);
}

// `ruvo jet --altitude 100 --velocity 1e308` in the trace window: the first
// step overflows. The run ends at once with the message and nothing of the
// step is kept or written.
TEST_F(Flight, StateThatStopsBeingFiniteEndsTheRun) {
    s.Altitude = 100;
    s.Velocity = 1e308;
    run->settings().chkOrbitData = true;
    commit_run(s);
    ASSERT_TRUE(file.open(messages));
    s.LaunchLon = 1; // the end puts the committed values back
    const TickOutcome o = tick();
    EXPECT_EQ(o.result, FlightEnd::Diverged);
    EXPECT_TRUE(run_ended(o.result));
    EXPECT_EQ(o.steps, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.toStdString(), diverged_notice().text);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("error"));
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(s.LaunchLon, 137);
    EXPECT_EQ(s.Velocity, 1e308);
    EXPECT_TRUE(shows_a_number(file_text()));
    EXPECT_TRUE(std::isfinite(s.PosZ));
}

// Every step finite, but the burnout's figures overflow: the run ends before
// a box shows them. What was known before the overflow shows, and nothing
// that is not a number.
TEST_F(Flight, BurnoutWhoseFiguresOverflowShowsNothing) {
    using E = TickEvent;
    struct Case {
        const char* what;
        double radius, speed; // km, km/s
        BurnoutOverflow overflow;
        std::vector<TickEvent> events;
    };
    // Far out the gravity underflows and the specific impulse is infinite;
    // fast, p = (r v)^2 / mu overflows; a circle 1e103 km wide has a period
    // whose semi-major axis cubed overflows.
    const double wide = 1e103, circular = std::sqrt(sim::kEarthMu / wide);
    const Case cases[] = {
        {"far out", 1e200, 1, BurnoutOverflow::Reached, {E::EndNotice}},
        {"fast", 7000, 1e160, BurnoutOverflow::Orbit, {E::Reached, E::EndNotice}},
        {"wide circle", wide, circular, BurnoutOverflow::Elements, {E::Reached, E::EndNotice}},
    };
    for (const Case& c : cases) {
        s = testing::default_launch();
        new_run();
        messages.shown.clear();
        commit_run(s);
        // The burn time used up: the tick goes straight to the burnout.
        s.PosX = 0, s.PosY = 0, s.PosZ = c.radius;
        s.OrbitRadius = c.radius;
        s.Speed = c.speed;
        s.BurnTime = 0;
        s.LaunchLon = 1;
        const TickOutcome o = tick();
        EXPECT_EQ(o.result, FlightEnd::Diverged) << c.what;
        ASSERT_TRUE(o.burnout) << c.what;
        EXPECT_EQ(o.burnout->overflow, c.overflow) << c.what;
        EXPECT_EQ(o.events, c.events) << c.what;
        if (c.overflow != BurnoutOverflow::Reached) {
            const ReachedTexts r = reached_texts(*o.burnout);
            for (const std::string& t : {r.txtAttainV, r.txtAttainA, r.txtShootT, r.txtIsp})
                EXPECT_TRUE(shows_a_number(t)) << c.what << ": " << t;
        }
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(messages.shown[0].text.toStdString(), diverged_notice().text) << c.what;
        EXPECT_EQ(s.LaunchLon, 137) << c.what; // the committed values are back
    }
}

// The step cap and the 64-bit step counter: a flight that has run past 2^31
// steps counts on, and ends at MaxBurnSteps with its message.
TEST_F(Flight, StepCapEndsTheBurnWithAMessage) {
    constexpr std::int64_t k31 = std::int64_t{1} << 31;
    commit_run(s);
    s.BurnSteps = k31 - 5;
    s.MaxBurnSteps = k31 + 100;
    TickOutcome o = tick();
    ASSERT_EQ(o.result, FlightEnd::StepLimit);
    EXPECT_EQ(o.steps, 105);
    EXPECT_EQ(s.BurnSteps, k31 + 100);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.toStdString(), step_limit_notice(k31 + 100).text);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("2147483748")));
    EXPECT_EQ(s.Mass, 20000); // the committed values are back
}

// The jet experiment ends the same ways, reports nothing then, and puts the
// seven values back.
TEST(JetFlightEnd, DivergedAndStepLimitedFlightsReportNothing) {
    struct Case {
        const char* what;
        double altitude, velocity, flow;
        std::int64_t cap;
        FlightEnd end;
        std::string message;
        std::int64_t steps;
    };
    const Case cases[] = {
        {"velocity 1e308 from 100 km", 100, 1e308, 50, 100000000, FlightEnd::Diverged, diverged_notice().text,
         0},
        {"a flow of 1e-200 in orbit: a burn of 1e204 s", 300, 7.73, 1e-200, 5000, FlightEnd::StepLimit,
         step_limit_notice(5000).text, 5000},
    };
    for (const Case& c : cases) {
        sim::SimState s = testing::default_launch();
        s.Altitude = c.altitude, s.Velocity = c.velocity, s.MassFlow = c.flow, s.Elevation = 1;
        s.MaxBurnSteps = c.cap;
        const sim::SimState before = s;
        RecordingMessages m;
        const JetResult r = jet_experiment(s);
        show_jet_end(r, m);
        EXPECT_EQ(r.end, c.end) << c.what;
        EXPECT_EQ(r.steps, c.steps) << c.what;
        EXPECT_FALSE(r.burnout) << c.what;
        ASSERT_EQ(m.shown.size(), 1u) << c.what;
        EXPECT_EQ(m.shown[0].text.toStdString(), c.message) << c.what;
        EXPECT_EQ(m.shown[0].icon, MsgIcon::Critical) << c.what;
        EXPECT_EQ(s.Velocity, before.Velocity) << c.what;
        EXPECT_EQ(s.Altitude, before.Altitude) << c.what;
        EXPECT_EQ(s.Mass, before.Mass) << c.what;
    }
}

// Flown in slices of any size the experiment runs the same steps: the same
// messages to the byte, the same state.
TEST(JetFlightEnd, SlicesGiveTheSameReport) {
    struct Case {
        double mass, ratio, flow, exhaust, elevation;
    };
    for (const Case& c :
         {Case{20000, 0.1, 50, 5550, 85}, Case{10000, 0.05, 150, 8000, 45}, Case{20000, 0.1, 10, 1000, 85}}) {
        sim::SimState whole = testing::default_launch();
        whole.Mass = c.mass, whole.MassRatio = c.ratio, whole.MassFlow = c.flow,
        whole.ExhaustVelocity = c.exhaust;
        whole.Elevation = c.elevation;
        sim::SimState sliced = whole;
        RecordingMessages m1, m2;
        const JetResult r1 = jet_experiment(whole);
        show_jet_end(r1, m1);
        JetFlight f(sliced);
        int slices = 1;
        while (!f.run(997))
            ++slices;
        show_jet_end(f.result(), m2);
        EXPECT_EQ(f.result().end, r1.end);
        EXPECT_EQ(f.result().steps, r1.steps);
        ASSERT_EQ(f.result().burnout.has_value(), r1.burnout.has_value());
        if (r1.burnout) {
            EXPECT_EQ(jet_report(*f.result().burnout), jet_report(*r1.burnout));
        }
        ASSERT_EQ(m2.shown.size(), m1.shown.size());
        for (size_t i = 0; i < m1.shown.size(); ++i)
            EXPECT_EQ(m2.shown[i].text, m1.shown[i].text);
        EXPECT_EQ(sliced.PosZ, whole.PosZ);
        EXPECT_EQ(sliced.Eccentricity, whole.Eccentricity);
        if (r1.steps > 997) {
            EXPECT_GT(slices, 1);
        }
    }
}

TEST(JetFlightEnd, CancelPutsBackTheValuesAndSaysNothing) {
    sim::SimState s = testing::default_launch();
    s.Altitude = 300, s.Velocity = 7.73, s.Elevation = 1, s.MassFlow = 1e-200;
    const sim::SimState before = s;
    RecordingMessages m;
    JetFlight f(s);
    EXPECT_FALSE(f.run(1000));
    f.cancel();
    EXPECT_TRUE(f.ended());
    EXPECT_EQ(f.result().end, FlightEnd::Closed);
    show_jet_end(f.result(), m);
    EXPECT_TRUE(m.shown.empty());
    EXPECT_EQ(s.Mass, before.Mass);
    EXPECT_EQ(s.MassFlow, before.MassFlow);
    EXPECT_TRUE(f.run(1000)); // an ended flight runs no more
    EXPECT_EQ(f.result().end, FlightEnd::Closed);
}

} // namespace
} // namespace ruvo::flight
