#include "base/testing/recorders.h"
#include "base/textcode.h"
#include "flight_fixture.h"
#include "sim/flight/flight_loop.h"
#include "sim/flight/run.h"
#include "sim/flight/trace_run.h"
#include "sim/flight/trajectory_file.h"
#include "sim/flight/trajectory_rows.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruvo::flight {
namespace {

using ruvo::testing::RecordingMessages;

QByteArray read_all(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The data rows of a file as lists of field texts (quotes removed).
std::vector<QStringList> data_rows(const QByteArray& bytes) {
    std::vector<QStringList> rows;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        QString line = decode_text(lines[i]);
        EXPECT_TRUE(line.endsWith('\r')) << "line " << i;
        line.chop(1);
        QStringList fields = line.split(',');
        for (QString& f : fields) {
            EXPECT_TRUE(f.startsWith('"') && f.endsWith('"')) << f.toStdString();
            f = f.mid(1, f.size() - 2);
        }
        rows.push_back(fields);
    }
    return rows;
}

struct FileRun : ::testing::Test {
    FileRun() : s(testing::default_launch()), path(dir.filePath("orb_data.csv")), file(path), run(s, file) {
        run.settings().chkOrbitData = true;
    }
    TickOutcome tick() {
        TickOutcome o = run.tick();
        show_notices(o, messages);
        return o;
    }
    QTemporaryDir dir;
    sim::SimState s;
    QString path;
    TrajectoryFile file;
    TraceRun run;
    RecordingMessages messages;
};

TEST(TrajectoryFileFormat, HeaderBytes) {
    const QByteArray expected = encode_sjis(
        QStringLiteral("\"時間(0.01s)\",\"位置(Lx)\",\"位置(Ly)\",\"位置(Lz)\",\"動径(r)\",\"高度(Alt)\","
                       "\"緯度(Lat)\",\"経度(Lon)\","
                       "\"速度(Vx)\",\"速度(Vy)\",\"速度(Vz)\",\"速度(V)\",\"方位角(χ)\",\"仰角(φ)\"\r\n"));
    // The core's bytes, written out by hand, are Qt's encoding of the texts.
    EXPECT_EQ(QByteArray::fromStdString(trajectory_header()), expected);
    EXPECT_EQ(TrajectoryFile::header(), expected);
    // Shift_JIS: the Greek letters are double-byte, not UTF-8.
    EXPECT_TRUE(expected.contains(QByteArray("\x83\xD4", 2))); // χ
    EXPECT_FALSE(expected.contains(QByteArray("\xCF\x87", 2)));
}

TEST(TrajectoryFileFormat, RowPatternsAndSigns) {
    sim::SimState s = testing::default_launch();
    s.PosX = -1.5, s.PosY = 2, s.PosZ = 6378.25, s.OrbitRadius = 6378.5;
    s.PointLat = -0.00049, s.PointLon = 12.3456;
    s.VelX = -0.123456, s.VelY = 0, s.VelZ = 7.5, s.Speed = 7.5;
    s.Azimuth = 359.9996, s.Elevation = -4.5;
    const std::string row = trajectory_row(1234.5, s);
    EXPECT_EQ(TrajectoryFile::row(1234.5, s), QByteArray::fromStdString(row));
    EXPECT_EQ(
        row, std::string("\"1234.50\",\"-1.500000000\",\"2.000000000\",\"6378.250000000\",\"6378.500000000\","
                         "\"0.500000000\",\"0.000\",\"12.346\",\"-0.12346\",\"0.00000\",\"7.50000\","
                         "\"7.50000\",\"360.000\",\"-4.500\"\r\n"));
    EXPECT_TRUE(trajectory_row(0.01, s).starts_with("\"000.01\","));
}

// The rows kept in memory are the file's bytes, flight for flight: the same
// header, the same first step rows, the same tick rows up to burnout or the
// end of the run.
TEST(TrajectoryRows, KeepTheBytesTheFileWrites) {
    const struct {
        const char* what;
        double mass_flow, exhaust_velocity;
        std::int64_t max_steps;
        int data_rows;
    } cases[] = {
        {"the default launch", 50, 5550, 100000000, 551},
        {"a burn shorter than the step rows", 17999, 5550, 100000000, 102},
        {"the step cap within the first tick", 50, 5550, 100, 100},
        {"too weak to lift off", 10, 1000, 100000000, 0},
    };
    RunSettings settings;
    settings.chkOrbitData = true;
    for (const auto& c : cases) {
        auto launch = [&] {
            sim::SimState s = testing::default_launch();
            s.MassFlow = c.mass_flow, s.ExhaustVelocity = c.exhaust_velocity, s.MaxBurnSteps = c.max_steps;
            return s;
        };
        FlightObserver none;
        sim::SimState on_disk = launch();
        QTemporaryDir dir;
        const QString path = dir.filePath("orb_data.csv");
        TrajectoryFile file(path);
        RecordingMessages messages;
        ASSERT_TRUE(file.open(messages)) << c.what;
        fly_run(on_disk, settings, file, 2, none);
        file.close();

        sim::SimState in_memory = launch();
        TrajectoryRows rows;
        rows.write_tick_row(in_memory); // a row of a run before: gone at reset()
        rows.reset();
        fly_run(in_memory, settings, rows, 2, none);
        rows.close();

        EXPECT_EQ(rows.data_rows(), c.data_rows) << c.what;
        EXPECT_EQ(file.data_rows(), c.data_rows) << c.what;
        EXPECT_EQ(rows.row_count(), file.row_count()) << c.what;
        EXPECT_TRUE(rows.bytes() == read_all(path).toStdString()) << c.what;
        const std::string kept = rows.bytes();
        rows.write_tick_row(in_memory);
        rows.write_step_row(in_memory);
        EXPECT_EQ(rows.bytes(), kept) << c.what << ": a row after the close";
    }
}

TEST_F(FileRun, DefaultLaunchWrites551Rows) {
    commit_run(s);
    ASSERT_TRUE(file.open(messages));
    TickOutcome o;
    int ticks = 0;
    do {
        o = tick();
        ++ticks;
    } while (o.result == FlightEnd::Flying);
    ASSERT_EQ(o.result, FlightEnd::BurnedOut);
    EXPECT_FALSE(file.is_open()); // closed by the burnout
    const QByteArray bytes = read_all(path);
    EXPECT_TRUE(bytes.startsWith(TrajectoryFile::header()));
    const auto rows = data_rows(bytes);
    ASSERT_EQ(rows.size(), 551u);
    EXPECT_EQ(file.data_rows(), 551);
    for (int i = 0; i < 500; ++i) {
        const int n = i + 1;
        const QString t =
            QStringLiteral("%1.%2").arg(n / 100, 3, 10, QChar('0')).arg(n % 100, 2, 10, QChar('0'));
        ASSERT_EQ(rows[i][0], t) << "row " << n;
        ASSERT_EQ(rows[i].size(), 14);
    }
    EXPECT_EQ(rows[500][0], QStringLiteral("007.18"));
    EXPECT_EQ(rows[501][0], QStringLiteral("014.36"));
    EXPECT_EQ(rows[502][0], QStringLiteral("021.54"));
    EXPECT_EQ(rows[550][0], QStringLiteral("360.01"));
    // The first row lies close to the launch site: latitude and longitude 0.
    EXPECT_EQ(rows[0][6], QStringLiteral("0.000"));
    EXPECT_EQ(rows[0][7], QStringLiteral("0.000"));
    // The burnout row carries the burnout state.
    EXPECT_NEAR(rows[550][11].toDouble(), 9.513, 0.0005);
    EXPECT_NEAR(rows[550][5].toDouble(), 867.0, 0.05);
}

TEST_F(FileRun, BurnShorterThanFiveSeconds) {
    s.MassFlow = 17999; // 101 steps
    commit_run(s);
    ASSERT_TRUE(file.open(messages));
    ASSERT_EQ(tick().result, FlightEnd::BurnedOut);
    const auto rows = data_rows(read_all(path));
    ASSERT_EQ(rows.size(), 102u);
    EXPECT_EQ(rows[100][0], QStringLiteral("001.01"));
    // The burnout tick's row repeats the time and state of the last step row.
    EXPECT_EQ(rows[101], rows[100]);
}

TEST_F(FileRun, StaysReadableUpToTheLastFinishedTick) {
    commit_run(s);
    ASSERT_TRUE(file.open(messages));
    tick();
    tick();
    // Not closed: what a close button in the powered phase would find.
    EXPECT_EQ(data_rows(read_all(path)).size(), 502u);
    file.close();
    file.close(); // closing a closed file does nothing
    EXPECT_EQ(data_rows(read_all(path)).size(), 502u);
}

TEST_F(FileRun, UntickedBoxWritesNothing) {
    run.settings().chkOrbitData = false;
    commit_run(s);
    tick();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(FileRun, OpenReplacesAnOlderFile) {
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    ASSERT_TRUE(file.open(messages));
    file.close();
    EXPECT_EQ(read_all(path), TrajectoryFile::header());
}

// A file that cannot be created is reported once and the flight goes on.
TEST_F(FileRun, UncreatableFileDoesNotStopTheFlight) {
    TrajectoryFile bad(dir.filePath("no-such-folder/orb_data.csv"));
    EXPECT_FALSE(bad.open(messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("orb_data.csv")));
    commit_run(s);
    TraceRun with_bad(s, bad);
    with_bad.settings().chkOrbitData = true;
    TickOutcome o;
    do {
        o = with_bad.tick();
        show_notices(o, messages);
    } while (o.result == FlightEnd::Flying);
    EXPECT_EQ(o.result, FlightEnd::BurnedOut);
    ASSERT_EQ(messages.shown.size(), 2u); // the burnout's own message only
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("噴射が終了しました。"));
}

// A link planted under the name, soft or hard, is replaced by the new file;
// the file it points to keeps its bytes. A pipe there (nobody reading it) or
// a folder is not written, at once.
TEST_F(FileRun, APlantedLinkIsReplacedNotWrittenThrough) {
    const QString victim = dir.filePath("victim.txt");
    {
        QFile v(victim);
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("precious");
    }
    const std::function<bool()> plant[] = {
        [&] { return QFile::link(victim, path); },
        [&] {
            return ::link(QFile::encodeName(victim).constData(), QFile::encodeName(path).constData()) == 0;
        },
    };
    for (const auto& p : plant) {
        QFile::remove(path);
        ASSERT_TRUE(p());
        ASSERT_TRUE(file.open(messages));
        file.close();
        EXPECT_EQ(read_all(victim), QByteArray("precious"));
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(read_all(path), TrajectoryFile::header());
    }
    EXPECT_TRUE(messages.shown.empty());

    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    EXPECT_FALSE(file.open(messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, TrajectoryFile::cannot_write_text(path));
    EXPECT_TRUE(QFileInfo(path).exists() && !QFileInfo(path).isFile()) << "the pipe is left alone";
}

// One writer at a time: a second one is refused with its own message while
// the first writes on; the file holds the first flight alone.
TEST_F(FileRun, ASecondWriterOfTheSameFileIsRefused) {
    commit_run(s);
    ASSERT_TRUE(file.open(messages));
    tick();
    RecordingMessages second_messages;
    TrajectoryFile second(path);
    EXPECT_FALSE(second.open(second_messages));
    ASSERT_EQ(second_messages.shown.size(), 1u);
    EXPECT_EQ(second_messages.shown[0].text, TrajectoryFile::in_use_text(path));
    EXPECT_EQ(second_messages.shown[0].title, QStringLiteral("information"));
    second.write_tick_row(s); // a refused writer writes nothing
    tick();
    file.close();
    const QByteArray bytes = read_all(path);
    EXPECT_EQ(data_rows(bytes).size(), 502u);
    EXPECT_TRUE(messages.shown.empty());
    // Closed, the file is free for the next run.
    EXPECT_TRUE(second.open(second_messages));
}

// A disk that fills during the run: the file ends on its last whole row, the
// user is told once, and the flight goes on to its burnout. The full disk is
// a file-size limit on this process (writes past it fail; the signal it
// would send is ignored meanwhile).
TEST_F(FileRun, AFullDiskLeavesTheLastWholeRow) {
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 30000; // in the middle of the first tick's rows
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    commit_run(s);
    const bool opened = file.open(messages);
    TickOutcome o;
    do {
        o = tick();
    } while (o.result == FlightEnd::Flying);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    ASSERT_TRUE(opened);
    EXPECT_EQ(o.result, FlightEnd::BurnedOut);

    const QByteArray bytes = read_all(path);
    EXPECT_LE(bytes.size(), 30000);
    EXPECT_TRUE(bytes.endsWith("\r\n")) << "the file ends on a whole row";
    const auto rows = data_rows(bytes);
    EXPECT_GT(rows.size(), 100u);
    EXPECT_EQ(static_cast<int>(rows.size()), file.data_rows());
    for (const QStringList& r : rows)
        EXPECT_EQ(r.size(), 14);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, TrajectoryFile::cannot_write_text(path));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("噴射が終了しました。"));
}

} // namespace
} // namespace ruvo::flight
