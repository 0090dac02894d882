#include "orbit_file.h"

#include "base/items.h"
#include "base/numfmt.h"
#include "base/qt_text.h"

#include <QDir>
#include <QFileInfo>

namespace ruvo::replay {

int read_orbit_file(ReplayState& st, const QString& path) {
    st.RowCount = 0;
    ItemReader items;
    bool too_large = false;
    if (const int rc = items.open(path, kMaxOrbitFileBytes, &too_large); rc != kFileOk)
        return too_large ? kErrSubscript : rc;
    return read_orbit_items(st, items);
}

int read_orbit_items(ReplayState& st, ItemReader& items) {
    st.RowCount = 0;
    QString item;
    // The header: read and not used.
    for (int c = 1; c <= kFileColumns; ++c)
        if (const int rc = items.next(item); rc != kFileOk) return rc;
    while (!items.eof()) {
        if (st.RowCount + 1 > kMaxRows) return kErrSubscript;
        ++st.RowCount;
        ReplayRow& row = st.ReplayRows[st.RowCount];
        for (int c = 1; c <= kFileColumns; ++c) {
            if (const int rc = items.next(item); rc != kFileOk) return rc;
            row[c] = leading_value(item);
        }
    }
    return kFileOk;
}

QString failure_text(int error) {
    if (error == kErrNotFound) return QStringLiteral("軌道ﾃﾞｰﾀ･ﾌｧｲﾙが見つかりません。");
    return QStringLiteral("ｴﾗｰが発生しました。(ｺｰﾄﾞ ") + QString::number(error) + QStringLiteral(")");
}

QString orbit_file_to_replay(const QStringList& args, const QString& start_folder,
                             const QString& working_folder) {
    if (!args.isEmpty() && !args.first().isEmpty()) return QDir(start_folder).absoluteFilePath(args.first());
    const QString here = QDir(start_folder).absoluteFilePath(kOrbitFileName);
    if (QFileInfo::exists(here)) return here;
    return QDir(working_folder).absoluteFilePath(kOrbitFileName);
}

} // namespace ruvo::replay
