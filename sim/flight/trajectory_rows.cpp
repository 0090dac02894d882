#include "trajectory_rows.h"

#include "base/numfmt.h"

#include <string_view>

namespace ruvo::flight {

std::string trajectory_header() {
    // "時間(0.01s)","位置(Lx)","位置(Ly)","位置(Lz)","動径(r)","高度(Alt)",
    // "緯度(Lat)","経度(Lon)","速度(Vx)","速度(Vy)","速度(Vz)","速度(V)",
    // "方位角(χ)","仰角(φ)" and CR LF, in Shift_JIS: the names the replay and
    // a spreadsheet on Japanese Windows read. One field a line below; the
    // "a" after 0x8C is written as \x61, which no letter continues.
    return "\"\x8E\x9E\x8A\xD4(0.01s)\","         // 時間(0.01s)
           "\"\x88\xCA\x92u(Lx)\","               // 位置(Lx)
           "\"\x88\xCA\x92u(Ly)\","               // 位置(Ly)
           "\"\x88\xCA\x92u(Lz)\","               // 位置(Lz)
           "\"\x93\xAE\x8C\x61(r)\","             // 動径(r)
           "\"\x8D\x82\x93x(Alt)\","              // 高度(Alt)
           "\"\x88\xDC\x93x(Lat)\","              // 緯度(Lat)
           "\"\x8Co\x93x(Lon)\","                 // 経度(Lon)
           "\"\x91\xAC\x93x(Vx)\","               // 速度(Vx)
           "\"\x91\xAC\x93x(Vy)\","               // 速度(Vy)
           "\"\x91\xAC\x93x(Vz)\","               // 速度(Vz)
           "\"\x91\xAC\x93x(V)\","                // 速度(V)
           "\"\x95\xFB\x88\xCA\x8Ap(\x83\xD4)\"," // 方位角(χ)
           "\"\x8B\xC2\x8Ap(\x83\xD3)\""          // 仰角(φ)
           "\r\n";
}

std::string trajectory_row(double time, const sim::SimState& s) {
    constexpr std::string_view km = "#####0.000000000", deg = "##0.000", kms = "##0.00000";
    const std::string fields[] = {
        format_number(time, "000.00"),    format_number(s.PosX, km),
        format_number(s.PosY, km),        format_number(s.PosZ, km),
        format_number(s.OrbitRadius, km), format_number(s.OrbitRadius - sim::kEarthRadius, km),
        format_number(s.PointLat, deg),   format_number(s.PointLon, deg),
        format_number(s.VelX, kms),       format_number(s.VelY, kms),
        format_number(s.VelZ, kms),       format_number(s.Speed, kms),
        format_number(s.Azimuth, deg),    format_number(s.Elevation, deg)};
    // Numbers alone: ASCII, the same bytes in Shift_JIS, and never a quote.
    std::string row;
    for (const std::string& f : fields) {
        if (!row.empty()) row += ',';
        row += '"';
        row += f;
        row += '"';
    }
    row += "\r\n";
    return row;
}

bool next_step_row_time(int& rows, double& time) {
    if (rows >= kTrajectoryStepRows) return false;
    ++rows;
    time = static_cast<double>(static_cast<float>(rows) / 100.0f);
    return true;
}

TrajectoryRows::TrajectoryRows() {
    reset();
}

void TrajectoryRows::reset() {
    bytes_ = trajectory_header();
    row_count_ = 0;
    data_rows_ = 0;
    closed_ = false;
}

void TrajectoryRows::write_step_row(const sim::SimState& s) {
    double time = 0;
    if (closed_ || !next_step_row_time(row_count_, time)) return;
    bytes_ += trajectory_row(time, s);
    ++data_rows_;
}

void TrajectoryRows::write_tick_row(const sim::SimState& s) {
    if (closed_) return;
    bytes_ += trajectory_row(s.FlightTime, s);
    ++data_rows_;
}

} // namespace ruvo::flight
