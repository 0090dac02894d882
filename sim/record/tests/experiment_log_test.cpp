// The experiment log's database: runs that survive restarts and other
// programs' changes, numbers never given twice, a damaged log set aside with
// its readable runs saved, odd files and held locks that cannot freeze a
// keep, the old JSON log imported once, imports of a class's logs, and
// failures told in Japanese as what they are.
#include "base/testing/planted_files.h"
#include "record_fixture.h"
#include "sim/record/experiment_log.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <sys/mount.h>

namespace ruvo::record {
namespace {

using testing::file_bytes;
using testing::small_run;

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct LogFile : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(kLogFileName);

    QStringList files(const QString& pattern) const {
        return QDir(dir.path()).entryList({pattern}, QDir::Files | QDir::System);
    }
    // The runs in the log as a new program would read them, series included.
    std::vector<RunRecord> whole_runs() const {
        ExperimentLog log(path);
        std::vector<RunRecord> runs;
        const LogResult r = log.read_all([&](RunRecord&& run) {
            runs.push_back(std::move(run));
            return true;
        });
        EXPECT_TRUE(r.ok) << r.notice.toStdString();
        return runs;
    }
    // A run with a series of `samples` samples, distinct by `seed`.
    static RunRecord run_of(std::int64_t id, const QString& name, int samples, double seed) {
        RunRecord r = small_run(id, name);
        Series& s = r.series;
        s = {};
        for (int i = 0; i < samples; ++i) {
            s.time.push_back(7.18 * i);
            s.altitude.push_back(seed + i);
            s.speed.push_back(0.5 + 1e-3 * i);
            s.flight_path_angle.push_back(80 - 1e-2 * i);
            s.ground_distance.push_back(2.0 * i);
            s.latitude.push_back(35 + 1e-3 * i);
            s.longitude.push_back(137 + 1e-3 * i);
            s.energy.push_back(-60 + seed * 1e-3);
        }
        s.powered = static_cast<std::size_t>(samples / 2);
        return r;
    }
};

// Three runs kept, the program started again: the same runs, with their
// numbers, names and series; a change made by another program sharing the
// folder is not lost, and a number is never given twice.
TEST_F(LogFile, RunsSurviveARestartAndEachChange) {
    {
        ExperimentLog log(path);
        ASSERT_TRUE(log.load().ok);
        EXPECT_TRUE(log.runs().empty());
        for (const char* name : {"仰角 80", "仰角 85", "仰角 90"}) {
            RunRecord r = small_run(0, QString::fromUtf8(name));
            const LogResult put = log.put(r);
            EXPECT_TRUE(put.ok) << put.notice.toStdString();
            EXPECT_TRUE(put.notice.isEmpty());
        }
    }
    ExperimentLog again(path);
    ASSERT_TRUE(again.load().ok);
    ASSERT_EQ(again.runs().size(), 3u);
    EXPECT_EQ(again.runs()[1].name, QStringLiteral("仰角 85"));
    EXPECT_EQ(again.runs()[1].id, 2);
    EXPECT_TRUE(again.runs()[1].series.time.empty()); // the listing reads no series
    EXPECT_EQ(whole_runs()[1].series.energy, small_run(0, {}).series.energy);

    // Another program adds a run; this one renames and deletes: all of it stays.
    ExperimentLog other(path);
    RunRecord fourth = small_run(0, QStringLiteral("他"));
    ASSERT_TRUE(other.put(fourth).ok);
    EXPECT_EQ(fourth.id, 4);
    ASSERT_TRUE(again.rename(2, QStringLiteral("東向き")).ok);
    ASSERT_TRUE(again.remove({3, 4}).ok);
    ExperimentLog third(path);
    third.load();
    ASSERT_EQ(third.runs().size(), 2u);
    EXPECT_EQ(third.find(2)->name, QStringLiteral("東向き"));
    EXPECT_EQ(third.find(4), nullptr);

    // A number is never given twice, even after the newest run was deleted.
    RunRecord fifth = small_run(0, QStringLiteral("5"));
    ASSERT_TRUE(third.put(fifth).ok);
    EXPECT_EQ(fifth.id, 5);
    // Kept again at its end, a run keeps the name the user gave it meanwhile.
    ASSERT_TRUE(third.rename(5, QStringLiteral("重いロケット")).ok);
    fifth.end = flight::FlightEnd::Collision;
    ASSERT_TRUE(third.put(fifth).ok);
    EXPECT_EQ(fifth.name, QStringLiteral("重いロケット"));
    bool found = false;
    fifth.end = flight::FlightEnd::Diverged;
    ASSERT_TRUE(third.replace(fifth, found).ok);
    EXPECT_TRUE(found);
    // replace() never brings back a run the user deleted.
    ASSERT_TRUE(third.remove({2}).ok);
    RunRecord second = small_run(2, QStringLiteral("x"));
    ASSERT_TRUE(third.replace(second, found).ok);
    EXPECT_FALSE(found);
    third.load();
    ASSERT_EQ(third.runs().size(), 2u);
    EXPECT_EQ(third.find(5)->name, QStringLiteral("重いロケット"));
    EXPECT_EQ(third.find(5)->end, flight::FlightEnd::Diverged);
    EXPECT_EQ(third.next_id(), 6);
    EXPECT_TRUE(files(QStringLiteral("*damaged*")).isEmpty());

    // A rename of a run not there, and names past the cap.
    const LogResult missing = third.rename(42, QStringLiteral("x"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.notice.contains(QStringLiteral("番号 42"))) << missing.notice.toStdString();
    ASSERT_TRUE(third.rename(1, QString(100000, QLatin1Char('n'))).ok);
    third.load();
    EXPECT_EQ(third.find(1)->name.size(), kMaxNameLength);
}

// A log of thousands of runs opens, keeps and lists; a keep reads none of
// the others.
TEST_F(LogFile, ThousandsOfRunsOpenAndKeep) {
    constexpr int kRuns = 5000;
    std::vector<RunRecord> runs;
    for (int i = 1; i <= kRuns; ++i)
        runs.push_back(run_of(i, QStringLiteral("run %1").arg(i), 20, i));
    const QString json = dir.filePath(QStringLiteral("class.json"));
    write_bytes(json, log_bytes(runs));
    {
        ExperimentLog log(path);
        ImportCount count;
        const LogResult r = log.import_file(json, count);
        ASSERT_TRUE(r.ok) << r.notice.toStdString();
        EXPECT_EQ(count.added, kRuns);
    }
    ExperimentLog log(path);
    ASSERT_TRUE(log.load().ok);
    ASSERT_EQ(log.runs().size(), std::size_t(kRuns));
    EXPECT_EQ(log.runs()[4321].name, QStringLiteral("run 4322"));
    RunRecord next = run_of(0, {}, 20, 0);
    ASSERT_TRUE(log.put(next).ok);
    EXPECT_EQ(next.id, kRuns + 1);
    std::vector<RunRecord> picked;
    ASSERT_TRUE(log.read_runs({4000, 17, kRuns + 1},
                              [&](RunRecord&& r) {
                                  picked.push_back(std::move(r));
                                  return true;
                              })
                    .ok);
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked[0].series.altitude, runs[3999].series.altitude);
    EXPECT_EQ(picked[1].id, 17);
    EXPECT_EQ(picked[2].name.toStdString(), default_name(RunKind::Trace, kRuns + 1, next.launch));
}

// A damaged log is set aside with its bytes, its readable runs saved into a
// new log under their numbers, and the user told where the old file went and
// how many runs were saved.
TEST_F(LogFile, ADamagedLogIsSetAsideWithItsReadableRunsSaved) {
    const auto make_log = [&](int runs) {
        QFile::remove(path);
        ExperimentLog log(path);
        for (int i = 0; i < runs; ++i) {
            RunRecord r = run_of(0, QStringLiteral("run %1").arg(i + 1), 300, i);
            EXPECT_TRUE(log.put(r).ok);
        }
    };
    const auto damage_with_sql = [&](const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    };
    const struct {
        const char* what;
        std::function<void()> damage;
        int saved; // -1: some, not all
    } cases[] = {
        {"not a database", [&] { write_bytes(path, "SQLite? no: the notes of a lesson"); }, 0},
        {"another program's database",
         [&] {
             QFile::remove(path);
             damage_with_sql("CREATE TABLE notes (text TEXT)");
         },
         0},
        {"a run's series cut short",
         [&] {
             make_log(6);
             damage_with_sql("UPDATE series SET data = substr(data, 1, 100) WHERE id = 4");
         },
         5},
        {"a run's head not JSON",
         [&] {
             make_log(6);
             damage_with_sql("UPDATE runs SET head = 'not json' WHERE id = 2");
         },
         5},
        {"a page of the file overwritten",
         [&] {
             make_log(40);
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(f.size() / 2 / 4096 * 4096);
             f.write(QByteArray(4096, '\x5a'));
         },
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
        c.damage();
        const QByteArray damaged = file_bytes(path);
        ExperimentLog log(path);
        const LogResult r = log.load();
        ASSERT_TRUE(r.ok) << r.notice.toStdString();
        const QStringList aside = files(QStringLiteral("ruvo_log.damaged-*.db"));
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(r.aside, dir.filePath(aside[0]));
        EXPECT_TRUE(r.notice.contains(aside[0])) << r.notice.toStdString();
        EXPECT_EQ(file_bytes(dir.filePath(aside[0])), damaged);
        const std::vector<RunRecord> saved = whole_runs();
        if (c.saved >= 0) {
            EXPECT_EQ(int(saved.size()), c.saved);
        } else {
            EXPECT_GT(saved.size(), 0u);
            EXPECT_LT(saved.size(), 40u);
        }
        if (!saved.empty()) {
            EXPECT_TRUE(r.notice.contains(QStringLiteral("読めた %1 件").arg(saved.size())))
                << r.notice.toStdString();
        }
        // Each saved run is whole, under its number.
        for (const RunRecord& run : saved)
            EXPECT_EQ(run.series.altitude, run_of(0, {}, 300, double(run.id - 1)).series.altitude) << run.id;
        // The next run goes into the new log beside the kept one, with a
        // number none of the saved runs has.
        RunRecord next = small_run(0, QStringLiteral("next"));
        EXPECT_TRUE(log.put(next).ok);
        for (const RunRecord& run : saved)
            EXPECT_NE(run.id, next.id);
        EXPECT_EQ(files(QStringLiteral("ruvo_log.damaged-*.db")).size(), 1);
    }
}

// A pipe, a device link, a folder or a link planted under the log's name or
// SQLite's files beside it: the keep ends at once with a notice naming it,
// and what was planted is left alone.
TEST_F(LogFile, PlantedFilesCannotFreezeAKeep) {
    {
        ExperimentLog log(path);
        RunRecord first = small_run(0, QStringLiteral("first"));
        ASSERT_TRUE(log.put(first).ok);
    }
    const QString real = dir.filePath(QStringLiteral("elsewhere.db"));
    for (const char* side : {"", "-wal", "-shm", "-journal"}) {
        for (const char* planted : {"fifo", "/dev/zero", "folder", "link"}) {
            SCOPED_TRACE(std::string(side) + " " + planted);
            const QString at = path + QLatin1String(side);
            const QString moved = dir.filePath(QStringLiteral("kept.db"));
            if (*side == '\0') QFile::rename(path, moved);
            if (QByteArray(planted) == "fifo") {
                ASSERT_TRUE(ruvo::testing::plant(ruvo::testing::Planted::Fifo, at));
            } else if (QByteArray(planted) == "/dev/zero") {
                ASSERT_TRUE(ruvo::testing::plant(ruvo::testing::Planted::DevZero, at));
            } else if (QByteArray(planted) == "folder") {
                ASSERT_TRUE(QDir().mkpath(at));
            } else {
                write_bytes(real, "x");
                ASSERT_TRUE(QFile::link(real, at));
            }
            ExperimentLog log(path);
            RunRecord run = small_run(0, QStringLiteral("x"));
            const LogResult put = log.put(run);
            EXPECT_FALSE(put.ok);
            EXPECT_TRUE(put.notice.contains(QFileInfo(at).fileName())) << put.notice.toStdString();
            EXPECT_TRUE(put.notice.contains(QStringLiteral("普通のファイルではありません")))
                << put.notice.toStdString();
            EXPECT_TRUE(QFileInfo(at).exists() || QFileInfo(at).isSymLink());
            EXPECT_EQ(file_bytes(real), QByteArray(QByteArray(planted) == "link" ? "x" : ""));
            QDir(at).removeRecursively();
            QFile::remove(at);
            QFile::remove(real);
            if (*side == '\0') QFile::rename(moved, path);
        }
    }
    ExperimentLog log(path);
    ASSERT_TRUE(log.load().ok);
    EXPECT_EQ(log.runs().size(), 1u);
}

// Another program holding the log: a keep waits a bounded time, then says
// the log is in use; once free, the keep goes in.
TEST_F(LogFile, AHeldLogMakesAKeepWaitThenSaySo) {
    ExperimentLog log(path);
    RunRecord first = small_run(0, QStringLiteral("first"));
    ASSERT_TRUE(log.put(first).ok);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    log.set_busy_wait(200);
    RunRecord second = small_run(0, QStringLiteral("second"));
    const LogResult busy = log.put(second);
    EXPECT_FALSE(busy.ok);
    EXPECT_TRUE(busy.notice.contains(QStringLiteral("他のプログラムが使用中"))) << busy.notice.toStdString();
    EXPECT_EQ(second.id, 0); // not given a number
    // Readers are not held by a writer.
    EXPECT_TRUE(log.load().ok);
    EXPECT_EQ(log.runs().size(), 1u);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_TRUE(log.put(second).ok);
    EXPECT_EQ(second.id, 2);
}

// The old log: imported once with its numbers and next number, renamed
// aside with its bytes, and told; a damaged one set aside as before.
TEST_F(LogFile, TheOldJsonLogIsImportedOnceAndKept) {
    const QString old = dir.filePath(kOldLogFileName);
    RunRecord fifth = small_run(5, QStringLiteral("五"));
    fifth.started = fifth.started.addSecs(60);
    const QByteArray bytes = log_bytes({small_run(3, QStringLiteral("三")), fifth}, 9);
    write_bytes(old, bytes);
    {
        ExperimentLog log(path, old);
        const LogResult r = log.load();
        ASSERT_TRUE(r.ok) << r.notice.toStdString();
        ASSERT_EQ(log.runs().size(), 2u);
        EXPECT_EQ(log.runs()[0].id, 3);
        EXPECT_EQ(log.runs()[1].name, QStringLiteral("五"));
        EXPECT_EQ(log.next_id(), 9);
        EXPECT_EQ(r.icon, MsgIcon::Information);
        EXPECT_TRUE(r.notice.contains(QStringLiteral("2 件"))) << r.notice.toStdString();
        const QStringList imported = files(QStringLiteral("ruvo_log.imported-*.json"));
        ASSERT_EQ(imported.size(), 1);
        EXPECT_TRUE(r.notice.contains(imported[0]));
        EXPECT_EQ(file_bytes(dir.filePath(imported[0])), bytes);
        EXPECT_FALSE(QFile::exists(old));
        RunRecord next = small_run(0, QStringLiteral("次"));
        ASSERT_TRUE(log.put(next).ok);
        EXPECT_EQ(next.id, 9);
    }
    // The same old file put back (a copy from a stick): nothing twice.
    write_bytes(old, bytes);
    ExperimentLog again(path, old);
    ASSERT_TRUE(again.load().ok);
    EXPECT_EQ(again.runs().size(), 3u);
    EXPECT_EQ(files(QStringLiteral("ruvo_log.imported-*.json")).size(), 2);

    // A damaged old file: set aside as damaged, the log goes on.
    write_bytes(old, "{\"format\": \"ruvo-exp");
    ExperimentLog third(path, old);
    const LogResult r = third.load();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(third.runs().size(), 3u);
    const QStringList damaged = files(QStringLiteral("ruvo_log.damaged-*.json"));
    ASSERT_EQ(damaged.size(), 1);
    EXPECT_TRUE(r.notice.contains(damaged[0])) << r.notice.toStdString();
    EXPECT_EQ(file_bytes(dir.filePath(damaged[0])), QByteArray("{\"format\": \"ruvo-exp"));
}

// A teacher collects the class's logs: numbers the log has given are
// renumbered, a file imported twice adds nothing, a database imports like a
// JSON log, and a file that is no log is refused whole.
TEST_F(LogFile, ImportsRenumberAndNeverAddARunTwice) {
    ExperimentLog log(path);
    RunRecord own = run_of(0, QStringLiteral("先生"), 5, 100);
    ASSERT_TRUE(log.put(own).ok);
    const QString a = dir.filePath(QStringLiteral("a.json"));
    write_bytes(a, log_bytes({run_of(1, QStringLiteral("a1"), 5, 1), run_of(2, QStringLiteral("a2"), 5, 2)}));
    const QString b_db = dir.filePath(QStringLiteral("b.db"));
    {
        ExperimentLog b(b_db);
        for (double seed : {3.0, 4.0}) {
            RunRecord r = run_of(0, QStringLiteral("b%1").arg(seed), 5, seed);
            ASSERT_TRUE(b.put(r).ok);
        }
    }
    const QString bad = dir.filePath(QStringLiteral("bad.json"));
    QByteArray broken =
        log_bytes({run_of(1, QStringLiteral("ok"), 5, 9), run_of(2, QStringLiteral("bad"), 5, 10)});
    broken.replace("\"kind\":\"trace\"}", "\"kind\":\"boat\"}");
    broken.replace("\"end\":\"closed\",\"id\":2", "\"end\":\"sunk\",\"id\":2");
    write_bytes(bad, broken);

    const struct {
        QString file;
        bool ok;
        int added, already;
        std::vector<std::int64_t> ids; // the log's numbers after it
    } steps[] = {
        {a, true, 2, 0, {1, 2, 3}},           {a, true, 0, 2, {1, 2, 3}},
        {b_db, true, 2, 0, {1, 2, 3, 4, 5}},  {bad, false, 0, 0, {1, 2, 3, 4, 5}},
        {path, false, 0, 0, {1, 2, 3, 4, 5}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QFileInfo(step.file).fileName().toStdString());
        ImportCount count;
        const LogResult r = log.import_file(step.file, count);
        EXPECT_EQ(r.ok, step.ok) << r.notice.toStdString();
        if (!step.ok) {
            EXPECT_TRUE(r.notice.contains(QFileInfo(step.file).fileName())) << r.notice.toStdString();
        }
        EXPECT_EQ(count.added, step.added);
        EXPECT_EQ(count.already, step.already);
        log.load();
        std::vector<std::int64_t> ids;
        for (const RunRecord& run : log.runs())
            ids.push_back(run.id);
        EXPECT_EQ(ids, step.ids);
    }
    EXPECT_EQ(log.find(2)->name, QStringLiteral("a1"));
    EXPECT_EQ(whole_runs()[4].series.altitude, run_of(0, {}, 5, 4).series.altitude);
}

// Two programs keeping runs into one log at once (real processes): every run
// of both is there, each under its own number.
TEST_F(LogFile, TwoProcessesKeepingAtOnceLoseNothing) {
    constexpr int kEach = 40;
    QProcess a, b;
    for (auto [process, tag] : {std::pair{&a, "a"}, std::pair{&b, "b"}})
        process->start(QStringLiteral(RUVO_LOG_WRITER), {path, QString::number(kEach), QLatin1String(tag)});
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    ExperimentLog log(path);
    ASSERT_TRUE(log.load().ok);
    ASSERT_EQ(log.runs().size(), std::size_t(2 * kEach));
    QSet<QString> names;
    for (std::size_t i = 0; i < log.runs().size(); ++i) {
        EXPECT_EQ(log.runs()[i].id, std::int64_t(i + 1));
        names.insert(log.runs()[i].name);
    }
    for (int i = 0; i < kEach; ++i)
        for (const char* tag : {"a", "b"})
            EXPECT_TRUE(names.contains(QStringLiteral("%1 %2").arg(QLatin1String(tag)).arg(i))) << tag << i;
}

// A full disk and a read-only place, on a small file system of their own:
// each told as what it is, never as "in use", and the runs kept before stay.
// Mounting needs root; where it is refused the test is skipped.
TEST(LogFileSystem, AFullDiskAndAReadOnlyPlaceAreToldAsTheyAre) {
    QTemporaryDir dir;
    const QByteArray disk = QFile::encodeName(dir.filePath(QStringLiteral("disk")));
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(disk)));
    if (::mount("tmpfs", disk.constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "a small file system cannot be mounted here";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{disk};
    const QString path = QString::fromLocal8Bit(disk) + QStringLiteral("/") + kLogFileName;
    {
        ExperimentLog log(path);
        RunRecord first = small_run(0, QStringLiteral("first"));
        ASSERT_TRUE(log.put(first).ok);
        // Runs of some 260 KB each until the disk is full.
        LogResult full;
        for (int i = 0; i < 20 && full.ok; ++i) {
            RunRecord big = testing::fly_default(1999);
            full = log.put(big);
        }
        ASSERT_FALSE(full.ok);
        EXPECT_TRUE(full.notice.contains(QStringLiteral("ディスクに空きがありません")))
            << full.notice.toStdString();
        EXPECT_FALSE(full.notice.contains(QStringLiteral("使用中")));
    }
    {
        ExperimentLog log(path);
        ASSERT_TRUE(log.load().ok);
        EXPECT_EQ(log.runs().front().name, QStringLiteral("first"));
    }
    ASSERT_EQ(::mount("tmpfs", disk.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0);
    ExperimentLog log(path);
    RunRecord run = small_run(0, QStringLiteral("x"));
    const LogResult r = log.put(run);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.notice.contains(QStringLiteral("読み取り専用"))) << r.notice.toStdString();
    EXPECT_FALSE(r.notice.contains(QStringLiteral("使用中")));
}

// A folder that cannot hold the log: the failure told, nothing claimed.
TEST(LogFileSystem, AMissingFolderIsTold) {
    QTemporaryDir dir;
    ExperimentLog nowhere(dir.filePath(QStringLiteral("missing/ruvo_log.db")));
    RunRecord run = small_run(0, QStringLiteral("x"));
    const LogResult put = nowhere.put(run);
    EXPECT_FALSE(put.ok);
    EXPECT_TRUE(put.notice.contains(QStringLiteral("ありません"))) << put.notice.toStdString();
    EXPECT_EQ(run.id, 0);
}

} // namespace
} // namespace ruvo::record
