#include "working_folder.h"

#include "app_paths.h"
#include "files.h"
#include "items.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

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
    if (const int rc = read_file(from, bytes, kMaxSharedFileBytes, &too_large); rc != kFileOk) {
        why = read_file_problem(rc, too_large, kMaxSharedFileBytes);
        return false;
    }
    return replace_file(to, bytes, &why);
}

} // namespace

WorkingFolder choose_working_folder(const QString& current, const QString& shared, const QString& user) {
    WorkingFolder w;
    w.path = QDir(current).absolutePath();
    if (QFileInfo(QDir(current).filePath(kWorkingFolderMark)).isFile()) return w;

    if (user.isEmpty()) {
        w.problems << QStringLiteral("no per-user folder is known (is HOME set?); working in %1").arg(w.path);
        return w;
    }
    const QDir dir(user);
    if (!QDir().mkpath(dir.absolutePath()) || !QFileInfo(dir.absolutePath()).isDir()) {
        w.problems
            << QStringLiteral("cannot create the folder %1; working in %2").arg(dir.absolutePath(), w.path);
        return w;
    }
    w.path = dir.absolutePath();
    w.per_user = true;

    const QDir source(shared);
    if (!source.exists()) {
        w.problems << QStringLiteral("the shipped data folder %1 is missing; nothing copied")
                          .arg(source.absolutePath());
        return w;
    }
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

QString enter_working_folder() {
    WorkingFolder w = choose_working_folder(QDir::currentPath(), shared_data_dir(), user_data_dir());
    if (w.per_user && !QDir::setCurrent(w.path)) {
        w.problems << QStringLiteral("cannot change into %1; working in %2").arg(w.path, QDir::currentPath());
        w.path = QDir::currentPath();
    }
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const QString& p : w.problems)
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(p));
    return w.path;
}

} // namespace ruvo
