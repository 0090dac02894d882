// The log kept off the window's thread: a run handed out twice is one run,
// what the user did to it meanwhile stays done, a keep never waits on the
// thread that asks for it, and nothing asked for is lost when the keeper goes.
#include "base/testing/planted_files.h"
#include "record_fixture.h"
#include "sim/record/log_keeper.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using namespace ruvo;
using namespace ruvo::record;

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(kLogFileName);
    std::vector<LogResult> answers;

    std::vector<RunRecord> runs() const {
        ExperimentLog log(path);
        std::vector<RunRecord> all;
        log.read_all([&](RunRecord&& r) {
            all.push_back(std::move(r));
            return true;
        });
        return all;
    }
    LogKeeper::Done collect() {
        return [this](const LogResult& r) { answers.push_back(r); };
    }
};

// A run as the trace window hands it out at its burnout, and then at its end.
RunRecord burnt_out() {
    RunRecord r = record::testing::small_run(0, {});
    r.end = flight::FlightEnd::Closed;
    return r;
}
void coast_on(RunRecord& r) {
    r.series.time.push_back(21.54);
    for (std::vector<double>* v :
         {&r.series.altitude, &r.series.speed, &r.series.flight_path_angle, &r.series.ground_distance,
          &r.series.latitude, &r.series.longitude, &r.series.energy})
        v->push_back(v->back());
    r.end = flight::FlightEnd::Collision;
}

} // namespace

class LogKeeperTest : public QObject {
    Q_OBJECT
  private slots:
    // The second hand-out replaces the first; what the user did in between
    // (a rename, a deletion) stays done.
    void aRunHandedOutTwiceIsOneRun_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("nothing") << QString();
        QTest::newRow("renamed") << QStringLiteral("rename");
        QTest::newRow("deleted") << QStringLiteral("remove");
    }
    void aRunHandedOutTwiceIsOneRun() {
        QFETCH(QString, meanwhile);
        Fixture f;
        LogKeeper keeper(f.path);
        RunRecord run = burnt_out();
        keeper.keep(run, f.collect());
        QVERIFY(run.id < 0); // a ticket, not a number of the log
        keeper.wait();
        QCOMPARE(f.runs().size(), size_t(1));
        const std::int64_t id = f.runs()[0].id;
        {
            ExperimentLog other(f.path);
            if (meanwhile == QStringLiteral("rename")) QVERIFY(other.rename(id, QStringLiteral("東向き")).ok);
            if (meanwhile == QStringLiteral("remove")) QVERIFY(other.remove({id}).ok);
        }
        coast_on(run);
        keeper.keep(run, f.collect());
        keeper.wait();
        QCOMPARE(f.answers.size(), size_t(2));
        for (const LogResult& r : f.answers)
            QVERIFY2(r.ok && r.notice.isEmpty(), qPrintable(r.notice));
        const std::vector<RunRecord> runs = f.runs();
        if (meanwhile == QStringLiteral("remove")) {
            QVERIFY(runs.empty());
            return;
        }
        QCOMPARE(runs.size(), size_t(1));
        QCOMPARE(runs[0].id, id);
        QCOMPARE(runs[0].end, flight::FlightEnd::Collision);
        QCOMPARE(runs[0].series.size(), size_t(4));
        QCOMPARE(runs[0].name, meanwhile.isEmpty()
                                   ? QString::fromStdString(default_name(RunKind::Trace, id, run.launch))
                                   : QStringLiteral("東向き"));
    }

    // A first hand-out that could not be written is added by the second.
    void aFailedFirstHandOutIsAddedByTheSecond() {
        Fixture f;
        LogKeeper keeper(f.path);
        QVERIFY(ruvo::testing::plant(ruvo::testing::Planted::Fifo, f.path + QStringLiteral("-wal")));
        RunRecord run = burnt_out();
        keeper.keep(run, f.collect());
        keeper.wait();
        QCOMPARE(f.answers.size(), size_t(1));
        QVERIFY(!f.answers[0].ok);
        QVERIFY(f.answers[0].notice.contains(QStringLiteral("ruvo_log.db-wal")));
        QFile::remove(f.path + QStringLiteral("-wal"));
        coast_on(run);
        keeper.keep(run, f.collect());
        keeper.wait();
        QVERIFY2(f.answers[1].ok, qPrintable(f.answers[1].notice));
        QCOMPARE(f.runs().size(), size_t(1));
        QCOMPARE(f.runs()[0].end, flight::FlightEnd::Collision);
    }

    // While another program holds the log, a keep returns at once to the
    // thread that asked: had it run there, it would have waited out the
    // hold and failed. Once the log is free the run goes in, and nothing is
    // told.
    void aKeepNeverWaitsOnTheAskingThread() {
        Fixture f;
        LogKeeper keeper(f.path);
        RunRecord first = burnt_out();
        keeper.keep(first, f.collect());
        keeper.wait();
        sqlite3* holder = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(f.path).constData(), &holder), SQLITE_OK);
        QCOMPARE(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        RunRecord second = burnt_out();
        second.started = second.started.addSecs(5);
        keeper.keep(second, f.collect());
        // Back here while the log is held; the answer has not come.
        QCOMPARE(f.answers.size(), size_t(1));
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        keeper.wait();
        QCOMPARE(f.answers.size(), size_t(2));
        QVERIFY2(f.answers[1].ok, qPrintable(f.answers[1].notice));
        QCOMPARE(f.runs().size(), size_t(2));
    }

    // The keeper going (the program quitting) carries out what was asked.
    void whatWasAskedIsDoneWhenTheKeeperGoes() {
        Fixture f;
        {
            LogKeeper keeper(f.path);
            for (int i = 0; i < 5; ++i) {
                RunRecord run = burnt_out();
                run.started = run.started.addSecs(i);
                keeper.keep(run);
            }
        }
        QCOMPARE(f.runs().size(), size_t(5));
    }

    // The charts' runs: whole runs, the first asked for, thinned.
    void chartRunsAreTheFirstAskedThinned() {
        Fixture f;
        {
            ExperimentLog log(f.path);
            for (int i = 0; i < 4; ++i) {
                RunRecord r = record::testing::fly_default(200);
                QVERIFY(log.put(r).ok);
            }
        }
        LogKeeper keeper(f.path);
        QObject window;
        std::vector<RunRecord> got;
        keeper.chart_runs({4, 2, 3}, 2, 50, &window, [&](const LogResult& r, std::vector<RunRecord> runs) {
            QVERIFY(r.ok);
            got = std::move(runs);
        });
        keeper.wait();
        QCOMPARE(got.size(), size_t(2));
        QCOMPARE(got[0].id, std::int64_t(4));
        QCOMPARE(got[1].id, std::int64_t(2));
        QVERIFY(got[0].series.size() <= 50);
        QVERIFY(got[0].burnout.has_value());
    }
};

QTEST_GUILESS_MAIN(LogKeeperTest)
#include "log_keeper_test.moc"
