#include "base/files.h"
#include "base/testing/planted_files.h"
#include "record_fixture.h"
#include "sim/record/experiment_log.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ruvo::record {
namespace {

using testing::small_run;

struct LogFile : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(kLogFileName);

    QByteArray bytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList aside_files() const {
        return QDir(dir.path()).entryList({QStringLiteral("ruvo_log.damaged-*.json")}, QDir::Files);
    }
};

// Three runs written, the program started again: the same three runs, with
// their numbers, names and series; a change made by another program sharing
// the folder is not lost.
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
        ASSERT_EQ(log.runs().size(), 3u);
        EXPECT_EQ(log.runs()[2].id, 3);
    }
    ExperimentLog again(path);
    ASSERT_TRUE(again.load().ok);
    ASSERT_EQ(again.runs().size(), 3u);
    EXPECT_EQ(again.runs()[1].name, QStringLiteral("仰角 85"));
    EXPECT_EQ(again.runs()[1].id, 2);
    EXPECT_EQ(again.runs()[1].series.energy, small_run(0, {}).series.energy);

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
    fifth.end = RunEnd::Collision;
    ASSERT_TRUE(third.put(fifth).ok);
    EXPECT_EQ(third.find(5)->name, QStringLiteral("重いロケット"));
    EXPECT_EQ(third.find(5)->end, RunEnd::Collision);
    EXPECT_EQ(fifth.name, QStringLiteral("重いロケット"));
    EXPECT_EQ(third.runs().size(), 3u);
    EXPECT_TRUE(aside_files().isEmpty());
}

// A damaged file is renamed aside with its bytes, the user told where, and a
// new log starts; nothing is overwritten.
TEST_F(LogFile, DamagedFileIsSetAsideWithAMessage) {
    QByteArray good = log_bytes({small_run(1, QStringLiteral("a"))});
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"not JSON", QByteArrayLiteral("{\"format\": \"ruvo-exp")},
        {"empty", QByteArray()},
        {"another JSON", QByteArrayLiteral("[1, 2, 3]")},
        {"a newer version", QByteArray(good).replace("\"version\":1", "\"version\":2")},
        {"a run that does not check", QByteArray(good).replace("\"kind\":\"trace\"", "\"kind\":\"boat\"")},
        {"two runs of one number", log_bytes({small_run(1, "a"), small_run(1, "b")})},
    };
    for (const auto& c : cases) {
        for (const QString& f : aside_files())
            QFile::remove(dir.filePath(f));
        ASSERT_TRUE(replace_file(path, c.bytes)) << c.what;
        ExperimentLog log(path);
        const LogResult r = log.load();
        EXPECT_TRUE(r.ok) << c.what;
        EXPECT_TRUE(log.runs().empty()) << c.what;
        ASSERT_EQ(aside_files().size(), 1) << c.what;
        const QString aside = dir.filePath(aside_files()[0]);
        EXPECT_EQ(r.aside, aside) << c.what;
        EXPECT_TRUE(r.notice.contains(aside_files()[0])) << c.what;
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes) << c.what;
        EXPECT_FALSE(QFile::exists(path)) << c.what;
        // The next run starts a new log beside the kept one.
        RunRecord next = small_run(0, QStringLiteral("next"));
        EXPECT_TRUE(log.put(next).ok) << c.what;
        EXPECT_EQ(next.id, 1) << c.what;
        EXPECT_EQ(aside_files().size(), 1) << c.what;
    }
}

TEST_F(LogFile, OddThingsInPlaceOfTheFileAreNeitherReadNorOverwritten) {
    // Too large: set aside like a damaged file, without being read.
    ASSERT_TRUE(ruvo::testing::plant(ruvo::testing::Planted::Sparse100MB, path));
    ExperimentLog big(path);
    const LogResult r = big.load();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(aside_files().size(), 1);
    EXPECT_FALSE(r.notice.isEmpty());

    // A named pipe or a folder: not read, kept, and no run written over it.
    for (auto planted : {ruvo::testing::Planted::Fifo, ruvo::testing::Planted::DevZero}) {
        ASSERT_TRUE(ruvo::testing::plant(planted, path));
        ExperimentLog log(path);
        EXPECT_FALSE(log.load().ok) << ruvo::testing::planted_name(planted);
        RunRecord run = small_run(0, QStringLiteral("x"));
        const LogResult put = log.put(run);
        EXPECT_FALSE(put.ok) << ruvo::testing::planted_name(planted);
        EXPECT_FALSE(put.notice.isEmpty());
        QFile::remove(path);
    }
    // A folder that cannot hold the file: the failure told, nothing claimed.
    ExperimentLog nowhere(dir.filePath(QStringLiteral("missing/ruvo_log.json")));
    RunRecord run = small_run(0, QStringLiteral("x"));
    const LogResult put = nowhere.put(run);
    EXPECT_FALSE(put.ok);
    EXPECT_FALSE(put.notice.isEmpty());
}

// The CSV a Japanese spreadsheet opens: a byte order mark, the header, one
// row per run, figures with the digits the trace window shows.
TEST(LogCsv, BomHeaderAndOneRowPerRun) {
    RunRecord jet = small_run(2, QStringLiteral("噴射, \"試し\""));
    jet.kind = RunKind::Jet;
    jet.end = RunEnd::BurnedOut;
    RunRecord none = small_run(3, QStringLiteral("衝突"));
    none.burnout.reset();
    none.elements.reset();
    none.end = RunEnd::Collision;
    const QByteArray csv = csv_bytes({small_run(1, QStringLiteral("仰角 80")), jet, none});
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5); // header, three rows, the empty text after the last line end
    EXPECT_EQ(lines[0],
              QStringLiteral("番号,名前,種類,日時,終了,緯度（度）,経度（度）,高度（km）,速度（km/s）,"
                             "方位角（度）,仰角（度）,質量（kg）,噴射後質量比,流量（kg/s）,排気速度（m/s）,"
                             "到達速度（km/s）,到達高度（km）,噴射時間（s）,比推力（s）,"
                             "燃焼終了時の比力学的エネルギー（MJ/kg）,離心率,長半径（km）,短半径（km）,"
                             "半直弦（km）,傾斜角（度）,昇交点（度）,近点角（度）,周期（s）"));
    EXPECT_EQ(lines[1],
              QStringLiteral("1,仰角 80,打上げ,2026-12-13 09:45:12,終了,35,137,0,0,30,80,20000,0.1,50,"
                             "5550,9.500,867.0,360.0,730.8,-9.770,0.64479,20396.1,15604.2,11938.0,"
                             "38.2,120.5,10.3,28989.0"));
    EXPECT_EQ(lines[2],
              QStringLiteral("2,\"噴射, \"\"試し\"\"\",噴射実験,2026-12-13 09:45:12,燃焼終了,35,137,0,0,30,"
                             "80,20000,0.1,50,5550,9.500,867.0,360.0,730.8,-9.770,0.64479,20396.1,"
                             "15604.2,11938.0,,,,28989.0"));
    EXPECT_EQ(lines[3],
              QStringLiteral("3,衝突,打上げ,2026-12-13 09:45:12,衝突,35,137,0,0,30,80,20000,0.1,50,5550,"
                             ",,,,,,,,,,,,"));
    EXPECT_TRUE(lines[4].isEmpty());
}

} // namespace
} // namespace ruvo::record
