// The log's files for people and other programs: the JSON of a log read and
// written run by run, byte for byte as a whole document writes it; the CSV
// of the runs with formulas made harmless; the series CSV a row per sample.
#include "base/files.h"
#include "base/numfmt.h"
#include "base/qt_text.h"
#include "record_fixture.h"
#include "sim/record/log_exchange.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ruvo::record {
namespace {

using testing::file_bytes;
using testing::small_run;

RunSource source_of(const std::vector<RunRecord>& runs) {
    return [runs](const std::function<bool(RunRecord &&)>& each, QString&) {
        for (RunRecord r : runs)
            if (!each(std::move(r))) break;
        return true;
    };
}

// Written run by run, the file is what a whole document gives, and reads
// back to the same runs; the reader takes any layout of the same JSON.
TEST(LogJson, WrittenRunByRunAsAWholeDocumentAndReadBack) {
    QTemporaryDir dir;
    RunRecord flown = testing::fly_default(40);
    flown.id = 7;
    flown.name = QStringLiteral("括弧 ]} と \"引用\" と \\ の名前");
    const std::vector<RunRecord> runs = {small_run(2, QStringLiteral("仰角 80")), flown};
    const QString path = dir.filePath(QStringLiteral("runs.json"));
    QString why;
    ASSERT_TRUE(write_log_json(path, 12, source_of(runs), why)) << why.toStdString();
    EXPECT_EQ(file_bytes(path), log_bytes(runs, 12));
    ASSERT_TRUE(write_log_json(path, 1, source_of({}), why));
    EXPECT_EQ(file_bytes(path), log_bytes({}, 1));

    ASSERT_TRUE(write_log_json(path, 12, source_of(runs), why));
    std::vector<RunRecord> back;
    std::int64_t next = 0;
    ASSERT_TRUE(read_log_file(
        path,
        [&](RunRecord&& r) {
            back.push_back(std::move(r));
            return true;
        },
        why, &next))
        << why.toStdString();
    EXPECT_EQ(next, 12);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, flown.name);
    EXPECT_EQ(back[1].series.energy, flown.series.energy);
    EXPECT_EQ(back[1].series.powered, flown.series.powered);

    // Another program's layout: members in another order, blanks and line
    // ends between the tokens, a member this program does not know.
    const QByteArray other = "\n{ \"runs\" : [\n  " +
                             log_bytes({flown})
                                 .mid(log_bytes({flown}).indexOf('[') + 1)
                                 .chopped(QByteArray("],\"version\":1}").size()) +
                             "\n] ,\r\n \"version\": 1, \"made_by\": {\"x\": [1, \"]\"]}, "
                             "\"format\": \"ruvo-experiment-log\" }\n";
    const auto parsed = parse_log(other, why, &next);
    ASSERT_TRUE(parsed.has_value()) << why.toStdString();
    ASSERT_EQ(parsed->size(), 1u);
    EXPECT_EQ((*parsed)[0].series.time, flown.series.time);
    EXPECT_EQ(next, 8);
}

// What is not a log is refused with a reason; a file that is not there or
// not a plain file is not read.
TEST(LogJson, RefusalsSayWhy) {
    const QByteArray good = log_bytes({small_run(1, QStringLiteral("a"))});
    const struct {
        const char* what;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"empty", QByteArray(), "JSON として読めません"},
        {"cut short", good.chopped(5), "JSON として読めません"},
        {"a list", "[1, 2, 3]", "実験記録のファイルではありません"},
        {"another format", QByteArray(good).replace("ruvo-experiment-log", "notes"),
         "実験記録のファイルではありません"},
        {"a newer version", QByteArray(good).replace("\"version\":1", "\"version\":2"), "読めない形式"},
        {"no runs", "{\"format\":\"ruvo-experiment-log\",\"version\":1}", "runs"},
        {"a run that does not check", QByteArray(good).replace("\"kind\":\"trace\"", "\"kind\":\"boat\""),
         "kind"},
        {"two runs of one number", log_bytes({small_run(1, "a"), small_run(1, "b")}), "二つ"},
        {"garbage after", good + "}", "JSON として読めません"},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_FALSE(parse_log(c.bytes, why).has_value()) << c.what;
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.says))) << c.what << ": " << why.toStdString();
    }
    QTemporaryDir dir;
    QString why;
    EXPECT_FALSE(read_log_file(
        dir.path(), [](RunRecord&&) { return true; }, why));
    EXPECT_TRUE(why.contains(QStringLiteral("普通のファイルではありません"))) << why.toStdString();
}

// Names past the cap come back cut; a reader may stop early.
TEST(LogJson, LongNamesAreCutAndReadingStopsWhenAsked) {
    const QByteArray bytes =
        log_bytes({small_run(1, QString(100000, QLatin1Char('x'))), small_run(2, QStringLiteral("b"))});
    QString why;
    const auto runs = parse_log(bytes, why);
    ASSERT_TRUE(runs.has_value()) << why.toStdString();
    EXPECT_EQ((*runs)[0].name.size(), kMaxNameLength);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.json"));
    ASSERT_TRUE(replace_file(path, bytes, why)) << why.toStdString();
    int seen = 0;
    why = QStringLiteral("stopped");
    EXPECT_FALSE(read_log_file(
        path, [&](RunRecord&&) { return ++seen < 1; }, why));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(why, QStringLiteral("stopped"));
}

// The CSV a Japanese spreadsheet opens: a byte order mark, the header, one
// row per run, figures with the digits the trace window shows.
TEST(LogCsv, BomHeaderAndOneRowPerRun) {
    RunRecord jet = small_run(2, QStringLiteral("噴射, \"試し\""));
    jet.kind = RunKind::Jet;
    jet.end = flight::FlightEnd::BurnedOut;
    RunRecord none = small_run(3, QStringLiteral("衝突"));
    none.burnout.reset();
    none.elements.reset();
    none.end = flight::FlightEnd::Collision;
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

// A name a spreadsheet would run as a formula begins with an apostrophe;
// numbers, even negative ones, stay numbers.
TEST(LogCsv, TextCellsThatLookLikeFormulasAreDefused) {
    const struct {
        const char* name;
        const char* cell;
    } cases[] = {
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+1+2", "'+1+2"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tX", "'\tX"},
        {"\r=1", "\"'\r=1\""},
        {"仰角 = 80", "仰角 = 80"},
        {"a,b", "\"a,b\""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csv_text_cell(QString::fromUtf8(c.name)), QString::fromUtf8(c.cell)) << c.name;
    const QByteArray csv = csv_bytes({small_run(1, QStringLiteral("=1+1"))});
    EXPECT_TRUE(csv.contains(",'=1+1,")) << csv.toStdString();
    EXPECT_TRUE(csv.contains(",-9.770,")); // the energy: a number
}

// The series CSV beside the runs' CSV: a row per sample of every run, in
// flight order, with the phase; written with the runs' CSV or not at all.
TEST(LogCsv, TheSeriesCsvHasARowPerSample) {
    QTemporaryDir dir;
    const RunRecord flown = [] {
        RunRecord r = testing::fly_default(3);
        r.id = 4;
        r.name = QStringLiteral("-高い");
        return r;
    }();
    const std::vector<RunRecord> runs = {small_run(1, QStringLiteral("a")), flown};
    const QString path = dir.filePath(QStringLiteral("class.csv"));
    EXPECT_EQ(series_csv_path(path), dir.filePath(QStringLiteral("class_series.csv")));
    EXPECT_EQ(series_csv_path(QStringLiteral("/x/runs")), QStringLiteral("/x/runs_series.csv"));
    QString why;
    ASSERT_TRUE(write_csv_files(path, source_of(runs), why)) << why.toStdString();
    EXPECT_EQ(file_bytes(path), csv_bytes(runs));
    const QByteArray series = file_bytes(series_csv_path(path));
    ASSERT_TRUE(series.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(series.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), int(1 + 3 + flown.series.size() + 1));
    EXPECT_EQ(lines[0], QStringLiteral("番号,名前,段階,時間（s）,高度（km）,速度（km/s）,飛行経路角（度）,"
                                       "地上距離（km）,緯度（度）,経度（度）,比力学的エネルギー（MJ/kg）"));
    EXPECT_EQ(lines[1], QStringLiteral("1,a,噴射,0.00,0.000,0.38000,80.000,0.000,35.0000,137.0000,-62.5000"));
    EXPECT_EQ(lines[3],
              QStringLiteral("1,a,噴射,14.36,3.250,0.60000,79.500,1.100,35.0100,137.0100,-62.2000"));
    // The flown run: the powered samples, then the coast's, names defused.
    const QStringList burnout = lines[3 + int(flown.series.powered)].split(',');
    const QStringList coast = lines[4 + int(flown.series.powered)].split(',');
    EXPECT_EQ(burnout[1], QStringLiteral("'-高い"));
    EXPECT_EQ(burnout[2], QStringLiteral("噴射"));
    EXPECT_EQ(coast[2], QStringLiteral("慣性飛行"));
    EXPECT_EQ(burnout[4], qformat_number(flown.series.altitude[flown.series.powered - 1], "0.000"));
    EXPECT_TRUE(lines.back().isEmpty());

    // A source that fails: neither file replaced.
    const RunSource failing = [](const std::function<bool(RunRecord &&)>&, QString& why) {
        why = QStringLiteral("読めません");
        return false;
    };
    EXPECT_FALSE(write_csv_files(path, failing, why));
    EXPECT_EQ(why, QStringLiteral("読めません"));
    EXPECT_EQ(file_bytes(path), csv_bytes(runs));
    EXPECT_EQ(file_bytes(series_csv_path(path)), series);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

} // namespace
} // namespace ruvo::record
