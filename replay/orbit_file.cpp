/*
 * Reads a trajectory file from disk into the replay table and chooses which file to replay.
 * ItemReader supplies the file's items under a size cap, and read_orbit_rows turns them into rows.
 */
#include "orbit_file.h"

#include "base/items.h"

#include <QDir>
#include <QFileInfo>

namespace ruvo::replay {

int read_orbit_file(ReplayState& st, const QString& path) {
    st.RowCount = 0;
    ItemReader items;
    bool too_large = false;
    // An oversized file is reported as error 9, the same as a 1001st row. Any other open failure
    // passes its own number through.
    if (const int rc = items.open(path, kMaxOrbitFileBytes, &too_large); rc != kFileOk)
        return too_large ? kErrSubscript : rc;
    return read_orbit_rows(st, items.items());
}

QString orbit_file_to_replay(const QStringList& args, const QString& start_folder,
                             const QString& working_folder) {
    if (!args.isEmpty() && !args.first().isEmpty()) return QDir(start_folder).absoluteFilePath(args.first());
    const QString here = QDir(start_folder).absoluteFilePath(kOrbitFileName);
    if (QFileInfo::exists(here)) return here;
    return QDir(working_folder).absoluteFilePath(kOrbitFileName);
}

} // namespace ruvo::replay
