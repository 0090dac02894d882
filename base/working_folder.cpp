/*
 * Picks the folder the program reads and writes in, seeds it with the shipped data files, and
 * clears out abandoned temporary files. choose_working_folder only decides and copies; it never
 * changes the process's folder. enter_working_folder runs it on the real folders, changes into the
 * result, removes stale temporaries there and reports problems. copy_whole hands the bytes it
 * reads to replace_file, whose temporary names remove_stale_temporaries looks for.
 */
#include "working_folder.h"

#include "app_paths.h"
#include "files.h"
#include "items.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruvo {

namespace {

// The largest shipped data file copied, bytes: the biggest (the world map)
// is a few hundred KB.
constexpr qint64 kMaxSharedFileBytes = 16 * 1024 * 1024;

// Copies `from` to `to` through a temporary file beside `to`; false with
// `why` set when any step fails (then `to` does not exist).
bool copy_whole(const QString& from, const QString& to, QString& why) {
    QByteArray bytes;
    bool too_large = false;
    // Any result other than kFileOk fails the copy; too_large tells read_file_problem that the
    // file passed the cap rather than being unreadable.
    if (const int rc = read_file(from, bytes, kMaxSharedFileBytes, &too_large); rc != kFileOk) {
        why = read_file_problem(rc, too_large, kMaxSharedFileBytes);
        return false;
    }
    return replace_file(to, bytes, why);
}

QString user_folder_notice(const QString& user, const QString& used) {
    return QStringLiteral("利用者用フォルダー %1 を作れませんでした。\r\n"
                          "ファイルは %2 で読み書きします。")
        .arg(user, used);
}

} // namespace

WorkingFolder choose_working_folder(const QString& current, const QString& shared, const QString& user) {
    WorkingFolder w;
    w.path = QDir(current).absolutePath();
    // With the mark present the current folder is used as it is: per_user stays false, nothing is
    // copied, and no problem or notice is set.
    if (QFileInfo(QDir(current).filePath(kWorkingFolderMark)).isFile()) return w;

    if (user.isEmpty()) {
        w.problems << QStringLiteral("no per-user folder is known (is HOME set?); working in %1").arg(w.path);
        w.notice = QStringLiteral("利用者用フォルダーの場所がわかりません"
                                  "(ホームフォルダーが設定されていません)。\r\n"
                                  "ファイルは %1 で読み書きします。")
                       .arg(w.path);
        return w;
    }
    const QDir dir(user);
    // Both checks must pass; otherwise the current folder is kept and the user gets a notice.
    if (!QDir().mkpath(dir.absolutePath()) || !QFileInfo(dir.absolutePath()).isDir()) {
        w.problems
            << QStringLiteral("cannot create the folder %1; working in %2").arg(dir.absolutePath(), w.path);
        w.notice = user_folder_notice(dir.absolutePath(), w.path);
        return w;
    }
    // From here on the per-user folder is used, even when the shared folder is missing or a copy
    // fails.
    w.path = dir.absolutePath();
    w.per_user = true;

    const QDir source(shared);
    if (!source.exists()) {
        w.problems << QStringLiteral("the shipped data folder %1 is missing; nothing copied")
                          .arg(source.absolutePath());
        return w;
    }
    // Only readable plain files directly in the shared folder, in name order; subfolders are never
    // visited.
    const QFileInfoList files = source.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& f : files) {
        const QString target = dir.filePath(f.fileName());
        // Present in any form (a file, a folder, even a dangling link): the user's.
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) continue;
        QString why;
        if (copy_whole(f.absoluteFilePath(), target, why))
            w.copied << f.fileName();
        else
            w.problems << QStringLiteral("cannot copy %1 into %2: %3").arg(f.fileName(), w.path, why);
    }
    return w;
}

QStringList remove_stale_temporaries(const QString& folder, qint64 min_age_seconds) {
    // For example "dim.csv.abc123def45.tmp" matches (11 characters), while "notes.tmp" and a name
    // with upper-case letters in that part do not.
    static const QRegularExpression ours(QStringLiteral("^.+\\.[0-9a-z]{11,13}\\.tmp$"));
    QStringList removed;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    const time_t now = ::time(nullptr);
    for (const QString& name : names) {
        if (!ours.match(name).hasMatch()) continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        // Opened without following a link or waiting on a pipe, so that what
        // is checked is what is removed.
        FileHandle file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        // A file that cannot be opened, is not regular or belongs to another user is left alone.
        if (!file.is_open() || ::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        // Age comes from the modification time: with 60 s as the minimum, a file written 30 s ago
        // stays.
        if (now - st.st_mtime < min_age_seconds) continue;
        // Only a lock held elsewhere (EWOULDBLOCK) keeps the file; any other lock failure falls
        // through, so the age alone decides.
        if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
        // Still the same file under the name.
        struct stat named {};
        // The name is checked again by device and inode, because it may point to a different file
        // by now than the one opened and checked.
        if (::lstat(path.constData(), &named) != 0 || named.st_dev != st.st_dev || named.st_ino != st.st_ino)
            continue;
        if (::unlink(path.constData()) == 0) removed << name;
    }
    return removed;
}

QString enter_working_folder(Messages* messages) {
    WorkingFolder w = choose_working_folder(QDir::currentPath(), shared_data_dir(), user_data_dir());
    // The folder is changed only for the per-user choice; if that fails, work continues in the
    // current folder and the user is told why.
    if (w.per_user && !QDir::setCurrent(w.path)) {
        w.problems << QStringLiteral("cannot change into %1; working in %2").arg(w.path, QDir::currentPath());
        w.notice = user_folder_notice(w.path, QDir::currentPath());
        w.path = QDir::currentPath();
    }
    // This runs in the folder actually entered, and the list of removed names is not used.
    remove_stale_temporaries(w.path);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const QString& p : w.problems)
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(p));
    // Problems always go to stderr; the notice box appears only when messages is given and the
    // notice is not empty.
    if (messages && !w.notice.isEmpty())
        messages->show(w.notice, MsgIcon::Exclamation, QStringLiteral("exclamation"));
    return w.path;
}

} // namespace ruvo
