#pragma once
// The rows of the trajectory file orb_data.csv from its decoded text: a
// header of fourteen items, then rows of fourteen items, each taken by its
// leading number. Standard C++ only: the desktop reads the file through
// orbit_file.h, the browser page hands over the text of a file it was given.
#include "replay_state.h"

#include <cstdint>
#include <string>

namespace ruvo {
class ItemText;
}

namespace ruvo::replay {

// The largest trajectory file read, bytes. The simulator writes some 160
// bytes a row, so a file of the table's 1000 rows is under 200 KB; 1 MiB
// holds 1000 rows even with every field five times as wide. A larger file
// cannot fit the table: it is error 9 unread, like a 1001st row.
constexpr std::int64_t kMaxOrbitFileBytes = 1024 * 1024;

// Reads the items into rows 1..RowCount of the table (RowCount 0 first).
// Returns 0, or the error number: 62 the text ends inside the header or
// inside a row, 9 a row past the table's 1000. On an error the table holds
// the rows up to it; callers read into a table aside.
int read_orbit_rows(ReplayState& st, ItemText& items);

// The text of the error box for an error number of the reading (the file's
// numbers 53, 70 and 75 included), UTF-8.
std::string failure_text(int error);

} // namespace ruvo::replay
