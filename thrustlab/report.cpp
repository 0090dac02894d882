#include "report.h"

#include "base/files.h"
#include "base/textcode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruvo::lab {

QByteArray report_file_bytes(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n");
    return encode_sjis(text);
}

QString temp_folder() {
    for (const char* name : {"TEMP", "TMPDIR"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return value;
    }
    return QDir::tempPath();
}

namespace {

QString user_name() {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QFile::decodeName(pw->pw_name);
    return QString::number(::geteuid());
}

// Whether `folder` (a link followed) is the user's and closed to others' writing.
bool private_folder(const QString& folder) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// `folder` made with mode 0700 when missing, and taken when it is a real
// folder of the user's (not a link); its mode is tightened to 0700.
bool own_folder(const QString& folder, QString& why) {
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        why = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + folder;
        return false;
    }
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        why = QStringLiteral("他の利用者のもの、またはフォルダではありません: ") + folder;
        return false;
    }
    if ((st.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + folder;
        return false;
    }
    return true;
}

} // namespace

QString report_folder_in(const QString& temp, const QString& cache, QString& why) {
    if (!QFileInfo(temp).isDir()) {
        why = QStringLiteral("フォルダがありません: ") + temp;
        return {};
    }
    if (private_folder(temp)) return QDir(temp).absolutePath();
    const QString mine = QDir(temp).absoluteFilePath(QStringLiteral("ruvo-") + user_name());
    QString taken;
    if (own_folder(mine, taken)) return mine;
    // The name in the shared folder is taken: the user's cache folder instead.
    if (!cache.isEmpty() && QDir().mkpath(cache)) {
        const QString in_cache = QDir(cache).absoluteFilePath(QStringLiteral("ruvo"));
        QString unused;
        if (own_folder(in_cache, unused)) return in_cache;
    }
    why = taken;
    return {};
}

QString report_folder(QString& why) {
    return report_folder_in(temp_folder(),
                            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation), why);
}

QString report_file_name(double elevation_from, double elevation_to) {
    return QString::fromStdString(report_name(elevation_from, elevation_to));
}

bool write_report_file(const QString& path, const QByteArray& bytes, QString& why) {
    const QFileInfo target(path);
    if (!target.dir().exists()) {
        why = QStringLiteral("フォルダがありません: ") + target.absolutePath();
        return false;
    }
    // A folder of that name cannot be replaced by a rename; say so plainly.
    if (target.isDir() && !target.isSymLink()) {
        why = QStringLiteral("同じ名前のフォルダがあります: ") + path;
        return false;
    }
    // Through a new file that is checked to the disk, then renamed over the
    // name: a link there is replaced, not followed, and a failed write leaves
    // the earlier report as it was.
    return replace_file(target.absoluteFilePath(), bytes, why);
}

} // namespace ruvo::lab
