#include "orbit_plot.h"

#include "base/palette.h"
#include "base/ports.h"

#include <cmath>

namespace ruvo::replay {

void derive_columns(ReplayState& st) {
    auto& rows = st.ReplayRows;
    for (int i = 1; i <= st.RowCount; ++i) {
        if (i < st.RowCount) rows[i][kColWait] = (rows[i + 1][1] - rows[i][1]) * 100;
        rows[i][kColDistance] = std::sqrt(rows[i][2] * rows[i][2] + rows[i][3] * rows[i][3]);
    }
}

void set_scale(ReplayState& st) {
    double largest = 0;
    for (int i = 1; i <= st.RowCount; ++i) {
        if (st.height(i) > largest) largest = st.height(i);
        if (st.distance(i) > largest) largest = st.distance(i);
    }
    // A file of the header alone, or a flight that never rises above the launch
    // site's plane nor leaves its vertical, gives no largest value to divide
    // by; the whole-flight plot then takes the near-field scale, so that the
    // Earth and any dots still stand where the near-field plot puts them.
    st.ReplayScale = largest > 0 ? kPlotReach / largest : kNearScale;
}

double plot_x(const ReplayState& st, int row, double scale) {
    return kOriginX - st.distance(row) * scale;
}
double plot_y(const ReplayState& st, int row, double scale) {
    return kOriginY - st.height(row) * scale;
}

void plot_flight(const ReplayState& st, Picture& pic) {
    const double s = st.ReplayScale;
    pic.clear();
    pic.set_fill_color(qbcolor(8));
    pic.set_line_width(1);
    // The Earth's disc touches the launch site from below.
    pic.filled_circle(kOriginX, kOriginY + kEarthRadius * s, kEarthRadius * s, qbcolor(8));
    for (int i = 1; i <= st.RowCount; ++i) {
        pic.pset(plot_x(st, i, s), plot_y(st, i, s), qbcolor(15));
        if (i % 10 == 0) pic.pset(plot_x(st, i, kNearScale), plot_y(st, i, kNearScale), qbcolor(12));
    }
}

} // namespace ruvo::replay
