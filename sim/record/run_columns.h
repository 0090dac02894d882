#pragma once
// The columns of a kept run, in their order: one table for the CSV (every
// column, its header with the unit in full-width brackets) and the 実験記録
// table (the columns with a table head, the unit on a second line, and a
// tooltip). A run's cells come from one routine for both: what the burnout
// reached with the digits of the trace window's boxes, the launch entries as
// they were entered. And the CSV of kept runs for a spreadsheet, the same
// bytes on the desktop and in the browser: UTF-8 with a byte order mark, CR
// LF line ends, a Japanese header. Standard C++.
#include "sim/record/run_flight.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ruvo::record {

enum class RunColumn {
    Id,
    Name,
    Kind,
    Started,
    End,
    Latitude,
    Longitude,
    Altitude,
    Velocity,
    Azimuth,
    Elevation,
    Mass,
    MassRatio,
    MassFlow,
    ExhaustVelocity,
    AttainV,
    AttainA,
    ShootT,
    Isp,
    Energy,
    Eccentricity,
    SemiMajorAxis,
    SemiMinorAxis,
    SemiLatusRectum,
    Inclination,
    AscendingNode,
    PerigeeAngle,
    Period,
};

struct RunColumnHead {
    RunColumn column;
    const char* csv;   // UTF-8
    const char* table; // UTF-8; null: the column is not in the 実験記録 table
    const char* tip;   // UTF-8, the table head's tooltip
};

inline constexpr RunColumnHead kRunColumns[] = {
    {RunColumn::Id, "番号", "番号", "記録の番号"},
    {RunColumn::Name, "名前", "名前", "ダブルクリックで名前を変更できます"},
    {RunColumn::Kind, "種類", "種類", "打上げ（軌道表示の start）または噴射実験（thrust の jet exp）"},
    {RunColumn::Started, "日時", "日時", "実験を始めた日時"},
    {RunColumn::End, "終了", "終了", "実験の終わり方"},
    {RunColumn::Latitude, "緯度（度）", "緯度\n(度)", "打上げ地点の緯度"},
    {RunColumn::Longitude, "経度（度）", "経度\n(度)", "打上げ地点の経度"},
    {RunColumn::Altitude, "高度（km）", "高度\n(km)", "打上げ高度"},
    {RunColumn::Velocity, "速度（km/s）", "速度\n(km/s)", "打上げ時の速度"},
    {RunColumn::Azimuth, "方位角（度）", "方位角\n(度)", "打上げ方位角"},
    {RunColumn::Elevation, "仰角（度）", "仰角\n(度)", "打上げ仰角"},
    {RunColumn::Mass, "質量（kg）", "質量\n(kg)", "ロケットの質量"},
    {RunColumn::MassRatio, "噴射後質量比", "噴射後\n質量比", "噴射後の質量 / 打上げ時の質量"},
    {RunColumn::MassFlow, "流量（kg/s）", "流量\n(kg/s)", "燃料の流量"},
    {RunColumn::ExhaustVelocity, "排気速度（m/s）", "排気速度\n(m/s)", "排気速度"},
    {RunColumn::AttainV, "到達速度（km/s）", "到達速度\n(km/s)", "噴射終了時の速度"},
    {RunColumn::AttainA, "到達高度（km）", "到達高度\n(km)", "噴射終了時の高度"},
    {RunColumn::ShootT, "噴射時間（s）", "噴射時間\n(s)", "噴射時間"},
    {RunColumn::Isp, "比推力（s）", nullptr, nullptr},
    {RunColumn::Energy, "燃焼終了時の比力学的エネルギー（MJ/kg）", nullptr, nullptr},
    {RunColumn::Eccentricity, "離心率", "離心率", "噴射終了後の軌道の離心率"},
    {RunColumn::SemiMajorAxis, "長半径（km）", nullptr, nullptr},
    {RunColumn::SemiMinorAxis, "短半径（km）", nullptr, nullptr},
    {RunColumn::SemiLatusRectum, "半直弦（km）", nullptr, nullptr},
    {RunColumn::Inclination, "傾斜角（度）", nullptr, nullptr},
    {RunColumn::AscendingNode, "昇交点（度）", nullptr, nullptr},
    {RunColumn::PerigeeAngle, "近点角（度）", nullptr, nullptr},
    {RunColumn::Period, "周期（s）", "周期\n(s)", "噴射終了後の軌道の周期"},
};
inline constexpr std::size_t kRunColumnCount = std::size(kRunColumns);

// The columns of the 実験記録 table, in their order.
inline constexpr std::size_t kTableColumnCount = [] {
    std::size_t n = 0;
    for (const RunColumnHead& h : kRunColumns)
        n += h.table != nullptr;
    return n;
}();
inline constexpr std::array<RunColumnHead, kTableColumnCount> kTableColumns = [] {
    std::array<RunColumnHead, kTableColumnCount> out{};
    std::size_t n = 0;
    for (const RunColumnHead& h : kRunColumns)
        if (h.table) out[n++] = h;
    return out;
}();

// The start of a run as the table and the CSV show it: local time
// "yyyy-MM-dd HH:mm:ss".
struct StartedTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
std::string started_text(const StartedTime& t);

// A run's cells by column, as shown: empty where the run has no value (no
// burnout, no orbit; the jet experiment's orbit plane). The name as given,
// unquoted. UTF-8.
std::array<std::string, kRunColumnCount> run_cells(const RunFlight& run, std::int64_t id,
                                                   std::string_view name, const StartedTime& started);

// ---- CSV: a row per run, and the series CSV beside it, a row per sample
// of every run. A text cell that a spreadsheet would take for a formula
// (beginning with = + - @, a tab or a line end) begins with an apostrophe;
// numbers stay numbers.

// A text for a CSV cell: a leading apostrophe on what a spreadsheet would
// run as a formula, quotes around a text with a comma, a quote or a line end.
std::string csv_text_cell(std::string_view text);
// The header line of the runs' CSV (with the byte order mark), and the row of one run.
std::string csv_header_utf8();
std::string csv_row_utf8(const RunFlight& run, std::int64_t id, std::string_view name,
                         const StartedTime& started);
// The series CSV's header (with the byte order mark), and the rows of one
// run: number, name, phase, then time, altitude, speed, flight path angle,
// ground distance, latitude, longitude and specific energy of each sample,
// with fixed decimals.
std::string series_csv_header_utf8();
std::string series_csv_rows_utf8(const RunFlight& run, std::int64_t id, std::string_view name);

} // namespace ruvo::record
