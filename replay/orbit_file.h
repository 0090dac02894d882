#pragma once
// Reading the trajectory file orb_data.csv written by the simulator from
// disk: the file's bytes, decoded, go to the core's reading of the rows
// (orbit_rows.h).
#include "orbit_rows.h"
#include "replay_state.h"

#include <QString>
#include <QStringList>

namespace ruvo::replay {

inline const QString kOrbitFileName = QStringLiteral("orb_data.csv");

// Reads `path` into rows 1..RowCount of the table (RowCount 0 first). Returns 0,
// or the error number: 53 no such file, 70 or 75 it cannot be read (75 also a
// pipe, a device or a folder in its place), 62 the file ends inside the header
// or inside a row, 9 a row past the table's 1000 or a file beyond
// kMaxOrbitFileBytes.
int read_orbit_file(ReplayState& st, const QString& path);

// The trajectory file ruvo_obt replays, an absolute path: the first of
// `args` (the command line less the program, a path relative to
// `start_folder`, the folder the program was started from) when there is
// one; else orb_data.csv of `start_folder` when that file is there; else
// orb_data.csv of `working_folder`, where the simulator writes it (the same
// folder when the simulator's orbit button starts the replay).
QString orbit_file_to_replay(const QStringList& args, const QString& start_folder,
                             const QString& working_folder);

} // namespace ruvo::replay
