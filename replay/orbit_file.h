#pragma once
// Reading the trajectory file orb_data.csv written by the simulator: a header
// of fourteen items, then rows of fourteen items, each taken by its leading
// number.
#include "replay_state.h"

#include <QString>

namespace ruvo {
class ItemReader;
}

namespace ruvo::replay {

inline const QString kOrbitFileName = QStringLiteral("orb_data.csv");

// Reads `path` into rows 1..RowCount of the table (RowCount 0 first). Returns 0,
// or the error number: 53 no such file, 70 or 75 it cannot be read, 62 the file
// ends inside the header or inside a row, 9 a row past the table's 1000.
int read_orbit_file(ReplayState& st, const QString& path);
// The same on items already opened (the file's bytes).
int read_orbit_items(ReplayState& st, ItemReader& items);

// The text of the error box for an error number of read_orbit_file.
QString failure_text(int error);

} // namespace ruvo::replay
