// The page's trajectory replay, driven as the page drives it: the decoded
// text of a file, start, ticks until the clock stops. What it shows must be
// what ruvo_obt shows for the same file; a file that fails must leave the
// flight on show.
#include "web/engine/replay_session.h"

#include "base/testing/recorders.h"
#include "base/textcode.h"
#include "replay/orbit_file.h"
#include "replay/orbit_plot.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ruvo::web {
namespace {

const QString kFixture = QStringLiteral(RUVO_SOURCE_DIR "/replay/tests/fixtures/orb_data.csv");

// The file's text as the page hands it over: its bytes decoded as the
// desktop decodes a file (this one is Shift_JIS).
std::string fixture_text() {
    QFile f(kFixture);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return decode_text(f.readAll()).toStdString();
}

std::vector<double> take(CanvasPicture& p) {
    std::vector<double> ops = p.ops();
    p.take_ops();
    return ops;
}

TEST(ReplaySession, ReplaysTheSimulatorsFileAsRuvoObt) {
    // The desktop's reading, plot and rows of the same file.
    replay::ReplayState desk;
    ASSERT_EQ(replay::read_orbit_file(desk, kFixture), 0);
    replay::derive_columns(desk);
    replay::set_scale(desk);
    testing::RecordingPicture desk_pic(305, 305);
    replay::plot_flight(desk, desk_pic);

    ReplaySession s;
    EXPECT_FALSE(s.start()) << "nothing to replay before a file";
    ASSERT_EQ(s.load(fixture_text()), 0);
    ASSERT_EQ(s.row_count(), 551);
    // The plot: a clear, the grey disc, then the dots the desktop sets.
    const std::vector<double> ops = take(s.picture());
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[0], static_cast<double>(DrawOp::Clear));
    size_t discs = 0, dots = 0;
    for (size_t i = 0; i < ops.size();) {
        switch (static_cast<DrawOp>(ops[i])) {
        case DrawOp::Disc:
            ++discs;
            EXPECT_EQ(ops[i + 4], colour_number(qbcolor(8)));
            i += 5;
            break;
        case DrawOp::Pset:
            ++dots;
            i += 4;
            break;
        case DrawOp::Fill:
        case DrawOp::Width:
            i += 2;
            break;
        default:
            i += 1;
        }
    }
    EXPECT_EQ(discs, 1u);
    // Every white dot lies in the picture; of the red ones, those of the first 2.5 km.
    size_t inside = 0;
    for (const auto& op : desk_pic.ops)
        if (op.kind == testing::DrawOp::Pset && op.x1 >= -0.5 && op.y1 >= -0.5 && op.x1 < 304.5 &&
            op.y1 < 304.5)
            ++inside;
    EXPECT_EQ(dots, inside);
    EXPECT_TRUE(s.sat1().visible());
    EXPECT_FALSE(s.sat2().visible());
    EXPECT_DOUBLE_EQ(s.sat1().left(), 278);

    ASSERT_TRUE(s.start());
    int ticks = 0;
    long waits = 0;
    replay::TickResult t;
    do {
        t = s.tick();
        ASSERT_TRUE(t.shown) << "tick " << ticks;
        ++ticks;
        if (t.more) {
            waits += t.interval_ms;
            EXPECT_TRUE(s.sat2().visible()) << "row " << ticks;
        }
    } while (t.more);
    EXPECT_EQ(ticks, 551);
    // 499 waits of 1 ms among the 0.01 s rows, 218 ms to 7.18 s, then a tick's
    // 718 ms apart up to burnout.
    EXPECT_GT(waits, 35000);
    EXPECT_LT(waits, 36100);
    const replay::RowLabels want = replay::row_labels(desk, 551);
    EXPECT_EQ(t.labels.T, want.T);
    EXPECT_EQ(t.labels.T, "経過時間(s) = 360.01");
    EXPECT_EQ(t.labels.Y, want.Y);
    EXPECT_EQ(t.labels.A, want.A);
    EXPECT_EQ(t.labels.X, want.X);
    EXPECT_EQ(t.labels.V, want.V);
    EXPECT_EQ(t.labels.E, want.E);
    EXPECT_EQ(t.labels.EL, want.EL);
    EXPECT_FALSE(s.sat2().visible()) << "the red marker hidden after the last row";
    EXPECT_TRUE(s.sat1().visible());
    EXPECT_NEAR(s.sat1().top(), replay::plot_y(desk, 551, desk.ReplayScale) - 2, 1e-9);
    EXPECT_FALSE(s.tick().shown) << "past the last row";

    // Start again: from the first row, the red marker back.
    ASSERT_TRUE(s.start());
    t = s.tick();
    EXPECT_EQ(s.row(), 1);
    EXPECT_EQ(t.labels.T, "経過時間(s) = 0.01");
    EXPECT_TRUE(s.sat2().visible());
}

// A damaged file read while a flight is on show (a second file chosen or
// dropped): the error number, and the flight, its replay and its picture
// untouched. A file of the header alone replaces it with nothing to replay.
TEST(ReplaySession, AFileThatFailsLeavesTheFlightOnShow) {
    ReplaySession s;
    ASSERT_EQ(s.load(fixture_text()), 0);
    take(s.picture());
    ASSERT_TRUE(s.start());
    for (int i = 0; i < 10; ++i)
        s.tick();

    const std::string header =
        "\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\",\"j\",\"k\",\"l\",\"m\",\"n\"\r\n";
    std::string many = header;
    for (int i = 1; i <= 1001; ++i)
        many += "1,2,3,4,5,6,7,8,9,10,11,12,13,14\r\n";
    const struct {
        const char* what;
        std::string text;
        int error;
    } cases[] = {
        {"empty", "", 62},
        {"header cut short", "\"a\",\"b\"\r\n", 62},
        {"last row short", header + "1,2,3,4,5,6,7,8,9,10,11,12,13\r\n", 62},
        {"1001 rows", many, 9},
    };
    for (const auto& c : cases) {
        const int row = s.row();
        const double left = s.sat1().left();
        EXPECT_EQ(s.load(c.text), c.error) << c.what;
        EXPECT_TRUE(s.picture().ops().empty()) << c.what << ": nothing drawn";
        EXPECT_EQ(s.row(), row) << c.what;
        EXPECT_EQ(s.row_count(), 551) << c.what;
        EXPECT_DOUBLE_EQ(s.sat1().left(), left) << c.what;
        EXPECT_TRUE(s.tick().shown) << c.what << ": the replay goes on";
    }

    ASSERT_EQ(s.load(header), 0);
    EXPECT_EQ(s.row_count(), 0);
    EXPECT_FALSE(take(s.picture()).empty()) << "the Earth drawn anew";
    EXPECT_DOUBLE_EQ(s.sat1().left(), 278);
    EXPECT_FALSE(s.sat2().visible());
    EXPECT_FALSE(s.start());
    EXPECT_FALSE(s.tick().shown);
}

} // namespace
} // namespace ruvo::web
