// Reading orb_data.csv: the simulator's own file, and the files that end the
// program with an error number.
#include "replay/orbit_file.h"

#include "base/items.h"
#include "base/testing/planted_files.h"
#include "base/testing/recorders.h"
#include "base/textcode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cctype>

#include <gtest/gtest.h>

using namespace ruvo;
using namespace ruvo::replay;

namespace {

// The fixture is found through RUVO_SOURCE_DIR, so the tests that read it work from any working
// folder.
const QString kFixture = QStringLiteral(RUVO_SOURCE_DIR "/replay/tests/fixtures/orb_data.csv");

// The fourteen quoted column names of the header, one for each item of a row, with a CRLF line
// end. The LF test and the ItemText test use this UTF-8 form directly; the other cases use
// sjis_header.
const char* const kHeaderUtf8 =
    "\"時間(0.01s)\",\"位置(Lx)\",\"位置(Ly)\",\"位置(Lz)\",\"動径(r)\",\"高度(Alt)\","
    "\"緯度(Lat)\",\"経度(Lon)\",\"速度(Vx)\",\"速度(Vy)\",\"速度(Vz)\",\"速度(V)\","
    "\"方位角(χ)\",\"仰角(φ)\"\r\n";

QByteArray sjis_header() {
    // The header as these cases write it, re-encoded to Shift JIS by encode_sjis. The "header
    // only" case shows that this alone reads as a good file with no rows.
    return encode_sjis(QString::fromUtf8(kHeaderUtf8));
}

// One row as the simulator writes it: time t, the rest 1..13 plus `base`.
QByteArray row(double t, double base = 0) {
    // Column 1 is the time with two decimals, so 0.01 prints as "0.01". With base 0, the loop
    // writes the values 2 through 14 into the other thirteen columns.
    QStringList f{QString::number(t, 'f', 2)};
    for (int c = 2; c <= 14; ++c)
        f << QString::number(base + c);
    return quoted_record(f);
}

// A good file with n rows timed 0.01, 0.02 … n/100. For example, rows(3) is the header followed by
// rows at 0.01, 0.02 and 0.03.
QByteArray rows(int n) {
    QByteArray out = sjis_header();
    for (int i = 1; i <= n; ++i)
        out += row(i / 100.0);
    return out;
}

struct ReadCase {
    const char* name;
    QByteArray bytes;
    int error;
    // This field is compared only when error is 0. The failing cases set it to 0 and it is never
    // checked for them.
    int rows; // RowCount after a successful read
};

// gtest calls this to print a failing parameter, so the report shows the case name and not the raw
// bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, ErrorAndRowCount) {
    const ReadCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every case is written under the one name orb_data.csv in a fresh temporary folder. It is
    // removed with the folder when dir goes out of scope.
    const QString path = dir.filePath(QStringLiteral("orb_data.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    ReplayState st;
    EXPECT_EQ(read_orbit_file(st, path), c.error) << c.name;
    if (c.error == 0) {
        EXPECT_EQ(st.RowCount, c.rows) << c.name;
    }
}

// From the cases: any file that ends inside the header or inside a row gives kErrPastEnd. Items
// are taken in sequence whatever the line breaks, so 7 + 7 items over two lines make one row.
// Trailing blank lines are ignored. The table holds 1000 rows. A 1001st row gives kErrSubscript
// even when it is short, so the table bound is checked before that row's items run out.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadTable,
    ::testing::Values(ReadCase{"empty", QByteArray(), kErrPastEnd, 0},
                      ReadCase{"blank lines only", QByteArray("\r\n  \r\n\r\n"), kErrPastEnd, 0},
                      ReadCase{"header cut short", QByteArray("\"a\",\"b\",\"c\"\r\n"), kErrPastEnd, 0},
                      ReadCase{"header only", sjis_header(), 0, 0},
                      ReadCase{"header only, no line end", sjis_header().chopped(2), 0, 0},
                      ReadCase{"one row", sjis_header() + row(0.01), 0, 1},
                      ReadCase{"last row short by one item",
                               rows(3) + QByteArray("\"0.04\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\","
                                                    "\"7\",\"8\",\"9\",\"10\",\"11\",\"12\"\r\n"),
                               kErrPastEnd, 0},
                      ReadCase{"a row of one item", rows(2) + QByteArray("\"0.03\"\r\n"), kErrPastEnd, 0},
                      ReadCase{"blank lines after the last row", rows(2) + QByteArray("\r\n\r\n"), 0, 2},
                      ReadCase{"items read in sequence across lines",
                               sjis_header() + QByteArray("1,2,3,4,5,6,7\r\n8,9,10,11,12,13,14\r\n"), 0, 1},
                      ReadCase{"UTF-8 header, LF line ends",
                               QByteArray(kHeaderUtf8).replace("\r\n", "\n") + row(0.01), 0, 1},
                      ReadCase{"1000 rows", rows(1000), 0, 1000},
                      ReadCase{"1001 rows", rows(1001), kErrSubscript, 0},
                      ReadCase{"1001 rows, the last one short",
                               rows(1000) + QByteArray("\"10.01\",\"1\"\r\n"), kErrSubscript, 0}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_'. For example, "UTF-8 header, LF line ends" becomes
        // "UTF_8_header__LF_line_ends".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ReadOrbitFile, MissingFileIsErrorFiftyThree) {
    QTemporaryDir dir;
    ReplayState st;
    // The count is preset to 7 to show that a failed read resets RowCount to 0 and does not keep
    // an earlier value.
    st.RowCount = 7;
    EXPECT_EQ(read_orbit_file(st, dir.filePath(QStringLiteral("orb_data.csv"))), kErrNotFound);
    EXPECT_EQ(st.RowCount, 0);
}

TEST(ReadOrbitFile, AFolderInPlaceOfTheFileIsAnotherError) {
    QTemporaryDir dir;
    // An existing folder at the path is told apart from a missing file: it gives kErrPathAccess,
    // not kErrNotFound.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("orb_data.csv")));
    ReplayState st;
    EXPECT_EQ(read_orbit_file(st, dir.filePath(QStringLiteral("orb_data.csv"))), kErrPathAccess);
}

// A pipe or a device in place of the file is error 75 at once, without
// waiting for a writer; a file too large for the table is error 9 unread,
// also when its rows are good ones.
TEST(ReadOrbitFile, NoPipeNoDeviceNoFileBeyondTheTable) {
    using ruvo::testing::Planted;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orb_data.csv"));
    // Each planted kind replaces the previous one at the same path. Sparse100MB is refused on size
    // with kErrSubscript, every other kind with kErrPathAccess, and RowCount stays 0 in each case.
    for (Planted p : ruvo::testing::kAllPlanted) {
        ASSERT_TRUE(ruvo::testing::plant(p, path)) << ruvo::testing::planted_name(p);
        ReplayState st;
        EXPECT_EQ(read_orbit_file(st, path), p == Planted::Sparse100MB ? kErrSubscript : kErrPathAccess)
            << ruvo::testing::planted_name(p);
        EXPECT_EQ(st.RowCount, 0);
    }
    // The path is cleared of the last planted entry before a plain file is written there.
    QFile::remove(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 20000 well-formed rows exceed kMaxOrbitFileBytes, which the assertion checks. The error
    // therefore comes from the size alone and not from any bad row.
    const QByteArray many = rows(20000);
    ASSERT_GT(many.size(), kMaxOrbitFileBytes);
    f.write(many);
    f.close();
    ReplayState st;
    EXPECT_EQ(read_orbit_file(st, path), kErrSubscript);
}

TEST(ReadOrbitRows, ItemsTakeTheirLeadingNumber) {
    // Each item keeps its leading number. "12km" gives 12, and "abc", "" and "-" give 0. "
    // -3.5e2x" gives -350 after the leading space. "+.5" gives 0.5, and "1e999", being out of
    // range, gives 0. The quoted "1,5" is a single item that gives 1.
    ItemText items(std::string(kHeaderUtf8) +
                   "\"12km\",\"abc\",\"\",\"-\",\" -3.5e2x\",\"+.5\",\"1e999\",\"7\",\"8\",\"9\","
                   "\"10\",\"11\",\"12\",\"1,5\"\r\n");
    ReplayState st;
    ASSERT_EQ(read_orbit_rows(st, items), 0);
    ASSERT_EQ(st.RowCount, 1);
    const ReplayRow& r = st.ReplayRows[1];
    // Index 0 is a placeholder because both rows and columns are counted from 1.
    const double want[15] = {0, 12, 0, 0, 0, -350, 0.5, 0, 7, 8, 9, 10, 11, 12, 1};
    for (int c = 1; c <= 14; ++c)
        EXPECT_DOUBLE_EQ(r[c], want[c]) << "column " << c;
}

TEST(ReadOrbitFile, TheSimulatorsFileReadsWithEveryValue) {
    ReplayState st;
    ASSERT_EQ(read_orbit_file(st, kFixture), 0);
    // A 360 s burn: 500 rows of 0.01 s, then one row a tick, the last at burnout.
    ASSERT_EQ(st.RowCount, 551);
    const ReplayRow& first = st.ReplayRows[1];
    const double want_first[15] = {
        0, 0.01,    0.003810037, 0.000000030, 6378.000000201, 6378.000000202, 0.000000202, 0,
        0, 0.38101, 0.00001,     0.00004,     0.38101,        0.001,          0.006};
    for (int c = 1; c <= 14; ++c)
        EXPECT_DOUBLE_EQ(first[c], want_first[c]) << "column " << c;
    // The time step changes here: row 500 is at 5.00 s and row 501 at 7.18 s, after which the rows
    // are 7.18 s apart.
    EXPECT_DOUBLE_EQ(st.ReplayRows[500][1], 5.00);
    EXPECT_DOUBLE_EQ(st.ReplayRows[501][1], 7.18);
    EXPECT_DOUBLE_EQ(st.ReplayRows[551][1], 360.01);
    EXPECT_DOUBLE_EQ(st.ReplayRows[551][4], 7240.693049848);
    EXPECT_DOUBLE_EQ(st.ReplayRows[552][1], 0) << "rows past the count stay empty";
}

TEST(FailureText, MissingFileAndErrorNumbers) {
    // Error 53 has a message of its own. Any other number gets one common text with the number in
    // parentheses.
    EXPECT_EQ(failure_text(53), "軌道ﾃﾞｰﾀ･ﾌｧｲﾙが見つかりません。");
    EXPECT_EQ(failure_text(62), "ｴﾗｰが発生しました。(ｺｰﾄﾞ 62)");
    EXPECT_EQ(failure_text(9), "ｴﾗｰが発生しました。(ｺｰﾄﾞ 9)");
    EXPECT_EQ(failure_text(70), "ｴﾗｰが発生しました。(ｺｰﾄﾞ 70)");
}

// ruvo_obt FILE, ruvo_obt in a folder with a trajectory file, and ruvo_obt
// started by the simulator in its working folder.
TEST(OrbitFileToReplay, CommandLineThenStartFolderThenWorkingFolder) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    root.mkpath("start");
    root.mkpath("work");
    root.mkpath("class");
    // An empty orb_data.csv is created in "class" so that the start-folder case finds it. "start"
    // gets none, so its case falls through to "work".
    QFile(root.filePath("class/orb_data.csv")).open(QIODevice::WriteOnly);
    const QString start = root.filePath("start"), work = root.filePath("work"), cls = root.filePath("class");
    const struct {
        const char* what;
        QStringList args;
        QString start_folder, expected;
    } cases[] = {
        {"a name from the start folder", {"flight2.csv"}, start, root.filePath("start/flight2.csv")},
        {"a path up from it", {"../class/orb_data.csv"}, start, root.filePath("class/orb_data.csv")},
        {"an absolute path", {root.filePath("x.csv")}, cls, root.filePath("x.csv")},
        {"only the first argument", {"a.csv", "b.csv"}, start, root.filePath("start/a.csv")},
        {"orb_data.csv where started", {}, cls, root.filePath("class/orb_data.csv")},
        {"else the working folder's", {}, start, root.filePath("work/orb_data.csv")},
    };
    // cleanPath folds the "..", so that the relative case compares equal to the plain path. The
    // work folder's orb_data.csv is expected even though it was never created.
    for (const auto& c : cases)
        EXPECT_EQ(QDir::cleanPath(orbit_file_to_replay(c.args, c.start_folder, work)), c.expected) << c.what;
}

} // namespace
