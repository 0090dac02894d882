#include "run_columns.h"

#include "base/qt_text.h"
#include "sim/flight/presenter.h"

namespace ruvo::record {

namespace {

// The table is in RunColumn's order: a cell is found by its column.
constexpr bool in_order() {
    for (std::size_t i = 0; i < kRunColumnCount; ++i)
        if (static_cast<std::size_t>(kRunColumns[i].column) != i) return false;
    return true;
}
static_assert(in_order());

} // namespace

std::array<QString, kRunColumnCount> run_cells(const RunRecord& r) {
    std::array<QString, kRunColumnCount> t;
    auto cell = [&t](RunColumn c) -> QString& { return t[static_cast<std::size_t>(c)]; };
    cell(RunColumn::Id) = QString::number(r.id);
    cell(RunColumn::Name) = r.name;
    cell(RunColumn::Kind) = kind_text(r.kind);
    cell(RunColumn::Started) = r.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    cell(RunColumn::End) = to_qstring(flight::end_text(r.end));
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
    if (!r.burnout) return t;
    const flight::BurnoutState b = burnout_state(r);
    const flight::ReachedTexts reached = flight::reached_texts(b);
    cell(RunColumn::AttainV) = to_qstring(reached.txtAttainV);
    cell(RunColumn::AttainA) = to_qstring(reached.txtAttainA);
    cell(RunColumn::ShootT) = to_qstring(reached.txtShootT);
    cell(RunColumn::Isp) = to_qstring(reached.txtIsp);
    cell(RunColumn::Energy) = qformat_number(r.burnout->energy, "##0.000");
    if (!r.elements) return t;
    const flight::ElementTexts e = flight::element_texts(b);
    cell(RunColumn::Eccentricity) = to_qstring(e.txtE);
    cell(RunColumn::SemiMajorAxis) = to_qstring(e.txtA);
    cell(RunColumn::SemiMinorAxis) = to_qstring(e.txtB);
    cell(RunColumn::SemiLatusRectum) = to_qstring(e.txtL);
    // The jet experiment computes no orbit plane: those cells stay empty.
    if (r.kind == RunKind::Trace) {
        cell(RunColumn::Inclination) = to_qstring(e.txtINC);
        cell(RunColumn::AscendingNode) = to_qstring(e.txtLAN);
        cell(RunColumn::PerigeeAngle) = to_qstring(e.txtPER);
    }
    cell(RunColumn::Period) = to_qstring(e.txtPeriod);
    return t;
}

} // namespace ruvo::record
