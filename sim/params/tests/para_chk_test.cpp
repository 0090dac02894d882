// Validation of the parameter window's entries.
#include "base/testing/recorders.h"
#include "sim/params/defaults.h"
#include "sim/params/para_chk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace ruvo::params {
namespace {

using testing::RecordingMessages;

// Each test starts from init's defaults in s and fields. run() seeds the status with -1, so a
// para_chk that never writes it fails any expectation of 0 or 1.
class ParaChk : public ::testing::Test {
  protected:
    void SetUp() override { fields = init(s, nullptr); }
    std::int16_t run() {
        std::int16_t status = -1;
        para_chk(s, fields, msg, status);
        return status;
    }
    sim::SimState s;
    ParameterFields fields;
    RecordingMessages msg;
};

// With the default fields, the thrust acceleration comes out near 13.84 and gravity at exactly
// 9.8, and the site vectors are filled in.
TEST_F(ParaChk, TheDefaultsPassAndPlaceTheSite) {
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(msg.shown.empty());
    EXPECT_NEAR(s.ThrustAccel, 13.84, 0.01);
    EXPECT_NEAR(s.GravityAccel, 9.8, 1e-12);
    // The site at 35 N 137 E less the origin point at 0 N 0 E.
    const double lat = 35.0 / 180 * kPi, lon = 137.0 / 180 * kPi, R = 6378;
    // Row 0 is the site point minus (0, 0, R) with R = 6378, so x = R·cos(lat)·sin(lon), y =
    // R·sin(lat), and z = R·cos(lat)·cos(lon) - R.
    EXPECT_NEAR(s.SiteMarkerVec[0][0], R * std::cos(lat) * std::sin(lon), 1e-9);
    EXPECT_NEAR(s.SiteMarkerVec[0][1], R * std::sin(lat), 1e-9);
    EXPECT_NEAR(s.SiteMarkerVec[0][2], R * std::cos(lat) * std::cos(lon) - R, 1e-9);
    // Column 1 is the site turned by the latitude only, column 2 the site itself.
    EXPECT_NEAR(s.SiteMarkerVec[1][2], R * std::cos(lat), 1e-9);
    EXPECT_NEAR(s.SiteMarkerVec[2][2], R * std::cos(lat) * std::cos(lon), 1e-9);
}

// One field set to a text; the status, the message and what the state holds.
struct Case {
    const char* what;
    std::function<void(ParameterFields&)> edit;
    int status;
    const char* message; // "" when accepted
    // Checked after every case, refusals included, to show what para_chk stored before it stopped.
    std::function<bool(const sim::SimState&)> holds;
};

// Refused cases expect the defaults left in place: latitude 35, longitude 137, altitude 0,
// elevation 85, view latitude 15 and view longitude 90. A refused latitude or longitude is not
// stored, unlike a refused altitude, mass or angle.
TEST_F(ParaChk, FieldRules) {
    // The flow case's name ties it to mass 20000 at mass ratio 0.1, and 20000 × (1 - 0.1) = 18000.
    // So 18000 is refused while 17999.99 passes, and a flow of 0 is refused too.
    const Case cases[] = {
        {"latitude 35 30 0",
         [](auto& f) {
             // The sign of the degrees covers the whole angle, so 35 30 0 is 35.5 and -35 30 0 is
             // -35.5. "-0" carries no sign and reads as north.
             f.Latitude = {"35", "30", "0"};
         },
         0, "", [](auto& s) { return s.LaunchLat == 35.5; }},
        {"latitude -35 30 0",
         [](auto& f) {
             f.Latitude = {"-35", "30", "0"};
         },
         0, "", [](auto& s) { return s.LaunchLat == -35.5; }},
        {"latitude 0 30 0",
         [](auto& f) {
             f.Latitude = {"0", "30", "0"};
         },
         0, "", [](auto& s) { return s.LaunchLat == 0.5; }},
        {"latitude -0 30 0 counts as north",
         [](auto& f) {
             f.Latitude = {"-0", "30", "0"};
         },
         0, "", [](auto& s) { return s.LaunchLat == 0.5; }},
        {"latitude 90 0 0",
         [](auto& f) {
             f.Latitude = {"90", "0", "0"};
         },
         0, "", [](auto& s) { return s.LaunchLat == 90; }},
        {"latitude 89 59 59.9",
         [](auto& f) {
             f.Latitude = {"89", "59", "59.9"};
         },
         0, "", [](auto& s) { return std::abs(s.LaunchLat - (89 + 59 / 60.0 + 59.9 / 3600)) < 1e-12; }},
        {"latitude 90 0 1 fails the combined test",
         [](auto& f) {
             // Each part is in range, but 90° 0′ 1″ totals just over 90, so the combined test
             // refuses it. Minutes and seconds must each stay below 60.
             f.Latitude = {"90", "0", "1"};
         },
         1, "緯度(位置)が不正です。", [](auto& s) { return s.LaunchLat == 35; }},
        {"latitude 89 60 0 fails the minutes test",
         [](auto& f) {
             f.Latitude = {"89", "60", "0"};
         },
         1, "緯度(位置)が不正です。", [](auto& s) { return s.LaunchLat == 35; }},
        {"latitude 91",
         [](auto& f) {
             f.Latitude = {"91", "0", "0"};
         },
         1, "緯度(位置)が不正です。", [](auto& s) { return s.LaunchLat == 35; }},
        {"blank minutes",
         [](auto& f) {
             // A blank part is refused like any other unparsable text.
             f.Latitude = {"35", "", "0"};
         },
         1, "緯度(位置)が不正です。", [](auto& s) { return s.LaunchLat == 35; }},
        {"seconds 60",
         [](auto& f) {
             f.Latitude = {"35", "0", "60"};
         },
         1, "緯度(位置)が不正です。", [](auto&) { return true; }},
        {"negative minutes",
         [](auto& f) {
             f.Latitude = {"35", "-1", "0"};
         },
         1, "緯度(位置)が不正です。", [](auto&) { return true; }},
        {"longitude -180 0 0",
         [](auto& f) {
             f.Longitude = {"-180", "0", "0"};
         },
         0, "", [](auto& s) { return s.LaunchLon == -180; }},
        {"longitude 180 0 0",
         [](auto& f) {
             f.Longitude = {"180", "0", "0"};
         },
         0, "", [](auto& s) { return s.LaunchLon == 180; }},
        {"longitude -180 0 1",
         [](auto& f) {
             // Longitude follows the same rules with a limit of 180 either way, so one extra
             // second past -180 is refused.
             f.Longitude = {"-180", "0", "1"};
         },
         1, "経度(位置)が不正です。", [](auto& s) { return s.LaunchLon == 137; }},
        {"altitude 60000 is kept though refused", [](auto& f) { f.Altitude = "60000"; }, 1,
         "高度(位置)が不正です。", [](auto& s) { return s.Altitude == 60000; }},
        {"altitude abc", [](auto& f) { f.Altitude = "abc"; }, 1, "高度(位置)が不正です。",
         [](auto& s) { return s.Altitude == 0; }},
        {"altitude -1", [](auto& f) { f.Altitude = "-1"; }, 1, "高度(位置)が不正です。",
         [](auto& s) { return s.Altitude == -1; }},
        {"altitude 0 with velocity 0.5", [](auto& f) { f.Velocity = "0.5"; }, 1, "速度が不正です。",
         [](auto& s) { return s.Velocity == 0.5; }},
        {"altitude 300 with velocity 7.8",
         [](auto& f) {
             // At altitude 300 a speed of 7.8 passes, unlike the 0.5 refused on the ground in the
             // case above.
             f.Altitude = "300";
             f.Velocity = "7.8";
         },
         0, "", [](auto& s) { return s.Altitude == 300 && s.Velocity == 7.8; }},
        {"velocity -1 at altitude",
         [](auto& f) {
             // A negative speed is refused at altitude and on the ground alike, and the refused -1
             // is still stored.
             f.Altitude = "300";
             f.Velocity = "-1";
         },
         1, "速度が不正です。", [](auto& s) { return s.Velocity == -1; }},
        {"velocity -1 on the ground", [](auto& f) { f.Velocity = "-1"; }, 1, "速度が不正です。",
         [](auto&) { return true; }},
        {"mass 9999", [](auto& f) { f.Mass = "9999"; }, 1, "質量が不正です。",
         [](auto& s) { return s.Mass == 9999; }},
        {"mass ratio 0.04", [](auto& f) { f.MassRatio = "0.04"; }, 1, "質量比が不正です。",
         [](auto& s) { return s.MassRatio == 0.04; }},
        {"mass ratio 0.5", [](auto& f) { f.MassRatio = "0.5"; }, 0, "", [](auto&) { return true; }},
        {"flow 18000 of 20000 kg at 0.1", [](auto& f) { f.MassFlow = "18000"; }, 1, "流量が不正です。",
         [](auto& s) { return s.MassFlow == 18000; }},
        {"flow 17999.99", [](auto& f) { f.MassFlow = "17999.99"; }, 0, "", [](auto&) { return true; }},
        {"flow 0", [](auto& f) { f.MassFlow = "0"; }, 1, "流量が不正です。", [](auto&) { return true; }},
        {"exhaust velocity 8000.1", [](auto& f) { f.ExhaustVelocity = "8000.1"; }, 1, "排気速度が不正です。",
         [](auto& s) { return s.ExhaustVelocity == 8000.1; }},
        {"azimuth -360", [](auto& f) { f.Azimuth = "-360"; }, 0, "",
         [](auto& s) { return s.Azimuth == -360; }},
        {"azimuth 360", [](auto& f) { f.Azimuth = "360"; }, 0, "", [](auto& s) { return s.Azimuth == 360; }},
        {"azimuth 400", [](auto& f) { f.Azimuth = "400"; }, 1, "方位角が不正です。",
         [](auto& s) { return s.Azimuth == 400; }},
        {"elevation 0.5", [](auto& f) { f.Elevation = "0.5"; }, 1, "仰角が不正です。",
         [](auto& s) { return s.Elevation == 0.5; }},
        {"elevation 1 at altitude 100",
         [](auto& f) {
             f.Altitude = "100";
             // 1 is the lower end of the elevation range, and the 0.5 just below it is refused and
             // stored.
             f.Elevation = "1";
         },
         0, "", [](auto& s) { return s.Elevation == 1; }},
        {"elevation 90", [](auto& f) { f.Elevation = "90"; }, 0, "",
         [](auto& s) { return s.Elevation == 90; }},
        {"elevation with blanks around", [](auto& f) { f.Elevation = " 45 "; }, 0, "",
         [](auto& s) { return s.Elevation == 45; }},
        {"elevation empty", [](auto& f) { f.Elevation = ""; }, 1, "仰角が不正です。",
         [](auto& s) { return s.Elevation == 85; }},
        {"view latitude -90 0 0",
         [](auto& f) {
             // View latitude accepts -90 exactly. An unparsable degree part leaves the default 15.
             f.VLatitude = {"-90", "0", "0"};
         },
         0, "", [](auto& s) { return s.ViewLat == -90; }},
        {"view latitude x",
         [](auto& f) {
             f.VLatitude = {"x", "0", "0"};
         },
         1, "緯度(視点)が不正です。", [](auto& s) { return s.ViewLat == 15; }},
        {"view longitude 180 1 0",
         [](auto& f) {
             // 180 1 0 exceeds 180 through its minutes alone, so ViewLon keeps 90.
             f.VLongitude = {"180", "1", "0"};
         },
         1, "経度(視点)が不正です。", [](auto& s) { return s.ViewLon == 90; }},
        {"view longitude -10 30 0",
         [](auto& f) {
             // The sign of the degrees again covers the minutes, giving -10.5.
             f.VLongitude = {"-10", "30", "0"};
         },
         0, "", [](auto& s) { return s.ViewLon == -10.5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp is called again so every case starts from fresh defaults. msg is cleared by hand
        // because SetUp does not touch it.
        SetUp();
        msg.shown.clear();
        c.edit(fields);
        EXPECT_EQ(run(), c.status);
        if (c.status == 0) {
            EXPECT_TRUE(msg.shown.empty());
        } else {
            ASSERT_EQ(msg.shown.size(), 1u);
            // The message literals are UTF-8 and are converted here to compare with the recorded
            // QString.
            EXPECT_EQ(msg.shown[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(msg.shown[0].icon, MsgIcon::Critical);
            EXPECT_EQ(msg.shown[0].title, "error");
        }
        EXPECT_TRUE(c.holds(s));
    }
}

// What a student types with a Japanese input method on: the same numbers.
TEST_F(ParaChk, FullWidthEntriesReadAsTheirHalfWidthNumbers) {
    // Full-width digits, the full-width point, the ideographic spaces around 85 and the dash forms
    // before 35 and 10 all read as their half-width counterparts.
    fields.Latitude = {"－３５", "３０", "０"};
    fields.Mass = "２００００";
    fields.MassRatio = "０．１";
    fields.Elevation = "　８５　";
    fields.VLongitude = {"ー１０", "３０", "０"};
    // On failure, the streamed text shows which message refused the entries.
    ASSERT_EQ(run(), 0) << (msg.shown.empty() ? std::string() : msg.shown[0].text.toStdString());
    EXPECT_EQ(s.LaunchLat, -35.5);
    EXPECT_EQ(s.Mass, 20000);
    EXPECT_EQ(s.MassRatio, 0.1);
    EXPECT_EQ(s.Elevation, 85);
    EXPECT_EQ(s.ViewLon, -10.5);
    // A full-width text that is no number is refused as before.
    fields.Mass = "２万";
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text, QStringLiteral("質量が不正です。"));
}

// Fields are checked in a fixed order and the first refusal ends the run. The latitude before it
// is stored, and the refused mass 5 is stored as well. Azimuth keeps its default 30, and the bad
// view longitude further on never produces its own message.
TEST_F(ParaChk, StopsAtTheFirstRefusalAndKeepsWhatCameBefore) {
    fields.Latitude = {"10", "0", "0"};
    fields.Mass = "5";      // refused at step 5
    fields.Azimuth = "-45"; // never read
    fields.VLongitude = {"bad", "", ""};
    // A known value is planted here so any write to the site vector would show.
    s.SiteMarkerVec[0] = {1, 2, 3};
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text, "質量が不正です。");
    EXPECT_EQ(s.LaunchLat, 10);
    EXPECT_EQ(s.Mass, 5);
    EXPECT_EQ(s.Azimuth, 30);
    const std::array<double, 3> untouched{1, 2, 3};
    EXPECT_EQ(s.SiteMarkerVec[0], untouched) << "the site moves only when everything passed";
}

// At mass 100000 the thrust acceleration, about 2.77, is below gravity's 9.8, so a ground launch
// is refused with an information message. Setting altitude 100 skips that test, and the same
// fields then pass.
TEST_F(ParaChk, ThrustTestOfAGroundLaunch) {
    fields.Mass = "100000";
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text,
              "ロケットの推力不足です。上昇できません。\r\n変数欄の推力加速度を確認ください。");
    EXPECT_EQ(msg.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(msg.shown[0].title, "information");
    EXPECT_NEAR(s.ThrustAccel, 2.77, 0.01);
    EXPECT_EQ(s.LaunchLat, 35) << "every field was stored before the thrust test";

    // From altitude the same rocket is never tested.
    msg.shown.clear();
    fields.Altitude = "100";
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(msg.shown.empty());
}

TEST_F(ParaChk, ThrustTestBoundary) {
    // Captures the two strings para_chk passes to its optional label sink, so the displayed
    // accelerations can be read back.
    struct Labels : AccelerationLabels {
        void show_accelerations(const std::string& a, const std::string& g) override { at = a, ag = g; }
        std::string at, ag;
    } labels;
    std::int16_t status = -1;
    // Straight up, 50 kg/s at 5550 m/s balances gravity near 28342 kg.
    fields.Elevation = "90";
    // 28000 kg lies just under the balance mass, and the thrust label reads "9.9". At 28500 kg,
    // just over it, the run is refused.
    fields.Mass = "28000";
    para_chk(s, fields, msg, status, &labels);
    EXPECT_EQ(status, 0) << labels.at;
    EXPECT_EQ(labels.at, "9.9");
    EXPECT_EQ(labels.ag, "9.8") << "the labels follow the validation";
    fields.Mass = "28500";
    para_chk(s, fields, msg, status, &labels);
    EXPECT_EQ(status, 1) << labels.at;

    // Thrust exactly equal to gravity does not lift off: the exhaust velocity
    // whose first second's gain is 9.8 m/s^2 to the last bit.
    fields.Mass = "20000";
    fields.ExhaustVelocity = "3915.097955777289";
    para_chk(s, fields, msg, status, &labels);
    // Exact equality of the two doubles is asserted first, so the status below tests the tie
    // itself rather than a rounding on either side.
    EXPECT_EQ(s.ThrustAccel, s.GravityAccel);
    EXPECT_EQ(status, 1);
}

} // namespace
} // namespace ruvo::params
