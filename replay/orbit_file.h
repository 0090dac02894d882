#pragma once
// Reading the trajectory file orb_data.csv written by the simulator: a header
// of fourteen items, then rows of fourteen items, each taken by its leading
// number.
#include "replay_state.h"

#include <QString>
#include <QStringList>

namespace ruvo {
class ItemReader;
}

namespace ruvo::replay {

inline const QString kOrbitFileName = QStringLiteral("orb_data.csv");

// The largest trajectory file read, bytes. The simulator writes some 160
// bytes a row, so a file of the table's 1000 rows is under 200 KB; 1 MiB
// holds 1000 rows even with every field five times as wide. A larger file
// cannot fit the table: it is error 9 unread, like a 1001st row.
constexpr qint64 kMaxOrbitFileBytes = 1024 * 1024;

// Reads `path` into rows 1..RowCount of the table (RowCount 0 first). Returns 0,
// or the error number: 53 no such file, 70 or 75 it cannot be read (75 also a
// pipe, a device or a folder in its place), 62 the file ends inside the header
// or inside a row, 9 a row past the table's 1000 or a file beyond
// kMaxOrbitFileBytes.
int read_orbit_file(ReplayState& st, const QString& path);
// The same on items already opened (the file's bytes).
int read_orbit_items(ReplayState& st, ItemReader& items);

// The text of the error box for an error number of read_orbit_file.
QString failure_text(int error);

// The trajectory file ruvo_obt replays, an absolute path: the first of
// `args` (the command line less the program, a path relative to
// `start_folder`, the folder the program was started from) when there is
// one; else orb_data.csv of `start_folder` when that file is there; else
// orb_data.csv of `working_folder`, where the simulator writes it (the same
// folder when the simulator's orbit button starts the replay).
QString orbit_file_to_replay(const QStringList& args, const QString& start_folder,
                             const QString& working_folder);

} // namespace ruvo::replay
