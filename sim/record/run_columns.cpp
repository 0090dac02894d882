/*
 * Renders a recorded run as text cells and as CSV. run_cells fills one array indexed by RunColumn
 * from the run's launch entries, burnout and elements. csv_row_utf8 joins those cells after
 * guarding the name, and csv_header_utf8 writes the matching header from kRunColumns. The series
 * CSV has a header and rows of its own, one row per sample, with columns taken from
 * kSeriesColumns' member pointers and digit patterns.
 */
#include "run_columns.h"

#include "base/numfmt.h"
#include "sim/flight/presenter.h"

#include <cstdio>

namespace ruvo::record {

namespace {

// The table is in RunColumn's order: a cell is found by its column.
constexpr bool in_order() {
    // Checked at compile time: entry i of kRunColumns must have column i, so the header's order
    // matches run_cells' array.
    for (std::size_t i = 0; i < kRunColumnCount; ++i)
        if (static_cast<std::size_t>(kRunColumns[i].column) != i) return false;
    return true;
}
static_assert(in_order());

// Written before the first heading of both CSV headers.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Quotes around a text with a comma, a quote or a line end; quotes doubled.
std::string csv_cell(std::string_view text) {
    // Text with no comma, quote, CR or LF is returned unchanged; otherwise each quote is doubled
    // and the whole is wrapped, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The series CSV's figures: the header of each, its series and its digits.
struct SeriesColumn {
    const char* head;
    // A pointer to a Series member, so one loop reads every column from any Series.
    const std::vector<double> Series::*values;
    const char* pattern;
};
constexpr SeriesColumn kSeriesColumns[] = {
    {"時間（s）", &Series::time, "0.00"},
    {"高度（km）", &Series::altitude, "0.000"},
    {"速度（km/s）", &Series::speed, "0.00000"},
    {"飛行経路角（度）", &Series::flight_path_angle, "0.000"},
    {"地上距離（km）", &Series::ground_distance, "0.000"},
    {"緯度（度）", &Series::latitude, "0.0000"},
    {"経度（度）", &Series::longitude, "0.0000"},
    {"比力学的エネルギー（MJ/kg）", &Series::energy, "0.0000"},
};

} // namespace

std::string started_text(const StartedTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

std::array<std::string, kRunColumnCount> run_cells(const RunFlight& r, std::int64_t id, std::string_view name,
                                                   const StartedTime& started) {
    std::array<std::string, kRunColumnCount> t;
    // Maps a RunColumn to its slot in the array, whose order the static_assert above keeps matched
    // to the header.
    auto cell = [&t](RunColumn c) -> std::string& { return t[static_cast<std::size_t>(c)]; };
    cell(RunColumn::Id) = std::to_string(id);
    cell(RunColumn::Name) = name;
    cell(RunColumn::Kind) = kind_text(r.kind);
    cell(RunColumn::Started) = started_text(started);
    cell(RunColumn::End) = flight::end_text(r.end);
    const sim::LaunchParams& l = r.launch;
    cell(RunColumn::Latitude) = entry_text(l.LaunchLat);
    cell(RunColumn::Longitude) = entry_text(l.LaunchLon);
    cell(RunColumn::Altitude) = entry_text(l.Altitude);
    cell(RunColumn::Velocity) = entry_text(l.Velocity);
    cell(RunColumn::Azimuth) = entry_text(l.Azimuth);
    cell(RunColumn::Elevation) = entry_text(l.Elevation);
    cell(RunColumn::Mass) = entry_text(l.Mass);
    cell(RunColumn::MassRatio) = entry_text(l.MassRatio);
    cell(RunColumn::MassFlow) = entry_text(l.MassFlow);
    cell(RunColumn::ExhaustVelocity) = entry_text(l.ExhaustVelocity);
    // Without a burnout, the burnout and element cells stay empty; without elements, only the
    // element cells stay empty.
    if (!r.burnout) return t;
    // Rebuilt as a BurnoutState so that flight::reached_texts and element_texts can format it; the
    // energy is formatted apart, with its own pattern.
    const flight::BurnoutState b = burnout_state(r);
    const flight::ReachedTexts reached = flight::reached_texts(b);
    cell(RunColumn::AttainV) = reached.txtAttainV;
    cell(RunColumn::AttainA) = reached.txtAttainA;
    cell(RunColumn::ShootT) = reached.txtShootT;
    cell(RunColumn::Isp) = reached.txtIsp;
    cell(RunColumn::Energy) = format_number(r.burnout->energy, "##0.000");
    if (!r.elements) return t;
    const flight::ElementTexts e = flight::element_texts(b);
    cell(RunColumn::Eccentricity) = e.txtE;
    cell(RunColumn::SemiMajorAxis) = e.txtA;
    cell(RunColumn::SemiMinorAxis) = e.txtB;
    cell(RunColumn::SemiLatusRectum) = e.txtL;
    // The jet experiment computes no orbit plane: those cells stay empty.
    if (r.kind == RunKind::Trace) {
        cell(RunColumn::Inclination) = e.txtINC;
        cell(RunColumn::AscendingNode) = e.txtLAN;
        cell(RunColumn::PerigeeAngle) = e.txtPER;
    }
    cell(RunColumn::Period) = e.txtPeriod;
    return t;
}

std::string csv_text_cell(std::string_view text) {
    // What a spreadsheet starts a formula with, or hides one behind.
    if (!text.empty() && std::string_view("=+-@\t\r\n").find(text.front()) != std::string_view::npos)
        return csv_cell("'" + std::string(text));
    return csv_cell(text);
}

std::string csv_header_utf8() {
    std::string text(kBom);
    for (const RunColumnHead& c : kRunColumns)
        text += (&c == kRunColumns ? "" : ",") + std::string(c.csv);
    return text + "\r\n";
}

std::string csv_row_utf8(const RunFlight& run, std::int64_t id, std::string_view name,
                         const StartedTime& started) {
    std::array<std::string, kRunColumnCount> cells = run_cells(run, id, name, started);
    // Only the name cell is guarded and quoted; the other cells are joined as run_cells built
    // them.
    std::string& named = cells[static_cast<std::size_t>(RunColumn::Name)];
    named = csv_text_cell(named);
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i)
        row += (i ? "," : "") + cells[i];
    return row + "\r\n";
}

std::string series_csv_header_utf8() {
    // Three leading columns, then one per kSeriesColumns entry, in the same order
    // series_csv_rows_utf8 writes them.
    std::string text = std::string(kBom) + "番号,名前,段階";
    for (const SeriesColumn& c : kSeriesColumns)
        text += ',' + std::string(c.head);
    return text + "\r\n";
}

std::string series_csv_rows_utf8(const RunFlight& run, std::int64_t id, std::string_view name) {
    // Id and name repeat on every sample row, so rows from several runs can share one file.
    const std::string lead = std::to_string(id) + ',' + csv_text_cell(name) + ',';
    std::string rows;
    const Series& s = run.series;
    for (std::size_t i = 0; i < s.size(); ++i) {
        rows += lead;
        // The first s.powered samples belong to the powered phase, the rest to the coast.
        rows += i < s.powered ? "噴射" : "慣性飛行";
        for (const SeriesColumn& c : kSeriesColumns) {
            const std::vector<double>& values = s.*(c.values);
            rows += ',';
            // A series shorter than s.size() leaves its cell empty instead of reading past its
            // end.
            if (i < values.size()) rows += format_number(values[i], c.pattern);
        }
        rows += "\r\n";
    }
    return rows;
}

} // namespace ruvo::record
