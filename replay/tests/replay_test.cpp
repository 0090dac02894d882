// The derived columns, the scale, the plot, the waits, the markers and the
// label texts of the replay.
#include "replay/orbit_file.h"
#include "replay/orbit_plot.h"
#include "replay/replay_tick.h"

#include "base/testing/recorders.h"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

using namespace ruvo;
using namespace ruvo::replay;
using ruvo::testing::DrawOp;
using ruvo::testing::RecordingPicture;
using ruvo::testing::RecordingShape;

namespace {

// A row: time s, launch-frame x, y km, height above the launch site's plane km.
struct Pt {
    // t is column 1, x and y are columns 2 and 3, and h sets column 4 as kEarthRadius + h and
    // column 6 as h.
    double t, x, y, h;
};

ReplayState state_of(std::initializer_list<Pt> pts) {
    ReplayState st;
    for (const Pt& p : pts) {
        // Rows are filled from index 1 upward. The pre-increment makes RowCount the number of the
        // last filled row.
        ReplayRow& r = st.ReplayRows[++st.RowCount];
        r[1] = p.t;
        r[2] = p.x;
        r[3] = p.y;
        r[4] = kEarthRadius + p.h;
        r[6] = p.h;
    }
    // This is the same order load uses: the derived columns first, because set_scale reads the
    // derived distance.
    derive_columns(st);
    set_scale(st);
    return st;
}

TEST(DeriveColumns, WaitIsTheTimeStepTimesHundredAndDistanceIsHorizontal) {
    // Wait is (next time − this time) × 100. Row 1 gives 0.01 × 100 = 1, and rows 2 and 3 give
    // 7.18 × 100 = 718. Distance is √(x² + y²) whatever the signs, so (−6, 8) gives 10 and (5,
    // −12) gives 13.
    const ReplayState st = state_of({{0.01, 3, 4, 0}, {0.02, -6, 8, 1}, {7.20, 0, 0, 2}, {14.38, 5, -12, 3}});
    const double want_wait[] = {0, 1, 718, 718, 0}; // the last row keeps no wait
    const double want_dist[] = {0, 5, 10, 0, 13};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(st.ReplayRows[i][kColWait], want_wait[i], 1e-9) << "row " << i;
        EXPECT_DOUBLE_EQ(st.ReplayRows[i][kColDistance], want_dist[i]) << "row " << i;
    }
}

struct ScaleCase {
    const char* name;
    std::vector<Pt> pts;
    double scale;
};

TEST(SetScale, FarthestHeightOrDistanceLies270PixelsOut) {
    // The scale is 270 / max(largest height, largest distance). Heights 1 and 100 against a
    // distance of 50 give 270 / 100. A distance of 500 gives 0.54, and a peak of 540 in the middle
    // gives 0.5. Heights below the plane count as 0, so distance 2 decides and the scale is 135.
    // With nothing above 0, kNearScale is used instead of dividing by zero.
    const ScaleCase cases[] = {
        {"height the larger", {{0.01, 0, 0, 1}, {0.02, 30, 40, 100}}, 270.0 / 100},
        {"distance the larger", {{0.01, 0, 0, 1}, {0.02, 300, 400, 100}}, 270.0 / 500},
        {"largest in the middle", {{0.01, 0, 0, 10}, {0.02, 0, 0, 540}, {0.03, 0, 0, 20}}, 0.5},
        {"below the plane only counts as 0", {{0.01, 0, 0, -50}, {0.02, 0, 2, -40}}, 135},
        {"never leaves the launch point", {{0.01, 0, 0, 0}, {0.02, 0, 0, -1}}, kNearScale},
        {"header alone", {}, kNearScale},
    };
    for (const ScaleCase& c : cases) {
        ReplayState st;
        for (const Pt& p : c.pts) {
            ReplayRow& r = st.ReplayRows[++st.RowCount];
            // Column 6 is left at 0 here, yet the expected scales follow h. The height the scale
            // uses is therefore reached through column 4 and derive_columns.
            r = ReplayRow{0, p.t, p.x, p.y, kEarthRadius + p.h};
        }
        derive_columns(st);
        set_scale(st);
        EXPECT_NEAR(st.ReplayScale, c.scale, 1e-12) << c.name;
        EXPECT_TRUE(std::isfinite(st.ReplayScale)) << c.name;
    }
}

TEST(SetScale, SimulatorsFileReaches270PixelsInItsLargerDirection) {
    ReplayState st;
    ASSERT_EQ(read_orbit_file(st, QStringLiteral(RUVO_SOURCE_DIR "/replay/tests/fixtures/orb_data.csv")), 0);
    derive_columns(st);
    set_scale(st);
    double up = 0, left = 0;
    for (int i = 1; i <= st.RowCount; ++i) {
        // plot_x and plot_y are picture coordinates that fall as the flight rises and travels.
        // Subtracting them from the origin gives the pixels out from the launch point.
        up = std::max(up, kOriginY - plot_y(st, i, st.ReplayScale));
        left = std::max(left, kOriginX - plot_x(st, i, st.ReplayScale));
    }
    // The ascent climbs far more than it travels: the height reaches 270 px.
    EXPECT_NEAR(up, 270, 1e-9);
    EXPECT_LT(left, 270);
    EXPECT_GT(left, 0);
}

TEST(PlotFlight, GreyEarthTouchesTheOriginAndEveryRowGetsItsDots) {
    std::vector<Pt> pts;
    for (int i = 1; i <= 25; ++i)
        pts.push_back({i / 100.0, 0.3 * i, 0.4 * i, 0.1 * i * i});
    ReplayState st;
    for (const Pt& p : pts)
        st.ReplayRows[++st.RowCount] = ReplayRow{0, p.t, p.x, p.y, kEarthRadius + p.h};
    derive_columns(st);
    set_scale(st);
    const double s = st.ReplayScale;
    ASSERT_NEAR(s, 270.0 / 62.5, 1e-12); // row 25: height 62.5 km, distance 12.5 km

    RecordingPicture pic(305, 305);
    // The dot and the line width of 3 are left in place to show that plot_flight clears the
    // picture once and sets the width back to 1.
    pic.pset(1, 1, qbcolor(14)); // an older drawing, gone after the plot
    pic.line_width = 3;
    plot_flight(st, pic);
    EXPECT_EQ(pic.clears, 1);
    EXPECT_EQ(pic.line_width, 1);
    // One earth disc, one white dot per row, and red dots for rows 10 and 20.
    ASSERT_EQ(pic.ops.size(), 1u + 25 + 2);

    const DrawOp& earth = pic.ops[0];
    EXPECT_EQ(earth.kind, DrawOp::FilledCircle);
    EXPECT_EQ(earth.color, qbcolor(8));
    EXPECT_EQ(earth.fill, qbcolor(8));
    // The disc is centred 6378 s below the origin with radius 6378 s, so its top sits at the
    // origin at y 280.
    EXPECT_DOUBLE_EQ(earth.x1, 280);
    EXPECT_DOUBLE_EQ(earth.y1, 280 + 6378 * s);
    EXPECT_DOUBLE_EQ(earth.x2, 6378 * s);
    EXPECT_DOUBLE_EQ(earth.y1 - earth.x2, 280) << "the disc's top is the launch site";

    size_t k = 1;
    for (int i = 1; i <= 25; ++i) {
        const double d = 0.5 * i, h = 0.1 * i * i;
        const DrawOp& w = pic.ops[k++];
        EXPECT_EQ(w.kind, DrawOp::Pset);
        EXPECT_EQ(w.color, qbcolor(15)) << "row " << i;
        EXPECT_NEAR(w.x1, 280 - d * s, 1e-9) << "row " << i;
        EXPECT_NEAR(w.y1, 280 - h * s, 1e-9) << "row " << i;
        // Every tenth row also gets a red dot right after its white one. The red dot uses a fixed
        // 108 px per km, which puts 2.5 km at 270 px.
        if (i % 10 == 0) {
            const DrawOp& r = pic.ops[k++];
            EXPECT_EQ(r.color, qbcolor(12)) << "row " << i;
            EXPECT_NEAR(r.x1, 280 - d * 108, 1e-9) << "row " << i;
            EXPECT_NEAR(r.y1, 280 - h * 108, 1e-9) << "row " << i;
        }
    }
}

TEST(PlotFlight, HeaderAloneDrawsTheEarthAtTheNearScale) {
    ReplayState st;
    derive_columns(st);
    set_scale(st);
    RecordingPicture pic(305, 305);
    plot_flight(st, pic);
    ASSERT_EQ(pic.ops.size(), 1u);
    // With no rows, only the disc is drawn, and its radius uses kNearScale.
    EXPECT_DOUBLE_EQ(pic.ops[0].x2, 6378 * kNearScale);
}

TEST(WaitMs, RoundedTimeStepTimesHundred) {
    struct {
        double t1, t2;
        int ms;
    } cases[] = {
        {0.01, 0.02, 1},       // the 0.01 s rows: as fast as the timer goes
        {4.99, 5.00, 1},       // float noise in the difference rounds away
        {5.00, 7.18, 218},     // the step from the rows a step to the rows a tick
        {7.18, 14.36, 718},    // rows a tick apart
        {352.82, 359.00, 618}, // 718 - 100
        {359.00, 360.01, 101}, // the burnout row
        {5.00, 5.00, 1},       // the same time twice: not an interval of 0
        {5.00, 4.00, 1},       // time going back
        {0, 1e300, INT_MAX},   // beyond the timer's range
    };
    for (const auto& c : cases) {
        ReplayState st;
        st.RowCount = 2;
        st.ReplayRows[1][1] = c.t1;
        st.ReplayRows[2][1] = c.t2;
        derive_columns(st);
        // wait_ms(st, 1) is the wait after row 1, before row 2 is shown.
        EXPECT_EQ(wait_ms(st, 1), c.ms) << c.t1 << " -> " << c.t2;
    }
}

TEST(RowLabels, CaptionsAndPatterns) {
    ReplayState st;
    st.RowCount = 1;
    ReplayRow& r = st.ReplayRows[1];
    // Columns 12 to 14 feed V, E and EL. Y is column 4 less the earth radius, so 6377.5 − 6378
    // gives -0.500. X is √(3.0004² + 4²) ≈ 5.00024, which prints as 5.000.
    r = ReplayRow{0, 1234.5, 3.0004, -4, 6377.5, 0, -0.0004, 0, 0, 0, 0, 0, 9.512745, -12.345, 83.816};
    derive_columns(st);
    const RowLabels l = row_labels(st, 1);
    EXPECT_EQ(l.T, "経過時間(s) = 1234.50");
    EXPECT_EQ(l.Y, "高度a(km) = -0.500");
    // -0.0004 rounds to zero, and A prints it with no minus sign.
    EXPECT_EQ(l.A, "高度b(km) = 0.000");
    EXPECT_EQ(l.X, "距離(km) = 5.000");
    EXPECT_EQ(l.V, "速度(km/s) = 9.513");
    EXPECT_EQ(l.E, "方位角(度) = -12.35");
    EXPECT_EQ(l.EL, "仰角(度) = 83.82");

    r = ReplayRow{0, 0.01, 0, 0, 6378.000000201, 0, 0.000000202, 0, 0, 0, 0, 0, 0.38101, 0.001, 0.006};
    derive_columns(st);
    const RowLabels z = row_labels(st, 1);
    EXPECT_EQ(z.T, "経過時間(s) = 0.01");
    EXPECT_EQ(z.Y, "高度a(km) = 0.000");
    EXPECT_EQ(z.V, "速度(km/s) = 0.381");
    EXPECT_EQ(z.E, "方位角(度) = 0.00");
}

RecordingShape marker() {
    // The same 5×5 marker the window makes. Placed at 278, 278, it is centred on the origin at
    // 280, 280.
    RecordingShape s;
    s.resize(5, 5);
    s.move(278, 278);
    return s;
}

TEST(ReplayTick, MarkersCentredOnTheRowAtBothScales) {
    // The peak of 540 km sets the scale to 270 / 540 = 0.5. Row 1 lies at distance 0.5 and height
    // 0.2.
    const ReplayState st = state_of({{0.01, 0.3, 0.4, 0.2}, {0.02, 6, 8, 100}, {7.20, 0, 30, 540}});
    const double s = st.ReplayScale; // 0.5 px/km
    ASSERT_DOUBLE_EQ(s, 0.5);
    RecordingShape sat1 = marker(), sat2 = marker();
    int row = 123;
    // start_replay rewinds the row to 0 even from 123, and returns true because rows exist.
    ASSERT_TRUE(start_replay(st, row));
    EXPECT_EQ(row, 0);

    struct {
        double d, h;
        int interval;
        bool more;
    } want[] = {{0.5, 0.2, 1, true}, {10, 100, 718, true}, {30, 540, 1, false}};
    for (int i = 1; i <= 3; ++i) {
        const TickResult t = replay_tick(st, row, sat1, sat2);
        EXPECT_TRUE(t.shown);
        EXPECT_EQ(row, i);
        EXPECT_EQ(t.interval_ms, want[i - 1].interval) << "row " << i;
        EXPECT_EQ(t.more, want[i - 1].more) << "row " << i;
        // The − 2 is half the marker's size less a pixel, putting the marker's centre on the
        // point. The white marker uses scale s and the red one 108 px per km.
        EXPECT_NEAR(sat1.left(), 280 - want[i - 1].d * s - 2, 1e-9) << "row " << i;
        EXPECT_NEAR(sat1.top(), 280 - want[i - 1].h * s - 2, 1e-9) << "row " << i;
        EXPECT_NEAR(sat2.left(), 280 - want[i - 1].d * 108 - 2, 1e-9) << "row " << i;
        EXPECT_NEAR(sat2.top(), 280 - want[i - 1].h * 108 - 2, 1e-9) << "row " << i;
        // The red marker is shown while more rows follow and hidden on the last.
        EXPECT_EQ(sat2.visible(), want[i - 1].more) << "row " << i;
        EXPECT_EQ(t.labels.X, row_labels(st, i).X);
    }
    // Past the last row nothing moves.
    const int moves = sat1.moves;
    // Past the end, a tick shows nothing, leaves the row at 3 and moves no marker.
    EXPECT_FALSE(replay_tick(st, row, sat1, sat2).shown);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(sat1.moves, moves);
    EXPECT_NEAR(sat1.top(), 280 - 540 * s - 2, 1e-9) << "the white marker stays on the last point";

    // Start again: from the first row.
    ASSERT_TRUE(start_replay(st, row));
    EXPECT_TRUE(replay_tick(st, row, sat1, sat2).more);
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(sat2.visible());
}

TEST(ReplayTick, NearFieldMarkerLeavesThePictureAboveAbout2Point6Km) {
    struct {
        double d, h;
        bool inside;
    } cases[] = {{0, 2.5, true}, {2.5, 0, true}, {0, 2.6, true}, {0, 2.7, false}, {2.7, 0, false}};
    for (const auto& c : cases) {
        // The second row at 100 km fixes the scale far from these points, so only the 108 px per
        // km marker is being tested.
        const ReplayState st = state_of({{0.01, c.d, 0, c.h}, {0.02, 0, 0, 100}});
        RecordingShape sat1 = marker(), sat2 = marker();
        int row = 0;
        replay_tick(st, row, sat1, sat2);
        const bool inside = sat2.left() + sat2.width() > 0 && sat2.top() + sat2.height() > 0;
        EXPECT_EQ(inside, c.inside) << "distance " << c.d << " height " << c.h;
    }
}

TEST(ReplayTick, HeaderAloneDoesNotStart) {
    const ReplayState st = state_of({});
    RecordingShape sat1 = marker(), sat2 = marker();
    int row = 5;
    // With no rows, start_replay still sets the row to 0 but returns false. The tick that follows
    // shows nothing.
    EXPECT_FALSE(start_replay(st, row));
    EXPECT_EQ(row, 0);
    EXPECT_FALSE(replay_tick(st, row, sat1, sat2).shown);
    EXPECT_EQ(row, 0);
    EXPECT_FALSE(sat2.visible());
}

} // namespace
