#pragma once
// The files the programs read: the presets, the globe mesh, the world map and
// the pictures, the download index, the trajectory file, the help text and
// the experiment log. A save the user directs (実験記録's CSV, JSON, PNG and
// SVG) must never replace one of them: a log saved over orbit_p7.csv broke
// the preset list for good, since the first start never replaces a user's
// file.
#include <QString>
#include <QStringList>

namespace ruvo {

// The names of those files, as the programs open them in their working
// folder (and ship them in the shared data folder).
QStringList program_file_names();

// The folders whose program files are guarded: the working folder (the
// current one), the per-user folder and the shipped data folder. Needs a
// QCoreApplication.
QStringList program_folders();

// Whether writing `path` would replace a file the programs read: a file
// named in `names` inside one of `folders`, or one of `files` (named by any
// path). Folders and files are compared by their real paths, so a link to
// the folder, a link planted under the name, a path spelled with "..", or a
// file that is itself a link to a guarded file are all caught; names compare
// without regard to case (ORBIT_P7.CSV beside orbit_p7.csv would only
// confuse). `path` need not exist.
bool is_program_file(const QString& path, const QStringList& folders, const QStringList& names,
                     const QStringList& files = {});

// The same against program_folders() and program_file_names(), and
// `also` (the log file wherever it is kept).
bool is_program_file(const QString& path, const QStringList& also = {});

} // namespace ruvo
