#pragma once
// The experiment log's charts, drawn with Qt Charts for the 実験記録 window
// and `ruvo plot`: the runs given overlaid, one colour each, with a legend of
// their names.
//   Altitude  高度 (km) against 時間 (s)
//   Speed     速度 (km/s) against 時間 (s)
//   Energy    比力学的エネルギー (MJ/kg) against 時間 (s)
//   Profile   高度 (km) against 地上距離 (km)
//   Track     the ground tracks, 緯度 against 経度 over the world map
// `All` is the five in one picture, the window's overview and the default of
// `ruvo plot`.
#include "sim/record/run_record.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QChart;

namespace ruvo::record {

enum class ChartKind { Altitude, Speed, Energy, Profile, Track, All };

// "altitude", "speed", "energy", "profile", "track", "all", as `ruvo plot
// --chart` takes them, and back.
QString chart_name(ChartKind kind);
std::optional<ChartKind> chart_kind(const QString& name);
// The tab title of a chart in the window (e.g. "高度").
QString chart_title(ChartKind kind);

// A widget showing the chart `kind` of `runs` (All: the five in a grid). The
// world map comes from `map_image` (the program's worldmap.png), drawn
// under the ground tracks; a null image leaves the plot area plain.
QWidget* make_chart_widget(ChartKind kind, const std::vector<RunRecord>& runs, const QImage& map_image,
                           QWidget* parent = nullptr);

// The runs a chart names under its plot, in order: each run once, its name
// whole (the burnout marks and the pieces of a split track are not named).
QStringList legend_names(const QChart& chart);

// The smallest picture of the chart `kind`, pixels: its charts' axes,
// titles and legends need that room.
QSize chart_minimum_size(ChartKind kind);

// Writes the chart `kind` of `runs` at `size` pixels to `path`, a PNG or an
// SVG by its suffix (.png, .svg). True on success; false with the reason in
// `why` (a size below chart_minimum_size() is refused, never drawn larger).
// Needs a QApplication (offscreen will do).
bool write_chart(ChartKind kind, const std::vector<RunRecord>& runs, const QImage& map_image, QSize size,
                 const QString& path, QString& why);
// Writes a chart widget made above as shown, to a PNG or an SVG.
bool write_widget(QWidget& chart, const QString& path, QString& why);

} // namespace ruvo::record
