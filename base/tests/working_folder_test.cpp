#include "base/app_paths.h"
#include "base/working_folder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace ruvo {
namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every entry below `dir` with its contents and time of last change.
std::map<QString, std::pair<QByteArray, QDateTime>> snapshot(const QString& dir) {
    std::map<QString, std::pair<QByteArray, QDateTime>> out;
    const QFileInfoList all = QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& f : all)
        out[f.fileName()] = {read(f.absoluteFilePath()), f.lastModified()};
    return out;
}

// A shipped data folder like share/ruvo: data files and the documents' subfolder.
struct Fixture {
    QTemporaryDir tmp;
    QString shared = tmp.filePath("share/ruvo");
    QString user = tmp.filePath("home/.local/share/ruvo"); // parents missing too
    QString current = tmp.filePath("cwd");

    Fixture() {
        QDir().mkpath(shared + "/docs");
        QDir().mkpath(current);
        write(shared + "/orbit_p7.csv", "\"ISS\",35,0,0,0\r\n");
        write(shared + "/planets2.csv", "mesh");
        write(shared + "/vexaro.txt", "help");
        write(shared + "/docs/manual.pdf", "%PDF");
    }
};

TEST(WorkingFolder, FirstStartFillsTheUserFolderAndASecondChangesNothing) {
    Fixture fx;
    const WorkingFolder first = choose_working_folder(fx.current, fx.shared, fx.user);
    EXPECT_TRUE(first.per_user);
    EXPECT_EQ(first.path, QDir(fx.user).absolutePath());
    EXPECT_TRUE(first.problems.isEmpty()) << first.problems.join('\n').toStdString();
    EXPECT_EQ(first.copied, (QStringList{"orbit_p7.csv", "planets2.csv", "vexaro.txt"}));
    for (const char* name : {"orbit_p7.csv", "planets2.csv", "vexaro.txt"})
        EXPECT_EQ(read(fx.user + "/" + name), read(fx.shared + "/" + name)) << name;
    // The documents stay where they are installed; no temporary file is left.
    EXPECT_EQ(QDir(fx.user).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 3);
    // The current folder is not touched.
    EXPECT_TRUE(QDir(fx.current).isEmpty());

    const auto before = snapshot(fx.user);
    const WorkingFolder second = choose_working_folder(fx.current, fx.shared, fx.user);
    EXPECT_TRUE(second.per_user);
    EXPECT_TRUE(second.copied.isEmpty());
    EXPECT_TRUE(second.problems.isEmpty());
    EXPECT_EQ(snapshot(fx.user), before);
}

TEST(WorkingFolder, TheUsersFilesAreKeptAndOnlyMissingOnesCopied) {
    Fixture fx;
    QDir().mkpath(fx.user);
    write(fx.user + "/orbit_p7.csv", "\"my own orbit\",1,2,3\r\n"); // edited presets
    write(fx.user + "/orb_data.csv", "a run");                      // a result of their own
    QDir().mkpath(fx.user + "/planets2.csv");                       // a folder in a file's place
    const WorkingFolder w = choose_working_folder(fx.current, fx.shared, fx.user);
    EXPECT_TRUE(w.per_user);
    EXPECT_EQ(w.copied, QStringList{"vexaro.txt"});
    EXPECT_TRUE(w.problems.isEmpty());
    EXPECT_EQ(read(fx.user + "/orbit_p7.csv"), QByteArray("\"my own orbit\",1,2,3\r\n"));
    EXPECT_EQ(read(fx.user + "/orb_data.csv"), QByteArray("a run"));
    EXPECT_TRUE(QFileInfo(fx.user + "/planets2.csv").isDir());

    // A shipped file the user deleted comes back; the rest stays as it is.
    QFile::remove(fx.user + "/vexaro.txt");
    const WorkingFolder again = choose_working_folder(fx.current, fx.shared, fx.user);
    EXPECT_EQ(again.copied, QStringList{"vexaro.txt"});
    EXPECT_EQ(read(fx.user + "/orbit_p7.csv"), QByteArray("\"my own orbit\",1,2,3\r\n"));
}

TEST(WorkingFolder, ACurrentFolderWithPresetsIsKept) {
    Fixture fx;
    write(fx.current + "/orbit_p7.csv", "\"class\",1\r\n");
    const WorkingFolder w = choose_working_folder(fx.current, fx.shared, fx.user);
    EXPECT_FALSE(w.per_user);
    EXPECT_EQ(w.path, QDir(fx.current).absolutePath());
    EXPECT_TRUE(w.copied.isEmpty());
    EXPECT_TRUE(w.problems.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fx.user)); // nothing created
    EXPECT_EQ(QDir(fx.current).entryList(QDir::Files), QStringList{"orbit_p7.csv"});
}

TEST(WorkingFolder, WithoutAUsableUserFolderTheCurrentOneIsKeptWithAReason) {
    Fixture fx;
    write(fx.tmp.filePath("blocked"), "a file where the folder should be");
    struct Case {
        const char* name;
        QString user;
    };
    const Case cases[] = {
        {"no per-user folder known", QString()},
        {"a file in the folder's place", fx.tmp.filePath("blocked")},
        {"a file in a parent's place", fx.tmp.filePath("blocked/ruvo")},
    };
    for (const Case& c : cases) {
        const WorkingFolder w = choose_working_folder(fx.current, fx.shared, c.user);
        EXPECT_FALSE(w.per_user) << c.name;
        EXPECT_EQ(w.path, QDir(fx.current).absolutePath()) << c.name;
        EXPECT_EQ(w.problems.size(), 1) << c.name;
        EXPECT_TRUE(w.copied.isEmpty()) << c.name;
    }
}

TEST(WorkingFolder, AMissingDataFolderIsReported) {
    Fixture fx;
    const WorkingFolder none = choose_working_folder(fx.current, fx.tmp.filePath("nowhere"), fx.user);
    EXPECT_TRUE(none.per_user); // the user's folder still serves, with their own files
    EXPECT_TRUE(none.copied.isEmpty());
    ASSERT_EQ(none.problems.size(), 1);
    EXPECT_TRUE(none.problems[0].contains("nowhere"));
}

// The start of a program: from an empty folder it works in the per-user folder
// ($XDG_DATA_HOME/ruvo), filled from this build's share/ruvo.
TEST(WorkingFolder, EnterChangesIntoTheFilledUserFolder) {
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("empty")));
    const QString was = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tmp.filePath("empty")));
    setenv("XDG_DATA_HOME", qPrintable(tmp.filePath("data")), 1);
    int argc = 1;
    char name[] = "vexaro";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vexaro"); // the program's own name does not move the folder

    EXPECT_EQ(user_data_dir(), QDir(tmp.filePath("data/ruvo")).absolutePath());
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("vexaro"));
    const QString dir = enter_working_folder();
    EXPECT_EQ(dir, QDir(tmp.filePath("data/ruvo")).absolutePath());
    EXPECT_EQ(QDir::currentPath(), dir);
    for (const char* name : {"orbit_p7.csv", "planets2.csv", "vexaro.txt"})
        EXPECT_TRUE(QFileInfo::exists(name)) << name << " in " << dir.toStdString();
    EXPECT_FALSE(QFileInfo::exists("docs"));
    EXPECT_TRUE(QDir(tmp.filePath("empty")).isEmpty());
    QDir::setCurrent(was);
}

} // namespace
} // namespace ruvo
