// The report of the search: its lines, the file's name, bytes and line ends,
// and writing it into a shared temporary folder.
#include "thrustlab/lab_state.h"
#include "thrustlab/report.h"
#include "thrustlab/report_sjis.h"
#include "thrustlab/search.h"

#include "base/qt_text.h"
#include "base/textcode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruvo::lab {
namespace {

SearchSetup setup85() {
    LabState s;
    set_constants(s);
    s.Mass = 20000;
    s.ElevationFrom = s.ElevationTo = 85;
    return setup_of(s);
}

// Checks every report line for one fixed search: 20000 kg at elevation 85, with the record rebuilt
// by `fill_record` from combination 108 and step 63334. No search is run.
TEST(Report, WinnerOfElevation85) {
    // The winner of the 20000 kg search at 85 degrees: combination 108, its
    // best moment the last step of the burn.
    const SearchSetup u = setup85();
    // Value-initialised, so every slot starts at zero before `fill_record` writes into it.
    BestRecord best{};
    // Step 63334 at 0.01 s gives 633.34 s. That appears below as the burn time 633.3 and as the
    // final mass 20000 − 30 kg/s × 633.34 s = 999.8 kg.
    fill_record(u, 108, 63334, best);
    // Figures are rounded only when printed. For example, the launch 比推力 of 814.6 is 8000 m/s over
    // the unrounded surface gravity of about 9.8206 m/s², not over the 9.8 that is shown.
    const std::vector<std::string> expected = {
        "# ﾏﾙﾁﾀｽｸ処理(85-85) #",
        "# 推力変数(打上げ時) #",
        "   質量(kg)=20000.0",
        "   質量比=0.05",
        "   質量流量(kg/s)=30.0",
        "   排気速度(m/s)=8000.0",
        "   仰角(DEG)=85.0",
        "   方位角(DEG)=0.0",
        "   推力加速度(m/s^2)=12.0",
        "   重力加速度(m/s^2)=9.8",
        "   比推力(s)=814.6",
        "",
        "# 実験結果(最大高度到達時) #",
        "   到達高度(km)=2408.7",
        "   到達速度(km/s)=18.578",
        "   質量(kg)=999.8",
        "   推力加速度(m/s^2)=243.2",
        "   重力加速度(m/s^2)=5.2",
        "   比推力(s)=1547.0",
        "   噴射時間(s)=633.3",
        "   進捗度(%)=0.920%",
    };
    const std::vector<std::string> got = report_lines(u, best);
    // The sizes are asserted first, so the loop below can index both vectors without reading past
    // either end.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
}

TEST(Report, FirstLineOfARange) {
    LabState s;
    set_constants(s);
    // `set_constants` alone leaves the 80 to 90 range, so the header shows "(80-90)", not a single
    // elevation as in `setup85`.
    SearchSetup u = setup_of(s); // 20000 kg, 80 to 90
    // With an empty grid and an untouched record, only the header line is checked.
    u.grid.clear();
    BestRecord best{};
    EXPECT_EQ(report_lines(u, best).at(0), "# 通常処理(80-90) #");
}

TEST(Report, FileNameAndBytes) {
    // The elevations are printed with `plain_number`, so whole degrees carry no ".0" and 85.5
    // stays "85.5".
    EXPECT_EQ(report_file_name(80, 90), "###_vexaro_80_90.txt");
    EXPECT_EQ(report_file_name(85, 85), "###_vexaro_85_85.txt");
    EXPECT_EQ(report_file_name(85.5, 85.5), "###_vexaro_85.5_85.5.txt");

    const QStringList lines = {"# ﾏﾙﾁﾀｽｸ処理(85-85) #", "", "   質量(kg)=20000.0"};
    const QByteArray bytes = report_file_bytes(lines);
    // Half-width katakana are one byte each in Shift_JIS.
    EXPECT_TRUE(bytes.startsWith(QByteArray("# \xcf\xd9\xc1\xc0\xbd\xb8", 8)));
    // Three lines give two CRLFs between them, one after the last line and one more, which makes
    // the four counted next.
    EXPECT_TRUE(bytes.endsWith("20000.0\r\n\r\n")) << "each line and one more line end";
    EXPECT_EQ(bytes.count("\r\n"), 4);
    // The count of '\n' equals the count of "\r\n", so every line feed comes with its carriage
    // return.
    EXPECT_EQ(bytes.count('\n'), 4) << "no bare line feeds";
    // Decoding the bytes must give back the joined lines with both trailing line ends, so the
    // Shift_JIS encoding loses no character.
    EXPECT_EQ(decode_text(bytes), lines.join("\r\n") + "\r\n\r\n");
}

// The core's bytes of the report file (the browser page's download) against
// the desktop's, Qt's Shift_JIS encoder, for reports of several searches:
// a range and single elevations, light and heavy rockets.
TEST(Report, CoreShiftJisEqualsTheDesktops) {
    // Each case is a search (mass, elevation range) plus the combination index and step that
    // `fill_record` turns into a record.
    struct Case {
        double mass, from, to;
        std::int64_t index, step;
    };
    const Case cases[] = {
        {20000, 85, 85, 108, 63334}, {20000, 80, 90, 7000, 120}, {100000, 1, 1, 5, 3},
        {10000, 90, 90, 1, 1},       {55000, 45, 47, 900, 2000},
    };
    for (const Case& c : cases) {
        LabState s;
        set_constants(s);
        s.Mass = c.mass;
        s.ElevationFrom = c.from;
        s.ElevationTo = c.to;
        const SearchSetup u = setup_of(s);
        BestRecord best{};
        fill_record(u, c.index, c.step, best);
        const std::vector<std::string> lines = report_lines(u, best);
        // The desktop path converts the lines to a QStringList and encodes with Qt. The core path
        // below encodes the std::string lines directly.
        const QByteArray desktop = report_file_bytes(to_qstring_list(lines));
        const std::string core = report_file_sjis(lines);
        EXPECT_EQ(QByteArray::fromStdString(core), desktop) << c.mass << " kg, " << c.from << "-" << c.to;
    }
    // Every character of the captions, also those a line of figures rarely shows.
    const std::string all =
        "# 通常処理ﾏﾙﾁﾀｽｸ処理推力変数打上げ時質量比流排気速度仰角方位加重実験結果最大高到達噴射間進捗";
    // This covers captions outside the five reports above, compared through the same two encoders.
    EXPECT_EQ(QByteArray::fromStdString(report_sjis(all)), encode_sjis(QString::fromStdString(all)));
    // A character outside the report's is written as the desktop writes one it cannot hold.
    EXPECT_EQ(report_sjis("a\xEF\xBF\xBD"
                          "b"),
              "a?b");
}

// Each test gets a fresh QTemporaryDir. `why` receives the reason text from a failed write.
class ReportFile : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString why;
    QString path() const { return dir.filePath("###_vexaro_85_85.txt"); }
    static QByteArray read(const QString& p) {
        QFile f(p);
        // A failed open yields a placeholder, not an empty array, so an expected empty read would
        // not pass by accident.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
};

TEST_F(ReportFile, CreatedAndReplacedWhole) {
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(write_report_file(path(), "first\r\n", why)) << why.toStdString();
    EXPECT_EQ(read(path()), "first\r\n");
    EXPECT_TRUE(write_report_file(path(), "second\r\n", why)) << why.toStdString();
    EXPECT_EQ(read(path()), "second\r\n");
    // After two writes the folder holds exactly one file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
}

TEST_F(ReportFile, LinkUnderTheNameIsReplacedNotFollowed) {
    // A file under another name must survive a write to the report's path while that path is a
    // link to it.
    const QString victim = dir.filePath("victim.txt");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // This makes the report's path a symbolic link pointing at the victim file.
    ASSERT_TRUE(QFile::link(victim, path()));
    EXPECT_TRUE(write_report_file(path(), "report\r\n", why)) << why.toStdString();
    EXPECT_EQ(read(victim), "keep me");
    // The link itself is gone, replaced by a regular file that holds the report.
    EXPECT_FALSE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(read(path()), "report\r\n");
}

TEST_F(ReportFile, UnwritableGivesAReason) {
    // The parent folder does not exist, so the write must fail.
    EXPECT_FALSE(write_report_file(dir.filePath("missing/###_vexaro_85_85.txt"), "x", why));
    ASSERT_TRUE(QDir(dir.path()).mkdir("###_vexaro_85_85.txt"));
    EXPECT_FALSE(write_report_file(path(), "x", why)) << "a folder under the report's name";
}

TEST(TempFolder, TempThenTmpdir) {
    // Both variables are saved because the test changes them.
    const QByteArray oldTemp = qgetenv("TEMP"), oldTmpdir = qgetenv("TMPDIR");
    qputenv("TEMP", "/from/temp");
    qputenv("TMPDIR", "/from/tmpdir");
    EXPECT_EQ(temp_folder(), "/from/temp");
    qunsetenv("TEMP");
    EXPECT_EQ(temp_folder(), "/from/tmpdir");
    qunsetenv("TMPDIR");
    // With neither variable set, `temp_folder` still returns a non-empty fallback.
    EXPECT_FALSE(temp_folder().isEmpty());
    // An unset variable stays unset: it was removed above and is restored only if it had a value,
    // even an empty one.
    if (!oldTemp.isNull()) qputenv("TEMP", oldTemp);
    if (!oldTmpdir.isNull()) qputenv("TMPDIR", oldTmpdir);
}

// The report's folder of a student: never a folder that others write in.
class ReportFolder : public ::testing::Test {
  protected:
    QTemporaryDir root;
    QString why;
    QString folder(const char* name) const { return root.filePath(QString::fromLatin1(name)); }
    // `lstat` reads the path's own mode, not that of a link's target. The mask keeps permissions
    // plus the setuid, setgid and sticky bits, and 0 means the path could not be examined.
    static unsigned mode(const QString& path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    // A folder like /tmp: everyone writes, only the owner removes.
    QString shared() const {
        const QString s = folder("tmp");
        QDir().mkpath(s);
        ::chmod(QFile::encodeName(s).constData(), 01777);
        return s;
    }
    static QString mine_in(const QString& temp) {
        const passwd* pw = ::getpwuid(::geteuid());
        // This builds "ruvo-" followed by the effective user's login name, inside `temp`.
        return QDir(temp).filePath(QStringLiteral("ruvo-") + QString::fromLocal8Bit(pw->pw_name));
    }
};

TEST_F(ReportFolder, ASharedTempGetsAFolderOfTheUsersOwn) {
    const QString tmp = shared();
    const QString got = report_folder_in(tmp, folder("cache"), why);
    EXPECT_EQ(got, mine_in(tmp));
    EXPECT_EQ(mode(got), 0700u);
    // Taken again as it is, a looser mode tightened.
    ::chmod(QFile::encodeName(got).constData(), 0777);
    EXPECT_EQ(report_folder_in(tmp, folder("cache"), why), got);
    EXPECT_EQ(mode(got), 0700u);
    EXPECT_TRUE(write_report_file(QDir(got).filePath(report_file_name(80, 90)), "x\r\n", why))
        << why.toStdString();
}

TEST_F(ReportFolder, APrivateTempIsUsedItself) {
    const QString own = folder("own");
    QDir().mkpath(own);
    ::chmod(QFile::encodeName(own).constData(), 0700);
    EXPECT_EQ(report_folder_in(own, folder("cache"), why), own);
    ::chmod(QFile::encodeName(own).constData(), 0775); // others of the group write here
    EXPECT_EQ(report_folder_in(own, folder("cache"), why), mine_in(own));
}

TEST_F(ReportFolder, ANamePlantedByOthersIsPassedOverForTheCache) {
    const QString tmp = shared();
    const QString elsewhere = folder("elsewhere");
    QDir().mkpath(elsewhere);
    // The user's folder name in the shared temp is a link to another folder, so the call must fall
    // back to "ruvo" under the cache folder and put nothing in `elsewhere`.
    ASSERT_TRUE(QFile::link(elsewhere, mine_in(tmp)));
    const QString got = report_folder_in(tmp, folder("cache"), why);
    EXPECT_EQ(got, QDir(folder("cache")).filePath("ruvo"));
    EXPECT_EQ(mode(got), 0700u);
    EXPECT_TRUE(QDir(elsewhere).isEmpty());

    // Another user's folder under the name (root can plant one).
    QFile::remove(mine_in(tmp));
    ASSERT_TRUE(QDir().mkdir(mine_in(tmp)));
    // Handing the folder to uid and gid 65534 needs root; any other run skips the rest.
    if (::geteuid() != 0 || ::chown(QFile::encodeName(mine_in(tmp)).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "planting another user's folder needs root";
    EXPECT_EQ(report_folder_in(tmp, folder("cache"), why), QDir(folder("cache")).filePath("ruvo"));
}

TEST_F(ReportFolder, NoFolderIsTold) {
    // A missing temp folder gives an empty path, and `why` names the missing folder.
    EXPECT_EQ(report_folder_in(folder("missing"), folder("cache"), why), "");
    EXPECT_TRUE(why.contains("missing")) << why.toStdString();
    const QString tmp = shared();
    // A plain file takes the user's folder name. With an empty cache path there is nowhere else to
    // go, so the result is empty.
    QFile plant(mine_in(tmp));
    ASSERT_TRUE(plant.open(QIODevice::WriteOnly));
    plant.close();
    why.clear();
    EXPECT_EQ(report_folder_in(tmp, QString(), why), "") << "no cache folder to fall back on";
    EXPECT_FALSE(why.isEmpty());
}

} // namespace
} // namespace ruvo::lab
