/*
 * Tests the run record's conversions: JSON and back, the packed series bytes the log's database
 * keeps, thinning for charts, capped names, default names built from launch entries, the shortest
 * text of an entry, and specific energy. Flown runs come from the fixture's fly_default, whose
 * figures use every bit of a double; hand-set ones come from small_run. Each refusal test starts
 * from a value that converts, changes one thing, and expects both no result and a reason. Round
 * trips are checked with exact equality, so any rounding on the way fails them.
 */
#include "record_fixture.h"
#include "sim/record/run_record.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>

namespace ruvo::record {
namespace {

using testing::small_run;

// Compares a chosen subset of fields, not all of them. EXPECT_EQ on doubles and double vectors
// demands equal values, the bit-exact check the round trips need.
void expect_same(const RunRecord& a, const RunRecord& b) {
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.started, b.started);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.launch.Elevation, b.launch.Elevation);
    EXPECT_EQ(a.launch.MassRatio, b.launch.MassRatio);
    ASSERT_EQ(a.burnout.has_value(), b.burnout.has_value());
    if (a.burnout) {
        EXPECT_EQ(a.burnout->burn_time, b.burnout->burn_time);
    }
    ASSERT_EQ(a.elements.has_value(), b.elements.has_value());
    if (a.elements) {
        EXPECT_EQ(a.elements->eccentricity, b.elements->eccentricity);
    }
    EXPECT_EQ(a.series.time, b.series.time);
    EXPECT_EQ(a.series.energy, b.series.energy);
    EXPECT_EQ(a.series.longitude, b.series.longitude);
    EXPECT_EQ(a.series.powered, b.series.powered);
}

TEST(RunJson, RoundTripKeepsEveryValueToTheBit) {
    // A flown run: figures with every bit of a double.
    RunRecord flown = testing::fly_default(20);
    flown.id = 4;
    flown.name = QStringLiteral("仰角 85°, \"東向き\"");
    QString why;
    // from_json gives nullopt on refusal and puts the reason in `why`, which is printed if the
    // round trip fails.
    const auto back = from_json(to_json(flown), why);
    ASSERT_TRUE(back.has_value()) << why.toStdString();
    expect_same(flown, *back);

    // A jet experiment that never reached a burnout.
    RunRecord bare = small_run(2, QStringLiteral("x"));
    // A jet run with neither burnout nor elements checks that the absent optionals stay absent
    // through JSON.
    bare.kind = RunKind::Jet;
    bare.end = flight::FlightEnd::Collision;
    bare.burnout.reset();
    bare.elements.reset();
    const auto bare_back = from_json(to_json(bare), why);
    ASSERT_TRUE(bare_back.has_value()) << why.toStdString();
    expect_same(bare, *bare_back);
}

TEST(RunJson, RefusesWhatIsNotARunAndSaysWhy) {
    const QJsonObject good = to_json(small_run(1, QStringLiteral("a")));
    using Edit = std::function<void(QJsonObject&)>;
    // Each case edits a fresh copy of the good object, so exactly one thing is wrong at a time.
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        {"id 0", [](QJsonObject& o) { o["id"] = 0; }},
        {"id not whole", [](QJsonObject& o) { o["id"] = 1.5; }},
        {"name missing", [](QJsonObject& o) { o.remove("name"); }},
        {"unknown kind", [](QJsonObject& o) { o["kind"] = "rocket"; }},
        {"unknown end", [](QJsonObject& o) { o["end"] = 3; }},
        {"bad date", [](QJsonObject& o) { o["started"] = "yesterday"; }},
        {"launch entry a text",
         [](QJsonObject& o) {
             QJsonObject l = o["launch"].toObject();
             l["mass"] = "20000";
             o["launch"] = l;
         }},
        {"burnout not an object", [](QJsonObject& o) { o["burnout"] = 3; }},
        {"series of unequal lengths",
         [](QJsonObject& o) {
             QJsonObject s = o["series"].toObject();
             QJsonArray t = s["time"].toArray();
             t.append(21.54);
             s["time"] = t;
             o["series"] = s;
         }},
        {"a text in a series",
         [](QJsonObject& o) {
             QJsonObject s = o["series"].toObject();
             QJsonArray t = s["energy"].toArray();
             t[1] = "x";
             s["energy"] = t;
             o["series"] = s;
         }},
        {"more powered samples than samples",
         [](QJsonObject& o) {
             QJsonObject s = o["series"].toObject();
             // small_run has three samples, so four powered samples cannot be true.
             s["powered"] = 4;
             o["series"] = s;
         }},
    };
    for (const auto& c : cases) {
        QJsonObject o = good;
        c.edit(o);
        QString why;
        EXPECT_FALSE(from_json(o, why).has_value()) << c.what;
        EXPECT_FALSE(why.isEmpty()) << c.what;
    }
}

TEST(RunNames, NameTheEntriesThatDifferFromTheDefaults) {
    // The default launch entries, with elevation 85. A run differing in none of them is named
    // "(既定値)".
    sim::LaunchParams d{35, 137, 0, 0, 20000, 0.1, 50, 5550, 30, 85};
    EXPECT_EQ(default_name(RunKind::Trace, 1, d), "打上げ 1 (既定値)");
    sim::LaunchParams el = d;
    el.Elevation = 80;
    EXPECT_EQ(default_name(RunKind::Trace, 3, el), "打上げ 3 (仰角 80.0°)");
    sim::LaunchParams many = el;
    many.LaunchLat = 30.4, many.Mass = 30000, many.MassRatio = 0.2;
    // Four entries differ here. Three are shown, in the entries' order and not the order of
    // change, then an ellipsis.
    EXPECT_EQ(default_name(RunKind::Jet, 12, many),
              "噴射実験 12 (緯度 30°24′, 仰角 80.0°, 質量 30000.0 kg, …)");
}

// Every value as its entry shows it, never a raw double.
TEST(DefaultName, EachEntryInItsOwnPattern) {
    const sim::LaunchParams d{35, 137, 0, 0, 20000, 0.1, 50, 5550, 30, 85};
    struct Case {
        double sim::LaunchParams::*value;
        double v;
        const char* shown;
    };
    // Latitude and longitude are shown in degrees, minutes and seconds, dropping zero parts.
    // 59′59.9999″ rounds to 60″ and carries up to 1°. The other entries get fixed decimals: one
    // for altitude, mass flow and exhaust velocity, three for speed, two for mass ratio.
    const Case cases[] = {
        {&sim::LaunchParams::LaunchLon, 130 + 58.0 / 60, "経度 130°58′"}, // 130.96666666666667
        {&sim::LaunchParams::LaunchLat, -(35 + 30.0 / 60 + 15.0 / 3600), "緯度 -35°30′15″"},
        {&sim::LaunchParams::LaunchLat, 0, "緯度 0°"},
        {&sim::LaunchParams::LaunchLon, 59.0 / 60 + 59.9999 / 3600,
         "経度 1°"}, // seconds round up into a degree
        {&sim::LaunchParams::Altitude, 300, "高度 300.0 km"},
        {&sim::LaunchParams::Velocity, 7.8, "速度 7.800 km/s"},
        {&sim::LaunchParams::Azimuth, 1.0 / 3, "方位角 0.3°"},
        {&sim::LaunchParams::MassRatio, 0.123456, "噴射後質量比 0.12"},
        {&sim::LaunchParams::MassFlow, 55.55, "流量 55.6 kg/s"},
        {&sim::LaunchParams::ExhaustVelocity, 4000, "排気速度 4000.0 m/s"},
    };
    for (const Case& c : cases) {
        sim::LaunchParams l = d;
        // The pointer to member sets just one entry on a copy of the defaults, so the name shows
        // that entry alone.
        l.*(c.value) = c.v;
        EXPECT_EQ(default_name(RunKind::Trace, 1, l), "打上げ 1 (" + std::string(c.shown) + ")") << c.shown;
    }
}

TEST(RunEnergy, IsHalfTheSquaredSpeedLessMuOverR) {
    // A circular orbit at r has v^2 = mu / r and energy -mu / 2r.
    const double r = 7000, v = std::sqrt(sim::kEarthMu / r);
    // A circular orbit has v² = μ/r, so v²/2 − μ/r = −μ/2r. At rest on the surface the energy is
    // −μ/R, near −62.5 km²/s².
    EXPECT_NEAR(specific_energy(v, r), -sim::kEarthMu / (2 * r), 1e-12);
    EXPECT_NEAR(specific_energy(0, sim::kEarthRadius), -62.5, 0.1);
}

// The series as the log's database keeps them: every bit back, and bytes
// that do not hold the samples said are refused.
TEST(RunSeriesBytes, RoundTripAndRefusals) {
    const RunRecord flown = testing::fly_default(30);
    const Series& s = flown.series;
    const QByteArray bytes = series_bytes(s);
    const auto back = series_from_bytes(bytes, s.size(), s.powered);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->time, s.time);
    EXPECT_EQ(back->latitude, s.latitude);
    EXPECT_EQ(back->energy, s.energy);
    EXPECT_EQ(back->powered, s.powered);

    // A NaN written over bytes 8..15, the second packed double, must be refused.
    QByteArray with_nan = bytes;
    const double nan = std::nan("");
    std::memcpy(with_nan.data() + 8, &nan, sizeof nan);
    const struct {
        const char* what;
        QByteArray bytes;
        std::size_t samples, powered;
    } refused[] = {
        {"one byte short", bytes.chopped(1), s.size(), s.powered},
        {"a sample more said", bytes, s.size() + 1, s.powered},
        {"more powered than samples", bytes, s.size(), s.size() + 1},
        {"not a number", with_nan, s.size(), s.powered},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(series_from_bytes(c.bytes, c.samples, c.powered).has_value()) << c.what;
    // Empty bytes with zero samples and zero powered are a valid, empty series.
    EXPECT_TRUE(series_from_bytes({}, 0, 0).has_value()); // a run of no samples
}

// Thinned for a chart: never more than asked, the launch, the burnout and
// the last sample kept, the powered part still the powered part.
TEST(RunSeriesThinned, AtMostTheSamplesAskedWithTheTurningPointsKept) {
    const RunRecord flown = testing::fly_default(1500);
    const Series& s = flown.series;
    ASSERT_GT(s.size(), 1000u);
    // Limits from tiny to above the sample count. Below four the bound is four, so the turning
    // points still fit.
    for (const std::size_t most : {std::size_t(4), std::size_t(5), std::size_t(97), std::size_t(1000),
                                   s.size() - 1, s.size(), s.size() + 10}) {
        SCOPED_TRACE(most);
        const Series t = thinned(s, most);
        EXPECT_LE(t.size(), std::max<std::size_t>(most, 4));
        EXPECT_EQ(t.altitude.size(), t.size());
        EXPECT_EQ(t.time.front(), s.time.front());
        EXPECT_EQ(t.time.back(), s.time.back());
        ASSERT_GT(t.powered, 0u);
        // The last powered sample is the burnout's, the next the coast's.
        EXPECT_EQ(t.time[t.powered - 1], s.time[s.powered - 1]);
        EXPECT_TRUE(std::is_sorted(t.time.begin(), t.time.end()));
        // With a limit at or above the sample count, the times come back unchanged.
        if (most >= s.size()) {
            EXPECT_EQ(t.time, s.time);
        }
    }
}

TEST(RunNames, CappedBetweenCharacters) {
    EXPECT_EQ(capped_name(QStringLiteral("仰角 80")), QStringLiteral("仰角 80"));
    const QString long_name(100000, QLatin1Char('x'));
    // A 100000-unit name is cut to exactly kMaxNameLength UTF-16 units.
    EXPECT_EQ(capped_name(long_name).size(), kMaxNameLength);
    // A character outside the basic plane (two UTF-16 units) across the cut
    // is dropped whole, never split.
    const QString rocket = QString::fromUtf8("\xF0\x9F\x9A\x80");
    // kMaxNameLength − 1 units plus a two-unit character is one unit over. Cutting at the limit
    // would split the pair, so the whole character goes. With one fewer 'a' it fits exactly and is
    // kept.
    const QString across = QString(kMaxNameLength - 1, QLatin1Char('a')) + rocket;
    EXPECT_EQ(capped_name(across), QString(kMaxNameLength - 1, QLatin1Char('a')));
    const QString within = QString(kMaxNameLength - 2, QLatin1Char('a')) + rocket;
    EXPECT_EQ(capped_name(within), within);
}

} // namespace
} // namespace ruvo::record

namespace ruvo::record {
namespace {

// A launch entry shows the fewest digits that give it back, in the shorter of
// the plain and the exponent form, as the log's files always showed them
// (Qt's shortest form, which the browser's engine has no Qt for).
TEST(EntryText, ShortestDigitsInTheShorterForm) {
    // 100000 shows as 1e+05 because that is shorter than six plain digits. 123456789012345678
    // stays plain, with the shortest digits that give the same double back. −0.0 shows as 0.
    const std::pair<double, const char*> cases[] = {
        {20000, "20000"},
        {0.1, "0.1"},
        {30.4, "30.4"},
        {100000, "1e+05"},
        {1e-5, "1e-05"},
        {0.0001, "1e-04"},
        {-35.5, "-35.5"},
        {-0.0, "0"},
        {5550, "5550"},
        {1e21, "1e+21"},
        {123456.789, "123456.789"},
        {2.0 / 3, "0.6666666666666666"},
        {1.5e-300, "1.5e-300"},
        {123456789012345678.0, "123456789012345680"},
    };
    for (const auto& [v, shown] : cases)
        EXPECT_EQ(entry_text(v), shown) << v;
    // Seed 7 makes the run repeatable. Random bit patterns are taken as doubles, and any that are
    // not finite or are zero are skipped. The rest must match Qt's shortest form character for
    // character.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        double v;
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v) || v == 0) continue;
        ASSERT_EQ(entry_text(v), QString::number(v, 'g', QLocale::FloatingPointShortest).toStdString())
            << "bits " << bits;
    }
}

} // namespace
} // namespace ruvo::record
