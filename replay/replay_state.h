#pragma once
// The state of the trajectory replay: the rows of the trajectory file with
// their two derived columns, and the scale of the whole-flight plot.
#include <array>
#include <vector>

namespace ruvo::replay {

constexpr int kMaxRows = 1000;   // rows 1..1000 of the table; one more is error 9
constexpr int kFileColumns = 14; // items of one row of orb_data.csv
constexpr int kColWait = 15;     // ms to wait after the row: time step x 100
constexpr int kColDistance = 16; // km from the launch site's vertical: sqrt(x^2 + y^2)

constexpr double kOriginX = 280;      // px, the launch site on the plot
constexpr double kOriginY = 280;      // px
constexpr double kEarthRadius = 6378; // km; the launch frame's z of the launch site
constexpr double kPlotReach = 270;    // px from the origin to the farthest point of the flight
constexpr double kNearScale = 108;    // px per km: 2.5 km over 270 px, the near-field plot

// One row of the table: column 0 unused, 1..14 the file's items in order
// (1 time s, 2..4 launch-frame x, y, z km, 5 radius km, 6 altitude km,
// 7 lat, 8 lon, 9..11 velocity km/s, 12 speed km/s, 13 azimuth deg,
// 14 elevation deg), 15 and 16 derived.
using ReplayRow = std::array<double, 17>;

struct ReplayState {
    // Rows 1..RowCount hold the file; row 0 and the rest stay 0.
    std::vector<ReplayRow> ReplayRows = std::vector<ReplayRow>(kMaxRows + 1, ReplayRow{});
    int RowCount = 0;
    double ReplayScale = 0; // px per km of the whole-flight plot

    // Height above the launch site's horizontal plane, km.
    double height(int row) const { return ReplayRows[row][4] - kEarthRadius; }
    double distance(int row) const { return ReplayRows[row][kColDistance]; }
};

} // namespace ruvo::replay
