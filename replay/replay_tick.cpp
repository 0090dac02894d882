/*
 * Works out what one timer tick of the replay shows. start_replay rewinds the row counter to 0.
 * Each replay_tick call then advances it by one, moves both markers onto that row, builds the
 * label texts and gives the next wait and whether another row follows. The caller owns the row
 * counter, which is the only state carried from one call to the next.
 */
#include "replay_tick.h"

#include "orbit_plot.h"

#include "base/numfmt.h"
#include "base/ports.h"

#include <climits>
#include <cmath>

namespace ruvo::replay {

RowLabels row_labels(const ReplayState& st, int row) {
    const ReplayRow& r = st.ReplayRows[row];
    RowLabels l;
    l.T = "経過時間(s) = " + format_number(r[1], "###0.00");
    l.Y = "高度a(km) = " + format_number(st.height(row), "###0.000");
    l.A = "高度b(km) = " + format_number(r[6], "###0.000");
    l.X = "距離(km) = " + format_number(st.distance(row), "###0.000");
    l.V = "速度(km/s) = " + format_number(r[12], "#0.000");
    l.E = "方位角(度) = " + format_number(r[13], "#0.00");
    l.EL = "仰角(度) = " + format_number(r[14], "#0.00");
    return l;
}

int wait_ms(const ReplayState& st, int row) {
    const double w = std::round(st.ReplayRows[row][kColWait]);
    if (!(w >= 1)) return 1; // also NaN
    if (w >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(w);
}

void place_marker(const ReplayState& st, int row, double scale, const Shape& sized, Shape& marker) {
    // Subtracting half of the width less one centres the marker: a 5 px marker for a point at 280
    // moves to 278.
    marker.move(plot_x(st, row, scale) - (sized.width() - 1) / 2,
                plot_y(st, row, scale) - (sized.height() - 1) / 2);
}

bool start_replay(const ReplayState& st, int& row) {
    row = 0;
    return st.RowCount > 0;
}

TickResult replay_tick(const ReplayState& st, int& row, Shape& sat1, Shape& sat2) {
    TickResult t;
    // Past the last row (or before the first) there is nothing to show.
    if (row < 0 || row >= st.RowCount) return t;
    ++row;
    t.shown = true;
    t.interval_ms = wait_ms(st, row);
    place_marker(st, row, st.ReplayScale, sat1, sat1);
    // Both markers take sat1's size, so sat2 is centred as though it were as large as sat1.
    place_marker(st, row, kNearScale, sat1, sat2);
    sat2.set_visible(true);
    t.labels = row_labels(st, row);
    t.more = row < st.RowCount;
    if (!t.more) sat2.set_visible(false);
    return t;
}

} // namespace ruvo::replay
