#pragma once
// The folder in which ruvo_sat, vexaro and ruvo_obt read and write their
// files (orbit_p7.csv, planets2.csv, orb_data.csv, dim.csv, vexaro.txt).
// The three programs share it: ruvo_obt replays the orb_data.csv that
// ruvo_sat wrote, and the programs they start inherit it.
#include "ports.h"

#include <QString>
#include <QStringList>

namespace ruvo {

// The file whose presence marks a folder the user already works in.
inline const QString kWorkingFolderMark = QStringLiteral("orbit_p7.csv");

// What choosing the working folder found and did.
struct WorkingFolder {
    QString path;          // the folder to work in, absolute
    bool per_user = false; // the per-user folder (else the current one)
    QStringList copied;    // names of the files copied into the per-user folder
    QStringList problems;  // one line for each thing that failed, for stderr
    // For a message box: why the per-user folder is not used and where the
    // program works instead, in Japanese; empty when nothing needs saying.
    QString notice;
};

// The rule, without changing the process's current folder:
// 1. `current` holds orbit_p7.csv: work there, as a classroom folder or
//    scripts/run's run/ always did; nothing is copied.
// 2. Otherwise the per-user folder `user`, created when missing. Every plain
//    file of `shared` that `user` does not hold yet is copied into it, each
//    through a temporary file and a rename, so an interrupted start leaves
//    no half file that would later count as present. A file already there,
//    edited or not, is never replaced (a newer shipped preset file does not
//    replace the user's own), and a file the user deleted comes back at the
//    next start. Subfolders of `shared` (the documents in docs/) are not
//    copied: they are read where they are installed.
// 3. `user` empty or impossible to create: `current`, with a problem line.
// A file that cannot be copied is a problem line; the folder is still used.
WorkingFolder choose_working_folder(const QString& current, const QString& shared, const QString& user);

// Temporary files of ours that a write stopped midway (a program killed
// between the write and the rename of replace_file, a power cut) left in
// `folder`. Only a file that is certainly ours and certainly abandoned is
// removed, never a user's:
// - its name is "<name>.<r>.tmp", <name> not empty and <r> 11 to 13 of the
//   characters 0-9 a-z: replace_file's random 64-bit number in base 36 (a
//   number that happens to be shorter, one in five thousand, is left);
// - it lies in `folder` itself, not below it;
// - a regular file, not a link, owned by the user running the program;
// - unchanged for at least `min_age_seconds` (a writer changes its file as
//   it writes, and renames it the moment it is done);
// - no writer holds its lock (replace_file holds one while it writes); on a
//   file system without locks the age alone decides.
// Returns the names removed.
QStringList remove_stale_temporaries(const QString& folder, qint64 min_age_seconds = 60);

// At the start of ruvo_sat, vexaro and ruvo_obt, before any file is read:
// applies the rule to the current folder, shared_data_dir() and
// user_data_dir(), changes into the chosen folder, removes the stale
// temporary files there and writes any problem to stderr. When the per-user
// folder cannot be used, `messages` (when given) also tells the user in an
// exclamation box. Returns the folder worked in. Needs a QCoreApplication.
QString enter_working_folder(Messages* messages = nullptr);

} // namespace ruvo
