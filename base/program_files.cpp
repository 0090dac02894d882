#include "program_files.h"

#include "app_paths.h"

#include <QDir>
#include <QFileInfo>

namespace ruvo {

namespace {

// The real path of a folder, or its clean absolute path when it does not exist.
QString real_folder(const QString& folder) {
    const QFileInfo f(folder);
    const QString canonical = f.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : canonical;
}

// The real path `path` would be written at: its folder's real path and its
// own name. A link under the name is not followed here (a save replaces the
// link), but its target is checked separately.
QString real_place(const QString& path) {
    const QFileInfo f(path);
    return QDir(real_folder(f.absolutePath())).filePath(f.fileName());
}

bool same_file(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseSensitive) == 0;
}

} // namespace

QStringList program_file_names() {
    // By the programs' own names for them: presets, mesh, index (and the two
    // files the update check dates), trajectory, vexaro's help text, the
    // experiment log (the database with the files SQLite keeps beside it, and
    // the JSON log of earlier versions, imported at its first opening), the
    // map and the splash pictures.
    return {QStringLiteral("orbit_p7.csv"),
            QStringLiteral("planets2.csv"),
            QStringLiteral("dim.csv"),
            QStringLiteral("comet.csv"),
            QStringLiteral("TLE_comp.txt"),
            QStringLiteral("orb_data.csv"),
            QStringLiteral("vexaro.txt"),
            QStringLiteral("ruvo_log.db"),
            QStringLiteral("ruvo_log.db-wal"),
            QStringLiteral("ruvo_log.db-shm"),
            QStringLiteral("ruvo_log.db-journal"),
            QStringLiteral("ruvo_log.json"),
            QStringLiteral("worldmap.png"),
            QStringLiteral("splash_earth.png"),
            QStringLiteral("splash_galaxy.png")};
}

QStringList program_folders() {
    QStringList folders{QDir::currentPath(), shared_data_dir()};
    const QString user = user_data_dir();
    if (!user.isEmpty()) folders << user;
    return folders;
}

bool is_program_file(const QString& path, const QStringList& folders, const QStringList& names,
                     const QStringList& files) {
    if (path.isEmpty()) return false;
    // Where the save would land, and where a link already there leads.
    QStringList places{real_place(path)};
    const QString target = QFileInfo(path).canonicalFilePath();
    if (!target.isEmpty()) places << target;

    for (const QString& place : places) {
        const QFileInfo p(place);
        const QString folder = p.absolutePath();
        for (const QString& f : folders)
            if (same_file(folder, real_folder(f)) && names.contains(p.fileName(), Qt::CaseInsensitive))
                return true;
        for (const QString& f : files) {
            if (same_file(place, real_place(f))) return true;
            const QString canonical = QFileInfo(f).canonicalFilePath();
            if (!canonical.isEmpty() && same_file(place, canonical)) return true;
        }
    }
    return false;
}

bool is_program_file(const QString& path, const QStringList& also) {
    // Whatever else is shipped (and so copied into the per-user folder) counts too.
    QStringList names = program_file_names();
    names << QDir(shared_data_dir()).entryList(QDir::Files);
    return is_program_file(path, program_folders(), names, also);
}

} // namespace ruvo
