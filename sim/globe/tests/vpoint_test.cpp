// The view point window's logic: the longitude check, clicks, set and reset.
#include "sim/globe/vpoint.h"

#include "base/testing/recorders.h"
#include "sim/geometry/angles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ruvo;
using namespace ruvo::globe;
using namespace ruvo::sim;
using ruvo::testing::DrawOp;
using ruvo::testing::RecordingMessages;
using ruvo::testing::RecordingPicture;

namespace {

// Builds the degree, minute and second box texts in that order; minutes and seconds default to
// "0", so boxes("90") reads as 90°0'0".
LonBoxes boxes(const char* d, const char* m = "0", const char* s = "0") {
    return {d, m, s};
}

// Checks that exactly `count` messages were shown and that the last is the fixed longitude
// refusal, with a critical icon and the title "error"; a failed ASSERT here ends only this helper,
// not the calling test.
void expect_refusal(const RecordingMessages& messages, size_t count) {
    ASSERT_EQ(messages.shown.size(), count);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("経度が不正です。"));
    EXPECT_EQ(messages.shown.back().icon, MsgIcon::Critical);
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("error"));
}

// Shares one view point picture, 200 px wide, between the tests; the view starts at latitude 0,
// longitude 90, with origin marker 0 on the +Z axis at the Earth's radius.
class VPointTest : public ::testing::Test {
  protected:
    // The picture is registered under kPicVPoint, so clicks and resets draw into `pic` and their
    // clears and operations can be counted.
    void SetUp() override {
        PictureSizes sizes;
        sizes.vpoint_w = 200;
        set_screen_geometry(s, sizes);
        s.OriginMarkerVec[0] = {0, 0, sim::kEarthRadius};
        s.ViewLat = 0;
        s.ViewLon = 90;
        screen.globe[kPicVPoint] = &pic;
        // A one-triangle mesh so that drawings are cheap to read.
        ASSERT_EQ(mesh.load_bytes("3,0,0\n0,0,100\n100,0,0\n0,100,0\n1,0,0,0,0\n3,0,1,2,0\n"),
                  MeshStatus::Loaded);
    }
    // Returns false when the boxes are refused; the fixture's form, texts and messages persist
    // across calls, so successive clicks build on each other.
    bool click() { return vpoint_click(form, texts, s, mesh, screen, messages); }
    // The view longitude the last drawing used, read back from where the green
    // origin marker went (view latitude 0: x = Half - R sin(lon) * Scale).
    double drawn_lon() const {
        // (|lon| < 90 in the cases that use it.)
        for (const auto& op : pic.ops)
            if (op.kind == DrawOp::FilledCircle && op.fill == qbcolor(10))
                return geo::deg(std::asin((100 - op.x1) / (sim::kEarthRadius * s.VPointScale)));
        // No green filled circle was drawn, so NAN makes any EXPECT_NEAR on the result fail.
        return NAN;
    }

    SimState s;
    Screen screen;
    RecordingPicture pic;
    RecordingMessages messages;
    GlobeMesh mesh;
    // Holds VPointLon, VPointDeg and VPointError, which clicks update and which set reads.
    VPointForm form;
    // The three boxes the window reads; a click rewrites the degree box only.
    LonBoxes texts;
};

} // namespace

// Each accepted row is checked against degrees plus minutes/60 plus seconds/3600 with the degrees'
// sign, e.g. 90/30/36 gives 90 + 0.5 + 0.01 = 90.51.
TEST(VpLonChkTest, AcceptsAndRefuses) {
    const struct {
        const char *d, *m, *s;
        bool ok;
        double lon;
    } cases[] = {
        {"175", "0", "0", true, 175},
        {" 90 ", "0", "0", true, 90},
        {"90", "30", "36", true, 90.51},
        {"-10", "30", "0", true, -10.5}, // minutes take the sign of the degrees
        {"-0", "30", "0", true, 0.5},    // minus zero counts as not negative
        {"0", "59.9", "59.9", true, 59.9 / 60 + 59.9 / 3600},
        {"180", "0", "0", true, 180},
        {"-180", "0", "0", true, -180},
        {"1.5e2", "0", "0", true, 150},
        {"180", "0", "1", false, 0}, // 180 and a second is past 180
        {"-180", "30", "0", false, 0},
        {"181", "0", "0", false, 0},
        {"-180.5", "0", "0", false, 0},
        {"0", "60", "0", false, 0},
        {"0", "0", "60", false, 0},
        {"0", "-1", "0", false, 0},
        {"0", "0", "-0.5", false, 0},
        {"abc", "0", "0", false, 0},
        {"", "0", "0", false, 0},
        {"10", "", "0", false, 0},
        {"10", "0", "1,5", false, 0},
    };
    for (const auto& c : cases) {
        RecordingMessages messages;
        // The -999 and 7 sentinels show whether vp_lon_chk writes its outputs: a refusal must
        // leave every value untouched and set error to 1, an acceptance must reset error to 0.
        double lon = -999, d = -999, m = -999, sec = -999;
        std::int16_t error = 7;
        vp_lon_chk(boxes(c.d, c.m, c.s), messages, lon, d, m, sec, error);
        const std::string what = std::string(c.d) + "/" + c.m + "/" + c.s;
        if (c.ok) {
            EXPECT_EQ(error, 0) << what;
            EXPECT_NEAR(lon, c.lon, 1e-12) << what;
            EXPECT_TRUE(messages.shown.empty()) << what;
        } else {
            EXPECT_EQ(error, 1) << what;
            EXPECT_EQ(lon, -999) << what;
            EXPECT_EQ(d, -999) << what;
            EXPECT_EQ(m, -999) << what;
            EXPECT_EQ(sec, -999) << what;
            expect_refusal(messages, 1);
        }
    }
}

// Each click adds 5 to the degree box; past 180 it wraps, as 175 then 180 then -175, and 175°30'
// becomes "-180" with VPointLon -179.5; `form` and `messages` carry over from row to row.
TEST_F(VPointTest, ClicksTurnFiveDegreesEastAndWrapAt180) {
    const struct {
        const char *d, *m;
        std::vector<const char*> shown; // degree box after each click
        double lon;                     // VPointLon after the last click
    } cases[] = {
        {"175", "0", {"180", "-175"}, -175},    {"176", "0", {"-179"}, -179},
        {"90", "0", {"95", "100", "105"}, 105}, {"-180", "0", {"-175"}, -175},
        {"175", "30", {"-180"}, -179.5},
    };
    for (const auto& c : cases) {
        texts = boxes(c.d, c.m);
        for (const char* want : c.shown) {
            ASSERT_TRUE(click()) << c.d;
            EXPECT_EQ(texts[0], want) << c.d;
            EXPECT_EQ(texts[1], c.m) << "the minutes keep their text";
        }
        EXPECT_NEAR(form.VPointLon, c.lon, 1e-12) << c.d;
        EXPECT_TRUE(messages.shown.empty());
    }
}

// After one click the boxes read -180°30', that is -180.5, so the next click is refused.
TEST_F(VPointTest, ClickPast180WithMinutesIsRefusedAndChangesNothing) {
    texts = boxes("175", "30");
    ASSERT_TRUE(click());
    EXPECT_EQ(texts[0], "-180");
    EXPECT_NEAR(form.VPointLon, -179.5, 1e-12);
    const int clears = pic.clears;
    // Snapshot taken before the refused click, so it can be shown to change neither the longitude
    // nor the degree.
    const VPointForm before = form;
    // -180 degrees and 30 minutes make -180.5.
    EXPECT_FALSE(click());
    expect_refusal(messages, 1);
    EXPECT_EQ(texts[0], "-180");
    EXPECT_EQ(pic.clears, clears);
    EXPECT_EQ(form.VPointLon, before.VPointLon);
    EXPECT_EQ(form.VPointDeg, before.VPointDeg);
    EXPECT_EQ(form.VPointError, 1);
    EXPECT_EQ(s.ViewLon, 90);
}

// 10°30' plus one click shows 15 in the degree box; the drawing uses 15 only, while set adds the
// minutes back to give 15.5.
TEST_F(VPointTest, ClickDrawsTheDegreePartSetStoresTheMinutes) {
    texts = boxes("10", "30");
    ASSERT_TRUE(click());
    EXPECT_EQ(pic.clears, 1);
    EXPECT_NEAR(drawn_lon(), 15, 1e-9); // not 15.5
    EXPECT_EQ(s.ViewLon, 90);           // clicks do not touch ViewLon

    // Every box starts as "x" so the test proves that set overwrites all three.
    LonBoxes param = boxes("x", "x", "x");
    ASSERT_TRUE(vpoint_set(form, texts, s, messages, param));
    EXPECT_DOUBLE_EQ(s.ViewLon, 15.5);
    EXPECT_EQ(param, boxes("15", "30", "0"));
    EXPECT_EQ(pic.clears, 1); // set does not redraw
}

TEST_F(VPointTest, SetAfterTwoClicksFrom90) {
    texts = boxes("90");
    ASSERT_TRUE(click());
    ASSERT_TRUE(click());
    LonBoxes param;
    // Two clicks take 90 to 100, and set copies that whole number into ViewLon and the boxes.
    ASSERT_TRUE(vpoint_set(form, texts, s, messages, param));
    EXPECT_EQ(s.ViewLon, 100);
    EXPECT_EQ(param, boxes("100", "0", "0"));
}

TEST_F(VPointTest, SetKeepsFractionsThatReadBackTheSame) {
    // Whole numbers as "##0"; fractions kept, so that the parameter window is
    // not handed 59.9 minutes as "60", which its own check would refuse.
    texts = boxes("-12.25", "59.9", "7.5");
    LonBoxes param;
    ASSERT_TRUE(vpoint_set(form, texts, s, messages, param));
    EXPECT_EQ(param, boxes("-12.25", "59.9", "7.5"));
    double lon = 0, d = 0, m = 0, sec = 0;
    std::int16_t error = 1;
    // Reading the written boxes back must give exactly the stored ViewLon, so the text loses
    // nothing.
    vp_lon_chk(param, messages, lon, d, m, sec, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(lon, s.ViewLon);
}

TEST_F(VPointTest, SetRefusalLeavesViewLonAndTheParameterBoxes) {
    // 60 minutes is refused as in the check table, so neither ViewLon nor the parameter boxes may
    // change.
    texts = boxes("90", "60");
    LonBoxes param = boxes("1", "2", "3");
    EXPECT_FALSE(vpoint_set(form, texts, s, messages, param));
    expect_refusal(messages, 1);
    EXPECT_EQ(s.ViewLon, 90);
    EXPECT_EQ(param, boxes("1", "2", "3"));
}

TEST_F(VPointTest, ResetReturnsToViewLon) {
    // The click before the reset is counted: one clear for it and one for the reset's redraw make
    // 2.
    s.ViewLon = 20;
    texts = boxes("40", "30", "15");
    ASSERT_TRUE(click());
    vpoint_reset(texts, s, mesh, screen);
    EXPECT_EQ(texts, boxes("20", "0", "0"));
    EXPECT_NEAR(drawn_lon(), 20, 1e-9);
    EXPECT_EQ(s.ViewLon, 20);
    EXPECT_EQ(pic.clears, 2);
}

// Whole values are shown without a decimal point and -0.0 as "0"; fractions such as 59.9 keep
// their digits.
TEST(LonBoxTextTest, WholeNumbersAsPatternFractionsKept) {
    const struct {
        double v;
        const char* want;
    } cases[] = {
        {100, "100"}, {-180, "-180"}, {0, "0"}, {-0.0, "0"}, {59.9, "59.9"}, {-179.5, "-179.5"}, {0.5, "0.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lon_box_text(c.v), c.want) << c.v;
}
