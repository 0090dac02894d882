#pragma once
// The whole-ascent side view: the derived columns of the rows, the scale that
// brings the farthest point of the flight 270 px from the launch site, and the
// plot of the grey Earth with the white (whole flight) and light red (first
// 2.5 km) dots.
#include "replay_state.h"

namespace ruvo {
class Picture;
}

namespace ruvo::replay {

// Column 15 (the wait after each row but the last, in ms: time step x 100, so
// the replay runs ten times faster than the flight) and column 16 (distance
// from the launch site's vertical) of rows 1..RowCount.
void derive_columns(ReplayState& st);

// ReplayScale = 270 / the largest of the heights and distances of the rows.
void set_scale(ReplayState& st);

// Where a row lies on the plot at `scale` px per km: the distance runs to the
// left of the origin, the height upward.
double plot_x(const ReplayState& st, int row, double scale);
double plot_y(const ReplayState& st, int row, double scale);

// Clears the picture and draws the Earth and the dots of every row.
void plot_flight(const ReplayState& st, Picture& pic);

} // namespace ruvo::replay
