// ruvo plot without drawing: which runs it flies or reads and hands to the
// chart writer, and what it refuses before anything flies.
#include "cli/commands.h"
#include "sim/record/experiment_log.h"
#include "sim/record/log_exchange.h"
#include "sim/record/run_record.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sstream>

namespace ruvo::cli {
namespace {

// Keeps what it was asked to draw; draws nothing.
struct RecordingCharts : ChartWriter {
    // One entry per write call, holding the chart name, the runs, the size and the path exactly as
    // plot passed them, so a test can check what would have been drawn without drawing it.
    struct Call {
        QString chart;
        std::vector<record::RunRecord> runs;
        QSize size;
        QString path;
    };
    std::vector<Call> calls;
    QString refuse; // non-empty: every write fails with this reason

    // The call is recorded before the outcome is decided, so a refused write still appears in
    // calls. why is set even on success, where refuse is empty, and the result is true only when
    // refuse is empty.
    bool write(const QString& chart, const std::vector<record::RunRecord>& runs, QSize size,
               const QString& path, QString& why) override {
        calls.push_back({chart, runs, size, path});
        why = refuse;
        return refuse.isEmpty();
    }
    // As the charts of the 実験記録 window have them: five charts need more room.
    QSize minimum_size(const QString& chart) const override {
        // UsageErrors checks these limits: 735x1000 is refused for "all" because its width is
        // below 736, even though its height is well above 372.
        return chart == QStringLiteral("all") ? QSize(736, 372) : QSize(240, 180);
    }
};

// The exit status of one run_cli call, with its standard output and standard error.
struct Result {
    int status;
    std::string out, err;
};

// Prepends "plot" so callers pass only options. The streams are new on each call, but the same
// charts object is reused, so its calls pile up until a test clears them.
Result plot(const QStringList& args, RecordingCharts& charts) {
    std::ostringstream out, err;
    CliIo io{out, err, &charts};
    const int status = run_cli(QStringList{"plot"} + args, io);
    return {status, out.str(), err.str()};
}

// Joins the arguments so a failing case prints the command line that produced it.
std::string text(const QStringList& args) {
    return args.join(' ').toStdString();
}

TEST(Plot, ThreeElevationsThreeRunsFlownAsFlyFliesThem) {
    RecordingCharts charts;
    const Result r = plot({"--elevation", "80,85,90", "--out", "cmp.png"}, charts);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(charts.calls.size(), 1u);
    const RecordingCharts::Call& call = charts.calls[0];
    EXPECT_EQ(call.chart, QStringLiteral("all"));
    // With neither --size nor --chart, plot asks for the "all" chart at 1800x1100.
    EXPECT_EQ(call.size, QSize(1800, 1100));
    EXPECT_EQ(call.path, QStringLiteral("cmp.png"));
    ASSERT_EQ(call.runs.size(), 3u);
    const double elevations[] = {80, 85, 90};
    for (std::size_t i = 0; i < 3; ++i) {
        const record::RunRecord& run = call.runs[i];
        SCOPED_TRACE(run.name.toStdString());
        // Runs are numbered from 1 in the order they were flown, not taken from any log.
        EXPECT_EQ(run.id, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(run.kind, record::RunKind::Trace);
        EXPECT_EQ(run.launch.Elevation, elevations[i]);
        EXPECT_EQ(run.name.toStdString(), record::default_name(record::RunKind::Trace, run.id, run.launch));
        EXPECT_NE(r.out.find(run.name.toStdString()), std::string::npos) << r.out;
        ASSERT_TRUE(run.burnout.has_value());
        // A series longer than its powered part shows that coast ticks were recorded after
        // burnout.
        EXPECT_GT(run.series.size(), run.series.powered);

        // The same flight as ruvo fly's, tick for tick: its burnout and its
        // 1000th coast tick (the default coast).
        std::ostringstream out, err;
        // A CliIo with no writer is enough here, because fly draws nothing.
        CliIo io{out, err};
        // Passing 1000 coast ticks explicitly matches plot's default, so fly's last coast point
        // must equal the last sample of plot's series.
        ASSERT_EQ(
            run_cli({"fly", "--json", "--coast-ticks", "1000", "--elevation", QString::number(elevations[i])},
                    io),
            0);
        const QJsonObject fly = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
        // These are exact double comparisons: plot and fly must reach bit-identical results, not
        // merely close ones.
        EXPECT_EQ(run.burnout->speed, fly["burnout"].toObject()["speed"].toDouble());
        EXPECT_EQ(run.burnout->altitude, fly["burnout"].toObject()["altitude"].toDouble());
        const QJsonArray coast = fly["coast"].toArray();
        ASSERT_EQ(coast.size(), 1000);
        const QJsonObject last = coast.last().toObject();
        EXPECT_EQ(run.series.altitude.back(), last["altitude"].toDouble());
        EXPECT_EQ(run.series.speed.back(), last["speed"].toDouble());
        EXPECT_EQ(run.series.energy.back(), last["energy"].toDouble());
    }
    EXPECT_NE(r.out.find("cmp.png"), std::string::npos);
    EXPECT_EQ(r.err, "");
}

// Several lists: every value with every value, in the parameter window's
// order of the entries (elevation before mass) with the last varying
// fastest, whatever the order on the command line; at most 12 runs.
TEST(Plot, ListsCombineIntoAProductOfAtMostTwelve) {
    RecordingCharts charts;
    // Mass is given first on the command line, yet elevation still varies slowest, because the
    // product follows the parameter window's order.
    Result r = plot({"--mass", "20000,25000", "--elevation", "80,85", "--coast-ticks", "2", "--chart",
                     "energy", "--out", "e.svg"},
                    charts);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(charts.calls.size(), 1u);
    EXPECT_EQ(charts.calls[0].chart, QStringLiteral("energy"));
    // When --chart picks a single chart and no --size is given, the default is 1000x650 rather
    // than the "all" chart's 1800x1100.
    EXPECT_EQ(charts.calls[0].size, QSize(1000, 650));
    const auto& runs = charts.calls[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    // Elevation is the outer loop and mass the inner one: 2 × 2 gives four launches.
    const std::pair<double, double> want[] = {{80, 20000}, {80, 25000}, {85, 20000}, {85, 25000}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(runs[i].launch.Elevation, want[i].first) << i;
        EXPECT_EQ(runs[i].launch.Mass, want[i].second) << i;
        // Azimuth was given no list, so every run takes its default of 30.
        EXPECT_EQ(runs[i].launch.Azimuth, 30) << i; // the defaults elsewhere
    }

    charts.calls.clear();
    // Four elevations times three azimuths gives 4 × 3 = 12, exactly the limit. A coast of 0 ticks
    // is also accepted.
    r = plot({"--elevation", "80,81,82,83", "--azimuth", "0,30,60", "--coast-ticks", "0", "--size", "800x480",
              "--out", "x.png"},
             charts);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(charts.calls.size(), 1u);
    EXPECT_EQ(charts.calls[0].runs.size(), 12u);
    EXPECT_EQ(charts.calls[0].size, QSize(800, 480));

    charts.calls.clear();
    // Five elevations times three azimuths gives 5 × 3 = 15, over the limit of 12. The run is
    // refused before any flight, so no writer call is made.
    r = plot({"--elevation", "80,81,82,83,84", "--azimuth", "0,30,60", "--out", "x.png"}, charts);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("12 通りまで"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(charts.calls.empty());
}

// Refused before anything flies or is written: status 2, a Japanese reason
// on the first line.
TEST(Plot, UsageErrors) {
    struct Case {
        QStringList args;
        const char* says;
    };
    // Each case pairs arguments with text that must appear on the first line of standard error,
    // after the "ruvo plot: " prefix.
    const Case cases[] = {
        {{"--elevation", "80,85"}, "--out"},
        {{"--out", "x.pdf"}, ".png か .svg"},
        {{"--out", "x"}, ".png か .svg"},
        {{"--out", "x.png", "--chart", "bars"}, "--chart は"},
        {{"--out", "x.png", "--size", "100x100"}, "--size は"},
        {{"--out", "x.png", "--size", "200x200"}, "736x372 以上"},
        {{"--out", "x.png", "--size", "735x1000"}, "736x372 以上"},
        {{"--out", "x.png", "--chart", "speed", "--size", "239x500"}, "240x200 以上"},
        {{"--out", "x.png", "--size", "10001x500"}, "--size は"},
        {{"--out", "no/such/folder/x.png"}, "フォルダーがありません"},
        {{"--out", "x.png", "--size", "1800"}, "--size は"},
        {{"--out", "x.png", "--elevation", "80,,90"}, "空の値"},
        {{"--out", "x.png", "--elevation", "80,"}, "空の値"},
        {{"--out", "x.png", "--log", "ruvo_log.json", "--elevation", "80"},
         "--log は打上げの値と一緒に使えません"},
        {{"--out", "x.png", "--log", "ruvo_log.json", "--coast-ticks", "5"},
         "--log は打上げの値と一緒に使えません"},
        {{"--out", "x.png", "--runs", "1"}, "--runs は --log と"},
        {{"--out", "x.png", "--coast-ticks", "-1"}, "--coast-ticks は"},
        {{"--out", "x.png", "--coast-ticks", "100001"}, "--coast-ticks は"},
        {{"--out", "x.png", "--coast-elevation", "7"}, "--coast-elevation は"},
        {{"--out", "x.png", "--json"}, "不明なオプション"},
    };
    for (const Case& c : cases) {
        // A fresh writer for each case, so any stray write is blamed on the case that made it.
        RecordingCharts charts;
        const Result r = plot(c.args, charts);
        EXPECT_EQ(r.status, 2) << text(c.args);
        EXPECT_EQ(r.out, "") << text(c.args);
        // rfind with position 0 matches only at the very start of the text, so this checks for a
        // prefix.
        EXPECT_EQ(r.err.rfind("ruvo plot: ", 0), 0u) << text(c.args) << '\n' << r.err;
        // Only the first line of standard error is searched, so the reason must come first and not
        // in later help text.
        EXPECT_NE(r.err.substr(0, r.err.find('\n')).find(c.says), std::string::npos) << text(c.args) << '\n'
                                                                                     << r.err;
        EXPECT_TRUE(charts.calls.empty()) << text(c.args);
    }
}

// Each launch is checked as ruvo fly checks it, all before the first flies;
// a refused one is named by its values.
TEST(Plot, ARefusedLaunchNamesItsValues) {
    RecordingCharts charts;
    // Elevation varies slowest, so the launches run 1 (80, 20000), 2 (80, 25000), 3 (0.5, 20000)
    // and 4 (0.5, 25000). Only 3 and 4 carry the bad elevation, and only they are named.
    Result r = plot({"--mass", "20000,25000", "--elevation", "80,0.5", "--out", "x.png"}, charts);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The lists in the parameter window's order: elevation before mass.
    EXPECT_NE(r.err.find("打上げ 3 (--elevation 0.5 --mass 20000)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("打上げ 4 (--elevation 0.5 --mass 25000)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("仰角が不正です。"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("打上げ 1 "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("打上げ 2 "), std::string::npos) << r.err;
    EXPECT_TRUE(charts.calls.empty());

    // "north" is the second elevation, so it is launch 2. Only the lists actually given appear in
    // the name.
    r = plot({"--elevation", "85,north", "--out", "x.png"}, charts);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("打上げ 2 (--elevation north)"), std::string::npos) << r.err;
    // The thrust test of a ground launch, as fly (and OK) has it.
    r = plot({"--flow", "10,50", "--out", "x.png"}, charts);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("ruvo plot: 打上げ 1 (--flow 10) は飛ばせません:\nロケットの推力不足です。"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("打上げ 2 "), std::string::npos) << r.err;
    EXPECT_TRUE(charts.calls.empty());
}

TEST(Plot, AChartThatCannotBeWrittenIsStatusOne) {
    RecordingCharts charts;
    // The writer's reason is passed back through why and must reach standard error as it was
    // given.
    charts.refuse = QStringLiteral("ファイルに書けません: /tmp/y.png (ディスクに空きがありません)");
    const Result r = plot({"--coast-ticks", "1", "--out", "/tmp/y.png"}, charts);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ファイルに書けません: /tmp/y.png (ディスクに空きがありません)"), std::string::npos)
        << r.err;
    // Without a writer (a build that cannot draw) nothing is pretended.
    std::ostringstream out, err;
    // With no chart writer, plot still flies, then fails with status 1 and a message rather than
    // claiming it wrote a file.
    CliIo io{out, err};
    EXPECT_EQ(run_cli({"plot", "--coast-ticks", "1", "--out", "y.png"}, io), 1);
    EXPECT_NE(err.str(), "");
}

// A flight that ends badly is drawn as far as it went; status 1 as ruvo fly.
TEST(Plot, AFlightThatDivergesIsDrawnAndStatusOne) {
    RecordingCharts charts;
    // Of the two velocities, 1e308 diverges and 7.8 flies. Both runs reach the writer, the
    // diverged one first.
    const Result r = plot({"--altitude", "100", "--velocity", "1e308,7.8", "--out", "d.png"}, charts);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("計算値が発散しました。"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("(発散)"), std::string::npos) << r.out;
    ASSERT_EQ(charts.calls.size(), 1u);
    ASSERT_EQ(charts.calls[0].runs.size(), 2u);
    EXPECT_EQ(charts.calls[0].runs[0].end, flight::FlightEnd::Diverged);
    EXPECT_TRUE(charts.calls[0].runs[1].burnout.has_value());
}

// A hand-made run for the log file.
record::RunRecord log_run(std::int64_t id, const QString& name, double top) {
    // A run with five samples at t = 0, 10, 20, 30 and 40. Altitude rises linearly to top at the
    // last sample; with top 100 it runs 0, 25, 50, 75, 100.
    record::RunRecord run;
    run.id = id;
    run.name = name;
    // A fixed start time keeps log_bytes identical each time the same run is built.
    run.started = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
    for (int i = 0; i < 5; ++i) {
        const double t = 10.0 * i;
        run.series.time.push_back(t);
        run.series.altitude.push_back(top * i / 4);
        run.series.speed.push_back(0.5 * i);
        run.series.flight_path_angle.push_back(80);
        run.series.ground_distance.push_back(2.0 * i);
        run.series.latitude.push_back(35 + 0.01 * i);
        run.series.longitude.push_back(137 + 0.01 * i);
        // Energy is computed from the same speed and from the Earth's radius plus the altitude, so
        // it agrees with the other samples.
        run.series.energy.push_back(record::specific_energy(0.5 * i, sim::kEarthRadius + top * i / 4));
    }
    // powered equals the sample count of five, so the series holds no coast part.
    run.series.powered = 5;
    run.launch.Elevation = 85;
    run.launch.Mass = 20000;
    run.launch.MassRatio = 0.1;
    run.launch.MassFlow = 50;
    run.launch.ExhaustVelocity = 5550;
    return run;
}

TEST(Plot, RunsOfALogFileReadAndLeftAsTheyWere) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruvo_log.json"));
    // Three runs with ids 1 to 3 and tops of 100, 200 and 300.
    const QByteArray bytes = record::log_bytes({log_run(1, QStringLiteral("東向き"), 100),
                                                log_run(2, QStringLiteral("西向き"), 200),
                                                log_run(3, QStringLiteral("重いロケット"), 300)});
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Re-reads the file after each plot to show the log was not rewritten.
    const auto file_bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    RecordingCharts charts;
    // The runs come back in the order --runs lists them, 3 then 1, not sorted by id.
    Result r = plot({"--log", path, "--runs", "3,1", "--chart", "altitude", "--out", "a.png"}, charts);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(charts.calls.size(), 1u);
    const auto& runs = charts.calls[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].id, 3);
    EXPECT_EQ(runs[0].name, QStringLiteral("重いロケット"));
    EXPECT_EQ(runs[1].id, 1);
    // Building the run again with the same top reproduces its series, so the comparison needs no
    // stored copy.
    EXPECT_EQ(runs[1].series.altitude, log_run(1, {}, 100).series.altitude);
    EXPECT_NE(r.out.find("重いロケット"), std::string::npos);
    EXPECT_EQ(file_bytes(), bytes);

    charts.calls.clear();
    // Without --runs, every run in the file is drawn.
    r = plot({"--log", path, "--out", "a.svg"}, charts);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(charts.calls.size(), 1u);
    EXPECT_EQ(charts.calls[0].runs.size(), 3u);

    // An id the file does not hold, a bad list: refused, the ids named.
    charts.calls.clear();
    // Id 4 is not in the file, and the message lists the ids that are present: 1, 2 and 3.
    r = plot({"--log", path, "--runs", "2,4", "--out", "a.png"}, charts);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("記録 4 はありません"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("1,2,3"), std::string::npos) << r.err;
    r = plot({"--log", path, "--runs", "1,x", "--out", "a.png"}, charts);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--runs は"), std::string::npos) << r.err;
    EXPECT_TRUE(charts.calls.empty());
    EXPECT_EQ(file_bytes(), bytes);
}

// A picture never goes over the log it reads, by its name or a link to it;
// a log of many runs draws its first kMaxChartRuns and says so; a database
// log reads as a JSON log does, and names are printed with their control
// characters made visible.
TEST(Plot, ALogIsReadNeverWrittenOver) {
    QTemporaryDir dir;
    // A JSON log under a picture's name, where a slip of --out finds it.
    const QString json = dir.filePath(QStringLiteral("runs.svg"));
    const QString db = dir.filePath(QStringLiteral("ruvo_log.db"));
    std::vector<record::RunRecord> many;
    // Three more runs than kMaxChartRuns, so exactly three are left undrawn.
    for (int i = 1; i <= int(record::kMaxChartRuns) + 3; ++i)
        many.push_back(log_run(i, QStringLiteral("run %1").arg(i), 100 + i));
    // Run 2's name holds an escape sequence, a tab and a right-to-left override, so the printed
    // listing must escape them.
    many[1].name = QStringLiteral("\x1b[2J赤\t\u202e");
    {
        QFile f(json);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(record::log_bytes(many));
        // The database is filled by importing the JSON file, so both logs hold the same runs.
        record::ExperimentLog log(db);
        record::ImportCount count;
        ASSERT_TRUE(log.import_file(json, count).ok);
    }
    for (const QString& log : {json, db}) {
        SCOPED_TRACE(log.toStdString());
        // A symbolic link with a .png name passes the extension check, yet it points at the log
        // itself.
        const QString link = log + QStringLiteral(".link.png");
        ASSERT_TRUE(QFile::link(log, link));
        QStringList outs = {link};
        // For the JSON log, its own path, which has the picture extension .svg, and a "./"
        // spelling of that path must both be recognised as the same file.
        if (log == json) outs << log << dir.filePath(QStringLiteral("./runs.svg"));
        RecordingCharts charts;
        for (const QString& out : outs) {
            const Result r = plot({"--log", log, "--out", out}, charts);
            EXPECT_EQ(r.status, 2) << out.toStdString();
            EXPECT_NE(r.err.find("--log のファイルと同じ"), std::string::npos) << r.err;
        }
        // None of the refused outputs reached the writer.
        EXPECT_TRUE(charts.calls.empty());
        const Result r =
            plot({"--log", log, "--chart", "speed", "--out", dir.filePath(QStringLiteral("s.png"))}, charts);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(charts.calls.size(), 1u);
        ASSERT_EQ(charts.calls[0].runs.size(), record::kMaxChartRuns);
        // The third run drawn matches the third run written, so the first kMaxChartRuns are kept
        // in their file order.
        EXPECT_EQ(charts.calls[0].runs[2].series.altitude, many[2].series.altitude);
        EXPECT_NE(r.out.find("ほかの 3 件は描きません"), std::string::npos) << r.out;
        // Run 2 is listed as "2. " followed by its name, with each control character written out
        // as a visible escape.
        EXPECT_NE(r.out.find("2. \\x1b[2J赤\\t\\u202e\n"), std::string::npos) << r.out;
        // No raw escape byte reaches standard output.
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    }
}

TEST(Plot, ALogFileThatIsMissingOrNotALog) {
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.json"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{ not json");
    }
    // A missing file and unparsable JSON are both refused with status 2, and the message names the
    // path.
    for (const QString& path : {dir.filePath(QStringLiteral("missing.json")), damaged}) {
        RecordingCharts charts;
        const Result r = plot({"--log", path, "--out", "a.png"}, charts);
        EXPECT_EQ(r.status, 2) << path.toStdString();
        EXPECT_NE(r.err.find(path.toStdString()), std::string::npos) << r.err;
        EXPECT_TRUE(charts.calls.empty());
    }
    // Read only: the damaged file is not set aside or changed.
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{ not json"));
    // Only damaged.json remains in the folder, so reading it created no backup or side file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace ruvo::cli
