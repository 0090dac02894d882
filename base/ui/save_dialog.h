#pragma once
// The save dialog of the programs: Qt's own dialog (in Japanese, see
// program_start.h), started where a student finds the file again, and
// refusing the files the programs read (base/program_files.h).
#include <QString>
#include <QStringList>

class QWidget;

namespace ruvo {

// The folder a save dialog starts in: the desktop's documents folder
// (QStandardPaths::DocumentsLocation, ~/Documents or what xdg-user-dirs
// names) when it exists, else the home folder. A missing documents folder is
// not made: a program should not add folders to a student's home unasked.
QString save_start_folder();

// The message that refuses a save over `path`, a file the programs read.
QString program_file_refusal(const QString& path);

// Asks for the file to save to: the dialog starts in save_start_folder()
// with `suggested` as the name and the files of `filter` listed in detail
// (names, sizes, types and dates whole). A file the programs read, or one of
// `guarded`, is refused in the dialog with program_file_refusal() before any
// overwrite question, and the dialog stays open. Empty when cancelled.
QString ask_save_file(QWidget* parent, const QString& title, const QString& filter, const QString& suggested,
                      const QStringList& guarded = {});

} // namespace ruvo
