#pragma once
// The search report: 21 lines shown in the message box and written, in
// Shift_JIS with CR LF, to ###_vexaro_<from>_<to>.txt in the user's own
// temporary folder.
#include "report_text.h"
#include "search.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ruvo::lab {

// The bytes of the report file: every line ended by CR LF, then one more CR LF,
// in Shift_JIS.
QByteArray report_file_bytes(const QStringList& lines);

// The temporary folder: TEMP, else TMPDIR, else the system's.
QString temp_folder();

// The folder the report is written to: a temporary folder of the user's own,
// never a folder that others write in, where a second student's search would
// meet the first one's report ("Operation not permitted").
// - `temp` itself when it belongs to the user and no one else may write in it
//   (a TEMP set for the user, a private TMPDIR);
// - else (the shared /tmp) its subfolder "ruvo-<user name>", made with mode
//   0700, taken only when it is a real folder owned by the user (a looser mode
//   is tightened to 0700);
// - when that name is taken (a link, a file, another user's folder planted
//   there), the folder "ruvo" in `cache` (the user's ~/.cache), made when
//   missing.
// Empty, with `why` for the user, when none of them can be had (`temp`
// missing, no such cache folder).
QString report_folder_in(const QString& temp, const QString& cache, QString& why);
// The same for temp_folder() and the user's cache folder.
QString report_folder(QString& why);

// "###_vexaro_" + from + "_" + to + ".txt", the elevations as plain numbers.
QString report_file_name(double elevation_from, double elevation_to);

// Writes `bytes` to `path` through a new file of its own in the same folder
// and a rename over the name, so that a reader never sees half a report and a
// link planted under the report's name is replaced, never followed. False,
// with what went wrong for the user in `why`, when it was not written.
bool write_report_file(const QString& path, const QByteArray& bytes, QString& why);

} // namespace ruvo::lab
