#include "base/app_paths.h"
#include "base/files.h"
#include "base/testing/recorders.h"
#include "base/working_folder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
    EXPECT_TRUE(w.notice.isEmpty());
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
        // The message box names the folder worked in.
        EXPECT_TRUE(w.notice.contains(w.path)) << c.name << ": " << w.notice.toStdString();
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

// Sets environment variables for the life of the object, then puts back what
// was there.
class ScopedEnv {
  public:
    void set(const char* name, const std::optional<QByteArray>& value) {
        if (!saved_.count(name)) {
            const char* was = std::getenv(name);
            saved_[name] = was ? std::optional<QByteArray>(was) : std::nullopt;
        }
        put(name, value);
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_)
            put(name.c_str(), value);
    }

  private:
    static void put(const char* name, const std::optional<QByteArray>& value) {
        if (value)
            setenv(name, value->constData(), 1);
        else
            unsetenv(name);
    }
    std::map<std::string, std::optional<QByteArray>> saved_;
};

// The account's home folder from the password database, as the per-user
// folder falls back on it; empty for a home of "/".
QString account_home() {
    const struct passwd* pw = getpwuid(getuid());
    const QString home = pw && pw->pw_dir ? QDir::cleanPath(QFile::decodeName(pw->pw_dir)) : QString();
    return home == "/" ? QString() : home;
}

// The XDG rule for the data folder, with the edges a session can have: a
// relative XDG_DATA_HOME is ignored, and an empty (or relative, or root) HOME
// never puts the folder at the root of the disk.
TEST(WorkingFolder, ThePerUserFolderFollowsTheXdgRuleAndNeverLandsAtTheRoot) {
    const QString from_account = account_home().isEmpty() ? QString() : account_home() + "/.local/share/ruvo";
    struct Case {
        const char* name;
        std::optional<QByteArray> xdg, home;
        QString expected;
    };
    const Case cases[] = {
        {"absolute XDG_DATA_HOME", "/srv/data", "/home/ann", "/srv/data/ruvo"},
        {"XDG_DATA_HOME cleaned", "/srv/data/", "/home/ann", "/srv/data/ruvo"},
        {"relative XDG_DATA_HOME ignored", "data", "/home/ann", "/home/ann/.local/share/ruvo"},
        {"dot XDG_DATA_HOME ignored", ".", "/home/ann", "/home/ann/.local/share/ruvo"},
        {"empty XDG_DATA_HOME", "", "/home/ann", "/home/ann/.local/share/ruvo"},
        {"unset XDG_DATA_HOME", std::nullopt, "/home/ann", "/home/ann/.local/share/ruvo"},
        {"XDG_DATA_HOME at the root", "/", "/home/ann", "/home/ann/.local/share/ruvo"},
        {"empty HOME: the account's home", std::nullopt, "", from_account},
        {"unset HOME: the account's home", std::nullopt, std::nullopt, from_account},
        {"relative HOME: the account's home", "rel", "rel", from_account},
        {"HOME at the root: the account's home", std::nullopt, "/", from_account},
        {"empty HOME with an absolute XDG_DATA_HOME", "/srv/data", "", "/srv/data/ruvo"},
    };
    for (const Case& c : cases) {
        ScopedEnv env;
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("HOME", c.home);
        const QString dir = user_data_dir();
        EXPECT_EQ(dir, c.expected) << c.name;
        EXPECT_FALSE(dir.startsWith("/ruvo") || dir.startsWith("/.local"))
            << c.name << ": " << dir.toStdString();
    }
}

// A file as a write of replace_file leaves it when the program is killed
// between the write and the rename, `age` seconds old.
void leave_temporary(const QString& path, int age_seconds) {
    write(path, "half a file");
    const QDateTime when = QDateTime::currentDateTime().addSecs(-age_seconds);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// What the next start removes: only our own abandoned temporary files of the
// folder itself; a user's files, files being written, links, folders and
// anything below stay.
TEST(WorkingFolder, StaleTemporaryFilesOfOursAreRemovedAndNothingElse) {
    QTemporaryDir tmp;
    const QString d = tmp.path();
    const int old = 3600, fresh = 5;
    struct Entry {
        const char* name;
        int age;
        bool removed;
    };
    const Entry files[] = {
        {"ruvo_log.json.3w5e11264sgsf.tmp", old, true},    // the largest 64-bit number
        {"orbit_p7.csv.a1b2c3d4e5f.tmp", old, true},       // 11 characters
        {".hidden.csv.0123456789ab.tmp", old, true},       // a hidden target
        {"ruvo_log.json.k2j3h4g5f6d7s.tmp", fresh, false}, // perhaps being written
        {"report.2024.tmp", old, false},                   // a user's: too short for ours
        {"notes.tmp", old, false},
        {"data.ABCDEFGHIJKL.tmp", old, false},   // capitals are not ours
        {".a1b2c3d4e5f6g.tmp", old, false},      // no name before it
        {"data.a1b2c3d4e5f6g7.tmp", old, false}, // 14 characters
        {"orbit_p7.csv.a1b2c3d4e5f6.tmp.bak", old, false},
        {"orbit_p7.csv", old, false},
    };
    for (const Entry& e : files)
        leave_temporary(QDir(d).filePath(e.name), e.age);
    // A link with our pattern to an old file of the user's; a folder and a
    // file below the folder with it.
    leave_temporary(tmp.filePath("target.txt"), old);
    ASSERT_EQ(symlink(qPrintable(tmp.filePath("target.txt")), qPrintable(tmp.filePath("x.0123456789ab.tmp"))),
              0);
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("dir.0123456789ab.tmp")));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("sub")));
    leave_temporary(tmp.filePath("sub/orbit_p7.csv.0123456789ab.tmp"), old);
    // An old file whose writer still holds it (a write stalled on a slow disk).
    const QString held = tmp.filePath("planets2.csv.zzzzzzzzzzzz.tmp");
    leave_temporary(held, old);
    const int writer = open(qPrintable(held), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(flock(writer, LOCK_EX | LOCK_NB), 0);

    QStringList expected;
    for (const Entry& e : files)
        if (e.removed) expected << e.name;
    expected.sort();
    QStringList removed = remove_stale_temporaries(d);
    removed.sort();
    EXPECT_EQ(removed, expected);
    for (const Entry& e : files)
        EXPECT_EQ(QFileInfo::exists(QDir(d).filePath(e.name)), !e.removed) << e.name;
    EXPECT_TRUE(QFileInfo(tmp.filePath("x.0123456789ab.tmp")).isSymLink());
    EXPECT_EQ(read(tmp.filePath("target.txt")), QByteArray("half a file"));
    EXPECT_TRUE(QFileInfo(tmp.filePath("dir.0123456789ab.tmp")).isDir());
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath("sub/orbit_p7.csv.0123456789ab.tmp")));
    EXPECT_TRUE(QFileInfo::exists(held));

    // Once its writer is gone, the held one goes too.
    close(writer);
    EXPECT_EQ(remove_stale_temporaries(d), QStringList{"planets2.csv.zzzzzzzzzzzz.tmp"});
    EXPECT_TRUE(remove_stale_temporaries(tmp.filePath("no such folder")).isEmpty());
}

// A file of another user is never removed, even when it looks like ours
// (only root can make one here).
TEST(WorkingFolder, AnotherUsersTemporaryFileStays) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
    QTemporaryDir tmp;
    const QString path = tmp.filePath("orbit_p7.csv.0123456789ab.tmp");
    leave_temporary(path, 3600);
    ASSERT_EQ(chown(qPrintable(path), 65534, 65534), 0);
    EXPECT_TRUE(remove_stale_temporaries(tmp.path()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path));
}

// What replace_file leaves in the folder when it succeeds or fails is never
// taken for a stale file: nothing of it is left at all.
TEST(WorkingFolder, ReplaceFileLeavesNoTemporaryBehind) {
    QTemporaryDir tmp;
    QString why;
    ASSERT_TRUE(replace_file(tmp.filePath("orbit_p7.csv"), "x", why));
    EXPECT_FALSE(replace_file(tmp.filePath("no/folder/orbit_p7.csv"), "x", why));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"orbit_p7.csv"});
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

    // A start after a killed write: the abandoned temporary file goes, the
    // user's files stay, and nothing needs telling.
    leave_temporary(QDir(dir).filePath("orbit_p7.csv.0123456789ab.tmp"), 3600);
    testing::RecordingMessages messages;
    EXPECT_EQ(enter_working_folder(&messages), dir);
    EXPECT_FALSE(QFileInfo::exists("orbit_p7.csv.0123456789ab.tmp"));
    EXPECT_TRUE(QFileInfo::exists("orbit_p7.csv"));
    EXPECT_TRUE(messages.shown.empty());

    // The per-user folder cannot be made (a file in the way): the program
    // works in the current folder, and the user is told where and why.
    ASSERT_TRUE(QDir::setCurrent(tmp.filePath("empty")));
    write(tmp.filePath("blocked"), "a file");
    setenv("XDG_DATA_HOME", qPrintable(tmp.filePath("blocked")), 1);
    EXPECT_EQ(enter_working_folder(&messages), QDir(tmp.filePath("empty")).absolutePath());
    ASSERT_EQ(messages.shown.size(), size_t(1));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("exclamation"));
    EXPECT_TRUE(messages.shown[0].text.contains(tmp.filePath("blocked/ruvo")))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(QDir(tmp.filePath("empty")).absolutePath()));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("利用者用フォルダー")));
    unsetenv("XDG_DATA_HOME");
    QDir::setCurrent(was);
}

} // namespace
} // namespace ruvo
