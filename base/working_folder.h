#pragma once
// The folder in which ruvo_sat, vexaro and ruvo_obt read and write their
// files (orbit_p7.csv, planets2.csv, orb_data.csv, dim.csv, vexaro.txt).
// The three programs share it: ruvo_obt replays the orb_data.csv that
// ruvo_sat wrote, and the programs they start inherit it.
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

// At the start of ruvo_sat, vexaro and ruvo_obt, before any file is read:
// applies the rule to the current folder, shared_data_dir() and
// user_data_dir(), changes into the chosen folder and writes any problem to
// stderr. Returns the folder worked in. Needs a QCoreApplication.
QString enter_working_folder();

} // namespace ruvo
