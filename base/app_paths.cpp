/*
 * Finds the two folders the programs use: the shipped data, taken relative to the running
 * program's own folder, and the per-user data folder, taken from XDG_DATA_HOME or else the home
 * folder. usable_folder filters every candidate, so a relative path or the root never becomes an
 * answer.
 */
#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace ruvo {

QString shared_data_dir() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ruvo"));
}

namespace {

// An absolute folder other than the root, cleaned; else empty.
QString usable_folder(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return {};
    const QString clean = QDir::cleanPath(path);
    // Cleaning comes first, so "//" or "/home/.." also count as the root and give empty.
    return clean == QStringLiteral("/") ? QString() : clean;
}

QString home_folder() {
    if (QString home = usable_folder(qEnvironmentVariable("HOME")); !home.isEmpty()) return home;
    // The account's own entry; the buffer size the system suggests, else a
    // generous one.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system suggests no size, hence the 16384-byte fallback.
    std::vector<char> buffer(size > 0 ? size_t(size) : size_t(16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return usable_folder(QFile::decodeName(found->pw_dir));
}

} // namespace

QString user_data_dir() {
    QString data = usable_folder(qEnvironmentVariable("XDG_DATA_HOME"));
    if (data.isEmpty()) {
        const QString home = home_folder();
        if (home.isEmpty()) return {};
        data = home + QStringLiteral("/.local/share");
    }
    return data + QStringLiteral("/ruvo");
}

} // namespace ruvo
