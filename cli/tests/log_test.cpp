// ruvo log and ruvo fly --log: a flight kept as the windows keep one, the
// log listed with names made harmless, exported as JSON or two CSVs, a
// class's logs imported into one, several ruvo processes keeping at once.
#include "cli/commands.h"
#include "cli/tests/cli_run.h"
#include "sim/record/experiment_log.h"
#include "sim/record/log_exchange.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <sstream>

namespace ruvo::cli {
namespace {

using tests::Result;
using tests::run;

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::vector<record::RunRecord> runs_in(const QString& path) {
    record::ExperimentLog log(path);
    std::vector<record::RunRecord> runs;
    const record::LogResult r = log.read_all([&](record::RunRecord&& run) {
        runs.push_back(std::move(run));
        return true;
    });
    EXPECT_TRUE(r.ok) << r.notice.toStdString();
    return runs;
}

// A log of three flights kept by ruvo fly --log.
struct FlownLog : ::testing::Test {
    QTemporaryDir dir;
    QString db = dir.filePath(QStringLiteral("ruvo_log.db"));
    void SetUp() override {
        for (const char* elevation : {"80", "85", "90"}) {
            const Result r = run({"fly", "--elevation", elevation, "--coast-ticks", "3", "--log", db});
            ASSERT_EQ(r.status, 0) << r.err;
        }
    }
};

TEST_F(FlownLog, FlyKeepsAFlightAsTheWindowsDo) {
    const std::vector<record::RunRecord> runs = runs_in(db);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].launch.Elevation, 80);
    EXPECT_EQ(runs[2].id, 3);
    EXPECT_EQ(runs[2].name.toStdString(), record::default_name(record::RunKind::Trace, 3, runs[2].launch));
    EXPECT_EQ(runs[1].end, flight::FlightEnd::Closed);
    ASSERT_TRUE(runs[1].burnout.has_value());
    EXPECT_EQ(runs[1].series.size(), runs[1].series.powered + 3);

    // With --json, standard output stays the JSON alone.
    const Result json = run({"fly", "--json", "--log", db});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).isNull());
    EXPECT_NE(json.err.find("番号 4 で保存しました"), std::string::npos) << json.err;

    // A JSON log is no database to keep into: refused before the flight.
    const QString exported = dir.filePath(QStringLiteral("runs.json"));
    QFile f(exported);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(record::log_bytes({}));
    f.close();
    const Result refused = run({"fly", "--log", exported});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("ruvo log import"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(file_bytes(exported), record::log_bytes({}));
}

TEST_F(FlownLog, ListShowsARunALineWithNamesMadeVisible) {
    {
        record::ExperimentLog log(db);
        ASSERT_TRUE(log.rename(2, QStringLiteral("\x1b]0;x\x07赤\t\u202e")).ok);
    }
    const Result r = run({"log", "list", "--log", db});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    ASSERT_EQ(got.size(), 5u) << r.out;
    EXPECT_EQ(got[1], "番号\t種類\t日時\t終わり方\t到達速度 (km/s)\t到達高度 (km)\t名前");
    EXPECT_EQ(got[2].rfind("1\t打上げ\t", 0), 0u) << got[2];
    EXPECT_NE(got[3].find("\t\\x1b]0;x\\x07赤\\t\\u202e"), std::string::npos) << got[3];
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out.find('\x07'), std::string::npos);

    // Without --log: ruvo_log.db of the current folder; a log not there is told.
    const Result missing = run({"log", "list", "--log", dir.filePath(QStringLiteral("none.db"))});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.db"), std::string::npos) << missing.err;
}

// Export: a JSON log that imports back to the same runs, or two CSVs; the
// log read is never written over.
TEST_F(FlownLog, ExportWritesJsonOrTwoCsvs) {
    const QString json = dir.filePath(QStringLiteral("all.json"));
    Result r = run({"log", "export", "--log", db, "--out", json});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("(3 件)"), std::string::npos) << r.out;
    const std::vector<record::RunRecord> runs = runs_in(db);
    EXPECT_EQ(file_bytes(json), record::log_bytes(runs, 4));

    const QString csv = dir.filePath(QStringLiteral("two.csv"));
    r = run({"log", "export", "--log", json, "--runs", "3,1", "--out", csv});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(file_bytes(csv), record::csv_bytes({runs[2], runs[0]}));
    const QByteArray series = file_bytes(dir.filePath(QStringLiteral("two_series.csv")));
    EXPECT_EQ(series.count("\r\n"), qsizetype(1 + runs[2].series.size() + runs[0].series.size()));

    const QByteArray before = file_bytes(db);
    const struct {
        QStringList args;
        int status;
        const char* says;
    } refused[] = {
        {{"--out", db}, 2, ".json か .csv"},
        {{"--out", dir.filePath(QStringLiteral("x.txt"))}, 2, ".json か .csv"},
        {{"--runs", "2,9", "--out", json}, 2, "記録 9 はありません"},
        {{"--runs", "0", "--out", json}, 2, "--runs は"},
        {{"--out", dir.filePath(QStringLiteral("no/x.csv"))}, 2, "フォルダーがありません"},
        {{}, 2, "--out"},
    };
    for (const auto& c : refused) {
        r = run(QStringList{"log", "export", "--log", db} + c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // A JSON log exported over itself.
    r = run({"log", "export", "--log", json, "--out", json});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("読む実験記録のファイル"), std::string::npos) << r.err;
    EXPECT_EQ(file_bytes(db), before);
}

// A teacher collects the logs of a class: each file whole or not at all,
// numbers given anew where taken, nothing twice.
TEST_F(FlownLog, ImportCollectsAClassIntoOneLog) {
    const QString student = dir.filePath(QStringLiteral("student.json"));
    ASSERT_EQ(run({"log", "export", "--log", db, "--runs", "2", "--out", student}).status, 0);
    const QString broken = dir.filePath(QStringLiteral("broken.json"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"format\": \"ruvo-experiment-log\", \"version\": 1, \"runs\": [ {");
    f.close();
    const QString teacher = dir.filePath(QStringLiteral("1組.db"));

    Result r = run({"log", "import", db, broken, student, "--log", teacher});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("ruvo_log.db (3 件)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("student.json (0 件、すでにあった 1 件は除きました)"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("broken.json"), std::string::npos) << r.err;
    EXPECT_EQ(runs_in(teacher).size(), 3u);

    // Another student's log with the same numbers: numbered after the teacher's.
    const QString other = dir.filePath(QStringLiteral("other.db"));
    ASSERT_EQ(run({"fly", "--elevation", "70", "--log", other}).status, 0);
    r = run({"log", "import", other, "--log", teacher});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<record::RunRecord> runs = runs_in(teacher);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[3].id, 4);
    EXPECT_EQ(runs[3].launch.Elevation, 70);

    // Into a JSON file: refused, it is no database.
    r = run({"log", "import", other, "--log", student});
    EXPECT_EQ(r.status, 2);
    r = run({"log", "import", "--log", teacher});
    EXPECT_EQ(r.status, 2);
}

// Several ruvo processes keeping into one log at once: every flight is there
// under a number of its own.
TEST(LogProcesses, ConcurrentKeepsFromProcessesLoseNothing) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("ruvo_log.db"));
    constexpr int kProcesses = 6;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < kProcesses; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QStringLiteral(RUVO_BINARY), {"fly", "--elevation", QString::number(60 + i),
                                                              "--coast-ticks", "20", "--log", db});
    }
    for (auto& p : processes) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const std::vector<record::RunRecord> runs = runs_in(db);
    ASSERT_EQ(runs.size(), std::size_t(kProcesses));
    std::set<double> elevations;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].id, std::int64_t(i + 1));
        elevations.insert(runs[i].launch.Elevation);
    }
    EXPECT_EQ(elevations.size(), std::size_t(kProcesses));
}

} // namespace
} // namespace ruvo::cli
