/*
 * Tests is_program_file, which tells whether a save path names a file the programs read. A
 * temporary tree holds a working folder with a preset file, a documents folder, a log outside
 * both, and symbolic links to the folder, the preset and the log. A table checks that the same
 * file is caught whatever letter case, dot segment or link leads to it, and that paths which only
 * look alike are not. A second test runs with an application object and a changed current folder
 * to check the default names and folders.
 */
#include "base/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ruvo {
namespace {

// Creates an empty file, or empties an existing one. A failing ASSERT_TRUE only returns from this
// helper, not from the test that called it.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A working folder with the presets and the log, a documents folder, a link
// to the working folder and a link in the documents to the presets.
struct Folders {
    QTemporaryDir root;
    QString work, docs, log;
    // The links are made after their targets exist. orb_data.csv is never created here; it stands
    // for a program file not made yet.
    Folders() {
        const QDir r(root.path());
        r.mkpath(QStringLiteral("work/sub"));
        r.mkpath(QStringLiteral("docs"));
        work = r.filePath(QStringLiteral("work"));
        docs = r.filePath(QStringLiteral("docs"));
        log = r.filePath(QStringLiteral("elsewhere.json"));
        touch(QDir(work).filePath(QStringLiteral("orbit_p7.csv")));
        touch(log);
        QFile::link(work, r.filePath(QStringLiteral("work_link")));
        QFile::link(QDir(work).filePath(QStringLiteral("orbit_p7.csv")),
                    QDir(docs).filePath(QStringLiteral("presets_link.csv")));
        QFile::link(log, QDir(docs).filePath(QStringLiteral("log_link.json")));
    }
};

// The call passes the path, the folders the programs read from, the guarded names and the files
// guarded wherever they lie. A name counts only in a listed folder itself: the same name in the
// documents folder or in a subfolder is not guarded, while a name not yet on disk is.
TEST(ProgramFiles, ASaveOverAFileTheProgramsReadIsCaught) {
    Folders f;
    ASSERT_TRUE(f.root.isValid());
    const QStringList names{QStringLiteral("orbit_p7.csv"), QStringLiteral("orb_data.csv")};
    const struct {
        const char* what;
        QString path;
        bool guarded;
    } cases[] = {
        {"the presets", f.work + "/orbit_p7.csv", true},
        {"in another case", f.work + "/ORBIT_P7.CSV", true},
        {"through ..", f.work + "/sub/../orbit_p7.csv", true},
        {"through a link to the folder", f.root.path() + "/work_link/orbit_p7.csv", true},
        {"a link in the documents to the presets", f.docs + "/presets_link.csv", true},
        {"a program file not made yet", f.work + "/orb_data.csv", true},
        {"the log, kept outside the folders", f.log, true},
        {"a link to the log", f.docs + "/log_link.json", true},
        {"the same name in the documents", f.docs + "/orbit_p7.csv", false},
        {"another name in the working folder", f.work + "/ruvo_log.csv", false},
        {"a longer name", f.work + "/orbit_p7.csv.bak", false},
        {"a subfolder of the working folder", f.work + "/sub/orbit_p7.csv", false},
        {"no path", QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_program_file(c.path, {f.work}, names, {f.log}), c.guarded) << c.what;
}

TEST(ProgramFiles, TheProgramsOwnNamesAreGuardedInTheCurrentFolder) {
    // QCoreApplication keeps a reference to argc and needs argv to stay valid while it runs, so
    // both live in the test's own scope.
    int argc = 1;
    char name[] = "ruvo_sat";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    Folders f;
    // A failed EXPECT does not end the test, so once the folder has been changed, the restore at
    // the end is always reached.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(f.work));
    // With no folder list given, the current folder is the one checked. Each default program name
    // is guarded there and an unrelated name is not; a link to the log counts only once the log is
    // passed in.
    for (const QString& name : program_file_names())
        EXPECT_TRUE(is_program_file(QDir(f.work).filePath(name))) << name.toStdString();
    EXPECT_FALSE(is_program_file(QDir(f.work).filePath(QStringLiteral("runs.csv"))));
    EXPECT_TRUE(is_program_file(QDir(f.docs).filePath(QStringLiteral("log_link.json")), {f.log}));
    QDir::setCurrent(before);
}

} // namespace
} // namespace ruvo
