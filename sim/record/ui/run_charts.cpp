#include "run_charts.h"

#include "base/files.h"
#include "base/ui/look.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ruvo::record {

namespace {

// One colour per run, in the order the runs are given, cycling after ten:
// strong hues that stay apart from each other on white and on the pale map.
constexpr QRgb kRunColors[] = {
    0x1f5fd0, // blue
    0xd62728, // red
    0x1e9e3a, // green
    0xff8c00, // orange
    0x8e44ad, // purple
    0x00a5b5, // teal
    0xe0339a, // magenta
    0x8b5a2b, // brown
    0x222222, // near black
    0xa8a800, // olive
};

QColor run_color(std::size_t index) {
    return QColor::fromRgb(kRunColors[index % std::size(kRunColors)]);
}

// Font sizes, pt: readable on a 1280 x 800 screen and in the written files.
QFont title_font() {
    return pgothic_font(12, true);
}
QFont axis_title_font() {
    return pgothic_font(10, false);
}
QFont label_font() {
    return pgothic_font(9, false);
}
QFont legend_font() {
    return pgothic_font(10, false);
}

// The range of the values an axis shows, over every run.
struct Range {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    void add(double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    bool empty() const { return lo > hi; }
};

QValueAxis* make_axis(const QString& title) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTitleFont(axis_title_font());
    axis->setLabelsFont(label_font());
    axis->setGridLineColor(QColor(0xd0, 0xd0, 0xd0));
    // A tick's number whole ("1000", never "100..."), even in a narrow chart.
    axis->setTruncateLabels(false);
    return axis;
}

// A nice-rounded range over `r` (0..1 when nothing is drawn), with labels of
// as many decimals as the tick interval needs.
void set_nice_range(QValueAxis* axis, Range r) {
    if (r.empty()) r = {0, 1};
    if (r.hi - r.lo < 1e-9 * std::max(1.0, std::abs(r.hi))) {
        const double pad = std::max(1.0, std::abs(r.hi) * 0.05);
        r = {r.lo - pad, r.hi + pad};
    }
    axis->setRange(r.lo, r.hi);
    axis->applyNiceNumbers();
    const double interval = (axis->max() - axis->min()) / std::max(1, axis->tickCount() - 1);
    int decimals = 0;
    if (interval > 0 && std::isfinite(interval)) {
        // 0.25 needs two decimals, 0.5 one, 20 none.
        for (double step = interval;
             decimals < 6 && std::abs(step - std::round(step)) > 1e-6 * std::abs(step); step *= 10)
            ++decimals;
    }
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f"));
}

QChart* new_chart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(title_font());
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(6, 4, 10, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(legend_font());
    // Qt's legend keeps to one row and shortens the names to "打上げ 3 ..."
    // when they do not fit: the runs are named under the plot instead
    // (put_legend_under).
    chart->legend()->setVisible(false);
    return chart;
}

// Every run's name whole, in its colour, under the plot: as many lines as
// the chart's width needs, the plot area giving up their height. A name is
// never cut; one wider than the chart breaks over two lines.
void put_legend_under(QChart* chart, const std::vector<RunRecord>& runs) {
    if (runs.empty()) return;
    QStringList entries;
    for (std::size_t i = 0; i < runs.size(); ++i)
        entries << QStringLiteral("<span style=\"color:%1\">━━</span>&nbsp;%2")
                       .arg(run_color(i).name(),
                            runs[i].name.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;")));
    QStringList names;
    for (const RunRecord& r : runs)
        names << r.name;
    auto* legend = new QGraphicsTextItem(chart);
    legend->setObjectName(QStringLiteral("legend"));
    legend->setProperty("names", names);
    legend->setFont(legend_font());
    legend->setHtml(entries.join(QStringLiteral(" &nbsp; ")));
    const auto relayout = [chart, legend] {
        const QRectF area = chart->rect();
        legend->setTextWidth(std::max(40.0, area.width() - 16));
        const qreal h = legend->boundingRect().height();
        const int bottom = int(std::ceil(h)) + 4;
        QMargins m = chart->margins();
        if (m.bottom() != bottom) {
            m.setBottom(bottom);
            chart->setMargins(m);
        }
        legend->setPos(area.left() + 8, area.bottom() - h - 2);
    };
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, relayout);
    relayout();
}

// Adds a line of a run to `chart` on its axes. `in_legend`: the run's one
// entry in the legend (the first piece of a split track); other pieces draw
// only.
QLineSeries* add_line(QChart* chart, const QString& name, const QColor& color, const QList<QPointF>& points,
                      QValueAxis* x, QValueAxis* y, bool in_legend) {
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(color);
    pen.setWidthF(2);
    series->setPen(pen);
    series->replace(points);
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    if (!in_legend) {
        for (QLegendMarker* m : chart->legend()->markers(series))
            m->setVisible(false);
    }
    return series;
}

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

// The points (xs[i], ys[i]) of a run's series, skipping any not finite.
QList<QPointF> points_of(const std::vector<double>& xs, const std::vector<double>& ys, Range& rx, Range& ry) {
    QList<QPointF> points;
    const std::size_t n = std::min(xs.size(), ys.size());
    points.reserve(static_cast<qsizetype>(n));
    for (std::size_t i = 0; i < n; ++i) {
        if (!finite(xs[i], ys[i])) continue;
        points.append(QPointF(xs[i], ys[i]));
        rx.add(xs[i]);
        ry.add(ys[i]);
    }
    return points;
}

void attach_axes(QChart* chart, QValueAxis* x, QValueAxis* y) {
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
}

// A chart of one quantity against another for every run: the time charts
// and the profile.
QChart* xy_chart(const std::vector<RunRecord>& runs, const QString& title, const QString& x_title,
                 const QString& y_title, const std::vector<double> Series::*xs,
                 const std::vector<double> Series::*ys, bool mark_burnout) {
    QChart* chart = new_chart(title);
    QValueAxis* x = make_axis(x_title);
    QValueAxis* y = make_axis(y_title);
    attach_axes(chart, x, y);
    Range rx, ry;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& run = runs[i];
        const Series& s = run.series;
        add_line(chart, run.name, run_color(i), points_of(s.*xs, s.*ys, rx, ry), x, y, true);
        // The burnout: the last powered sample, where the energy stops growing.
        const std::size_t at = s.powered;
        if (mark_burnout && run.burnout && at > 0 && at <= (s.*xs).size() && at <= (s.*ys).size() &&
            finite((s.*xs)[at - 1], (s.*ys)[at - 1])) {
            auto* marker = new QScatterSeries;
            marker->setName(run.name + QStringLiteral(" 燃焼終了"));
            marker->setColor(run_color(i));
            marker->setBorderColor(Qt::white);
            marker->setMarkerSize(11);
            marker->append((s.*xs)[at - 1], (s.*ys)[at - 1]);
            chart->addSeries(marker);
            marker->attachAxis(x);
            marker->attachAxis(y);
            for (QLegendMarker* m : chart->legend()->markers(marker))
                m->setVisible(false);
        }
    }
    set_nice_range(x, rx);
    set_nice_range(y, ry);
    return chart;
}

// The pieces of a ground track: a new piece wherever the track crosses the
// ±180° line, each piece drawn to the edge at the latitude of the crossing.
std::vector<QList<QPointF>> track_pieces(const Series& s) {
    std::vector<QList<QPointF>> pieces(1);
    const std::size_t n = std::min(s.longitude.size(), s.latitude.size());
    bool have_last = false;
    double last_lon = 0, last_lat = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double lon = s.longitude[i], lat = s.latitude[i];
        if (!finite(lon, lat)) continue;
        if (have_last && std::abs(lon - last_lon) > 180) {
            // Eastward (179 -> -179) or westward: the crossing's latitude on
            // the straight line between the two points, unwrapped.
            const double edge = lon < last_lon ? 180 : -180;
            const double unwrapped = lon < last_lon ? lon + 360 : lon - 360;
            const double t = (edge - last_lon) / (unwrapped - last_lon);
            const double cross_lat = last_lat + t * (lat - last_lat);
            pieces.back().append(QPointF(edge, cross_lat));
            pieces.emplace_back();
            pieces.back().append(QPointF(-edge, cross_lat));
        }
        pieces.back().append(QPointF(lon, lat));
        last_lon = lon;
        last_lat = lat;
        have_last = true;
    }
    return pieces;
}

// The world map under a chart's plot area, kept over it exactly as the plot
// area moves and resizes: the image's corners are (-180, 90) and (180, -90),
// which are the plot area's corners on the track's fixed axes. A pale map,
// so that every run's colour stays clear over it.
void put_map_under(QChart* chart, const QImage& map_image) {
    if (map_image.isNull()) return;
    auto* map = new QGraphicsPixmapItem(QPixmap::fromImage(map_image), chart);
    map->setTransformationMode(Qt::SmoothTransformation);
    map->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    map->setOpacity(0.55);
    // Above the plot area's background (0), below its grid and the series.
    map->setZValue(0.5);
    const auto follow = [map, size = map_image.size()](const QRectF& area) {
        map->setPos(area.topLeft());
        map->setTransform(QTransform::fromScale(area.width() / size.width(), area.height() / size.height()));
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, follow);
    follow(chart->plotArea());
}

QChart* track_chart(const std::vector<RunRecord>& runs, const QImage& map_image) {
    QChart* chart = new_chart(QStringLiteral("地上軌跡"));
    QValueAxis* x = make_axis(QStringLiteral("経度 (度)"));
    QValueAxis* y = make_axis(QStringLiteral("緯度 (度)"));
    attach_axes(chart, x, y);
    x->setRange(-180, 180);
    x->setTickCount(13); // every 30°
    y->setRange(-90, 90);
    y->setTickCount(7); // every 30°
    x->setLabelFormat(QStringLiteral("%.0f"));
    y->setLabelFormat(QStringLiteral("%.0f"));
    put_map_under(chart, map_image);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::vector<QList<QPointF>> pieces = track_pieces(runs[i].series);
        for (std::size_t p = 0; p < pieces.size(); ++p)
            add_line(chart, runs[i].name, run_color(i), pieces[p], x, y, p == 0);
    }
    return chart;
}

QChart* plot_chart(ChartKind kind, const std::vector<RunRecord>& runs, const QImage& map_image);

QChart* make_chart(ChartKind kind, const std::vector<RunRecord>& runs, const QImage& map_image) {
    QChart* chart = plot_chart(kind, runs, map_image);
    put_legend_under(chart, runs);
    return chart;
}

QChart* plot_chart(ChartKind kind, const std::vector<RunRecord>& runs, const QImage& map_image) {
    const QString time = QStringLiteral("時間 (s)");
    switch (kind) {
    case ChartKind::Altitude:
        return xy_chart(runs, QStringLiteral("高度"), time, QStringLiteral("高度 (km)"), &Series::time,
                        &Series::altitude, false);
    case ChartKind::Speed:
        return xy_chart(runs, QStringLiteral("速度"), time, QStringLiteral("速度 (km/s)"), &Series::time,
                        &Series::speed, false);
    case ChartKind::Energy:
        return xy_chart(runs, QStringLiteral("比力学的エネルギー ε（● 燃焼終了）"), time,
                        QStringLiteral("ε (MJ/kg)"), &Series::time, &Series::energy, true);
    case ChartKind::Profile:
        return xy_chart(runs, QStringLiteral("高度と地上距離"), QStringLiteral("地上距離 (km)"),
                        QStringLiteral("高度 (km)"), &Series::ground_distance, &Series::altitude, false);
    case ChartKind::Track:
    case ChartKind::All:
        break;
    }
    return track_chart(runs, map_image);
}

QChartView* chart_view(ChartKind kind, const std::vector<RunRecord>& runs, const QImage& map_image,
                       QWidget* parent) {
    auto* view = new QChartView(make_chart(kind, runs, map_image), parent);
    view->setObjectName(QStringLiteral("chart_") + chart_name(kind));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setMinimumSize(240, 180);
    return view;
}

// The five charts in a grid: the three against time above, the profile and
// the wider ground track below.
QWidget* all_charts(const std::vector<RunRecord>& runs, const QImage& map_image, QWidget* parent) {
    auto* all = new QWidget(parent);
    all->setObjectName(QStringLiteral("chart_all"));
    all->setAutoFillBackground(true);
    QPalette pal = all->palette();
    pal.setColor(QPalette::Window, Qt::white);
    all->setPalette(pal);
    auto* grid = new QGridLayout(all);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    grid->addWidget(chart_view(ChartKind::Altitude, runs, map_image, all), 0, 0);
    grid->addWidget(chart_view(ChartKind::Speed, runs, map_image, all), 0, 1);
    grid->addWidget(chart_view(ChartKind::Energy, runs, map_image, all), 0, 2);
    grid->addWidget(chart_view(ChartKind::Profile, runs, map_image, all), 1, 0);
    grid->addWidget(chart_view(ChartKind::Track, runs, map_image, all), 1, 1, 1, 2);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    return all;
}

// Lays out a widget that has not been shown, as showing it would: the
// layouts place the chart views, each chart takes its view's size and lays
// out its plot area (which the map follows), then the legends.
void settle(QWidget& widget) {
    if (QLayout* layout = widget.layout()) layout->activate();
    QList<QChartView*> views = widget.findChildren<QChartView*>();
    if (auto* self = qobject_cast<QChartView*>(&widget)) views.append(self);
    for (QChartView* view : views) {
        QResizeEvent resized(view->size(), view->size());
        QCoreApplication::sendEvent(view, &resized);
        if (QGraphicsLayout* l = view->chart()->layout()) l->activate();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

enum class FileType { Png, Svg };

std::optional<FileType> file_type(const QString& path, QString& why) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("png")) return FileType::Png;
    if (suffix == QStringLiteral("svg")) return FileType::Svg;
    why = QStringLiteral("図のファイルは .png か .svg です: ") + path;
    return std::nullopt;
}

// The SVG's fonts as a list that every viewer can take: the font drawn with
// first, then Japanese Gothic faces of Linux, macOS and Windows, then the
// generic family. Qt writes the one family it was asked for ("ＭＳ Ｐゴシック"),
// which a browser without it replaces by a font with no Japanese.
QByteArray with_font_fallbacks(const QByteArray& svg) {
    static const QStringList gothic = {QStringLiteral("IPAPGothic"),       QStringLiteral("IPAGothic"),
                                       QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Hiragino Sans"),
                                       QStringLiteral("Yu Gothic"),        QStringLiteral("Meiryo"),
                                       QStringLiteral("MS PGothic")};
    QString text = QString::fromUtf8(svg);
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
    QString out;
    qsizetype from = 0;
    for (auto it = family.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QStringList names{m.captured(1)};
        for (const QString& g : gothic)
            if (!names.contains(g, Qt::CaseInsensitive)) names << g;
        QStringList quoted;
        for (const QString& n : names)
            quoted << u'\'' + n.toHtmlEscaped() + u'\'';
        quoted << QStringLiteral("sans-serif");
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += QStringLiteral("font-family=\"") + quoted.join(QStringLiteral(", ")) + u'"';
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out.toUtf8();
}

bool render_to(QWidget& widget, FileType type, const QString& path, QString& why) {
    const QSize size = widget.size();
    if (size.isEmpty()) {
        why = QStringLiteral("図の大きさが 0 です。");
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (type == FileType::Png) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            widget.render(&painter);
        }
        if (!image.save(&buffer, "PNG")) {
            why = QStringLiteral("PNG を作れませんでした。");
            return false;
        }
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setResolution(96); // a pixel of the picture is a pixel (px) of the SVG
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Ruvo SAT 実験記録"));
        QPainter painter;
        if (!painter.begin(&svg)) {
            why = QStringLiteral("SVG を作れませんでした。");
            return false;
        }
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        widget.render(&painter);
        painter.end();
        bytes = with_font_fallbacks(bytes);
    }
    buffer.close();
    QString problem;
    if (!replace_file(path, bytes, problem)) {
        why = QStringLiteral("ファイルに書けません: %1 (%2)").arg(path, problem);
        return false;
    }
    return true;
}

} // namespace

QString chart_name(ChartKind kind) {
    switch (kind) {
    case ChartKind::Altitude:
        return QStringLiteral("altitude");
    case ChartKind::Speed:
        return QStringLiteral("speed");
    case ChartKind::Energy:
        return QStringLiteral("energy");
    case ChartKind::Profile:
        return QStringLiteral("profile");
    case ChartKind::Track:
        return QStringLiteral("track");
    case ChartKind::All:
        break;
    }
    return QStringLiteral("all");
}

std::optional<ChartKind> chart_kind(const QString& name) {
    for (ChartKind k : {ChartKind::Altitude, ChartKind::Speed, ChartKind::Energy, ChartKind::Profile,
                        ChartKind::Track, ChartKind::All}) {
        if (name == chart_name(k)) return k;
    }
    return std::nullopt;
}

QString chart_title(ChartKind kind) {
    switch (kind) {
    case ChartKind::Altitude:
        return QStringLiteral("高度");
    case ChartKind::Speed:
        return QStringLiteral("速度");
    case ChartKind::Energy:
        return QStringLiteral("エネルギー");
    case ChartKind::Profile:
        return QStringLiteral("高度と地上距離");
    case ChartKind::Track:
        return QStringLiteral("地上軌跡");
    case ChartKind::All:
        break;
    }
    return QStringLiteral("すべて");
}

QWidget* make_chart_widget(ChartKind kind, const std::vector<RunRecord>& runs, const QImage& map_image,
                           QWidget* parent) {
    if (kind == ChartKind::All) return all_charts(runs, map_image, parent);
    return chart_view(kind, runs, map_image, parent);
}

QSize chart_minimum_size(ChartKind kind) {
    std::unique_ptr<QWidget> widget(make_chart_widget(kind, {}, {}));
    if (QLayout* layout = widget->layout()) layout->activate();
    return widget->minimumSize().expandedTo(QSize(1, 1));
}

bool write_chart(ChartKind kind, const std::vector<RunRecord>& runs, const QImage& map_image, QSize size,
                 const QString& path, QString& why) {
    const std::optional<FileType> type = file_type(path, why);
    if (!type) return false;
    if (size.width() < 1 || size.height() < 1 || size.width() > 20000 || size.height() > 20000) {
        why = QStringLiteral("図の大きさは 1～20000 ピクセルです。");
        return false;
    }
    std::unique_ptr<QWidget> widget(make_chart_widget(kind, runs, map_image));
    widget->resize(size);
    settle(*widget);
    if (widget->size() != size) {
        const QSize least = chart_minimum_size(kind);
        why = QStringLiteral("図が小さすぎます。このグラフの図は %1x%2 ピクセル以上です。")
                  .arg(least.width())
                  .arg(least.height());
        return false;
    }
    return render_to(*widget, *type, path, why);
}

QStringList legend_names(const QChart& chart) {
    for (QGraphicsItem* item : chart.childItems())
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item); t && t->objectName() == QLatin1String("legend"))
            return t->property("names").toStringList();
    return {};
}

bool write_widget(QWidget& chart, const QString& path, QString& why) {
    const std::optional<FileType> type = file_type(path, why);
    if (!type) return false;
    if (!chart.isVisible()) settle(chart);
    return render_to(chart, *type, path, why);
}

} // namespace ruvo::record
