#pragma once
// One step of the replay: the wait before the next row, the two markers and
// the seven label texts of a row. Standard C++ only: texts are UTF-8.
#include "replay_state.h"

#include <string>

namespace ruvo {
class Shape;
}

namespace ruvo::replay {

// The texts of the labels under the picture for one row.
struct RowLabels {
    std::string T;  // elapsed time, s
    std::string Y;  // height above the launch site's plane, km
    std::string A;  // altitude above the spherical Earth, km
    std::string X;  // distance from the launch site's vertical, km
    std::string V;  // speed, km/s
    std::string E;  // flight azimuth, deg
    std::string EL; // flight elevation, deg
};
RowLabels row_labels(const ReplayState& st, int row);

// The timer interval after `row` is shown: column 15 rounded to whole ms.
// Two rows with the same time (a burn that ends among the 0.01 s rows) or a
// time that goes back give a wait of 0 or less; they are shown 1 ms apart,
// as fast as the timer goes, so the replay neither stalls on an interval of 0
// nor spins the event loop without a pause. A wait beyond the timer's range is
// held at its largest interval.
int wait_ms(const ReplayState& st, int row);

// Places a marker of the size of `sized` centred on the row's point at `scale`.
void place_marker(const ReplayState& st, int row, double scale, const Shape& sized, Shape& marker);

// Starts the replay from the first row: `row` back to 0. Returns whether there
// is anything to replay (a file of the header alone has no rows, and its
// replay does not start).
bool start_replay(const ReplayState& st, int& row);

struct TickResult {
    bool shown = false;  // a row was shown (false only past the last row)
    bool more = false;   // false: the last row is shown, the timer stops
    int interval_ms = 1; // the wait before the next row
    RowLabels labels;
};
// Shows the next row: advances `row`, centres the whole-flight marker `sat1`
// and the near-field marker `sat2` on it (sat2 shown, and hidden again after
// the last row) and gives the label texts and the next wait.
TickResult replay_tick(const ReplayState& st, int& row, Shape& sat1, Shape& sat2);

} // namespace ruvo::replay
