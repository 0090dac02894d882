// The experiment log's charts: runs overlaid in their own colours with one
// legend entry each, the ground track split at the ±180° line over a map
// that stays under the plot area, the burnout marked in the energy chart, and
// the charts written as PNG and SVG.
//
// A Qt header before the project's: moc reads base/pi.h's <numbers> only
// once the library's configuration (c++config) has been read.
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QtTest>

#include "sim/record/ui/run_charts.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>

#include <cmath>

using namespace ruvo;
using namespace ruvo::record;

namespace {

// A run filled by hand: `powered` samples of a burn of 360 s climbing to
// 500 km, then `coast` samples 7.18 s apart; the track runs east from
// `lon0` by 0.5° a sample, crossing ±180° when it gets there.
RunRecord fake_run(const QString& name, std::size_t powered, std::size_t coast, double lon0 = 100,
                   double climb = 500) {
    // Builds a run by hand. Burn sample i sits at 360·i/(powered−1) s, so with powered 50 sample
    // 49 lands on exactly 360 s. Coast samples then follow 7.18 s apart, starting one step after
    // it. With coast 100 the last sample is at 360 + 100·7.18 = 1078 s, the figure the axis test
    // expects covered. The max with 1 keeps a single powered sample from dividing by zero.
    RunRecord run;
    run.name = name;
    // Every fake run gets a burnout, so the energy chart has a mark to draw for it.
    // energyMarksEachBurnout removes one to test the unmarked case.
    run.burnout = BurnoutValues{};
    Series& s = run.series;
    for (std::size_t i = 0; i < powered + coast; ++i) {
        const bool burn = i < powered;
        const double t =
            burn ? 360.0 * static_cast<double>(i) / static_cast<double>(std::max<std::size_t>(1, powered - 1))
                 : 360 + 7.18 * static_cast<double>(i - powered + 1);
        s.time.push_back(t);
        // Altitude climbs linearly to `climb` at 360 s and then rises 0.01 km a second. For climb
        // 600 the last sample is 600 + 0.01·718 ≈ 607.2 km, the ~607 km the altitude axis must
        // reach.
        s.altitude.push_back(burn ? climb * t / 360 : climb + 0.01 * (t - 360));
        s.speed.push_back(burn ? 7.8 * t / 360 : 7.8);
        s.flight_path_angle.push_back(0);
        // Ground distance only grows with time, so the profile chart's x values rise from sample
        // to sample.
        s.ground_distance.push_back(5 * t);
        s.latitude.push_back(30 * std::sin(static_cast<double>(i) / 40));
        // Each sample moves 0.5° east, and anything past +180 is wrapped by 360. From 120°, sample
        // 120 is exactly 180 and stays. Sample 121 is 180.5, shown as −179.5, and the last, sample
        // 149, is −165.5: one crossing in 150 samples.
        double lon = lon0 + 0.5 * static_cast<double>(i);
        while (lon > 180)
            lon -= 360;
        s.longitude.push_back(lon);
        // Energy rises from −62.5 to −22.5 over the burn and stays flat after it. The burnout
        // sample (powered − 1) is therefore at (360 s, −22.5), where the energy chart's mark
        // should sit.
        s.energy.push_back(burn ? -62.5 + 40 * t / 360 : -22.5);
    }
    // Series::powered counts the burn samples, so index powered − 1 is the burnout sample the
    // charts and the tests look up.
    s.powered = powered;
    return run;
}

// The three runs start at 100°, 110° and 120° and climb to 400, 500 and 600 km. The first ends at
// 174.5° and never crosses; the other two cross ±180°. Their tracks come out in two pieces each,
// which the colour test has to allow for.
std::vector<RunRecord> three_runs() {
    return {fake_run(QStringLiteral("打上げ 1 (仰角 80°)"), 50, 100, 100, 400),
            fake_run(QStringLiteral("打上げ 2"), 50, 100, 110, 500),
            fake_run(QStringLiteral("打上げ 3 (仰角 90°)"), 50, 100, 120, 600)};
}

// The names in the legend as a user sees it, the chart shown (before that
// Qt Charts keeps every marker hidden).
QStringList legend_names(QChart* chart) {
    // Only the first view of the chart's scene is shown, through its top-level window. If the
    // window system never exposes it, a placeholder name is returned so that the comparison fails
    // instead of matching an empty list.
    QWidget* window = chart->scene()->views().value(0)->window();
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return {QStringLiteral("(not shown)")};
    // Qualified so the call goes to the library's function taking a chart reference, not back into
    // this pointer-taking helper.
    return record::legend_names(*chart);
}

// Keeps only the line series and drops scatter marks. Counts, colours and pieces below are then of
// the runs' lines alone; the type check is what makes the static_cast sound.
QList<QLineSeries*> lines(QChart* chart) {
    QList<QLineSeries*> out;
    for (QAbstractSeries* s : chart->series())
        if (s->type() == QAbstractSeries::SeriesTypeLine) out << static_cast<QLineSeries*>(s);
    return out;
}

// Gives null when the widget is not itself a chart view, as with ChartKind::All, which holds
// several. Callers verify the result before using it.
QChart* chart_of(QWidget* w) {
    auto* view = qobject_cast<QChartView*>(w);
    return view ? view->chart() : nullptr;
}

} // namespace

class RunChartsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each kind's name must map back to that same kind, and each kind must have a title. A name no
    // kind has gives nullopt.
    void names() {
        for (ChartKind k : {ChartKind::Altitude, ChartKind::Speed, ChartKind::Energy, ChartKind::Profile,
                            ChartKind::Track, ChartKind::All}) {
            QCOMPARE(chart_kind(chart_name(k)), std::optional<ChartKind>(k));
            QVERIFY(!chart_title(k).isEmpty());
        }
        QCOMPARE(chart_kind(QStringLiteral("heights")), std::nullopt);
    }

    // One row per single chart with the y-axis title it must carry. Profile shares the altitude
    // title, since its y values are heights too.
    void threeRunsThreeColouredEntries_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("axis_y");
        QTest::newRow("altitude") << int(ChartKind::Altitude) << QStringLiteral("高度 (km)");
        QTest::newRow("speed") << int(ChartKind::Speed) << QStringLiteral("速度 (km/s)");
        QTest::newRow("energy") << int(ChartKind::Energy) << QStringLiteral("ε (MJ/kg)");
        QTest::newRow("profile") << int(ChartKind::Profile) << QStringLiteral("高度 (km)");
        QTest::newRow("track") << int(ChartKind::Track) << QStringLiteral("緯度 (度)");
    }
    void threeRunsThreeColouredEntries() {
        QFETCH(int, kind);
        QFETCH(QString, axis_y);
        const std::vector<RunRecord> runs = three_runs();
        std::unique_ptr<QWidget> w(make_chart_widget(ChartKind(kind), runs, QImage()));
        QChart* chart = chart_of(w.get());
        QVERIFY(chart);
        QVERIFY(!chart->title().isEmpty());
        // Legend names are read from the shown chart and must be the runs' names, once each, in
        // run order.
        QCOMPARE(legend_names(chart), QStringList({runs[0].name, runs[1].name, runs[2].name}));
        // One colour per run, the same for every piece of its line.
        QMap<QString, QColor> colour;
        // The first line seen for a name fixes that run's colour. Every later piece, such as the
        // second half of a track split at ±180°, must match it.
        for (QLineSeries* s : lines(chart)) {
            if (!colour.contains(s->name())) colour[s->name()] = s->pen().color();
            QCOMPARE(colour[s->name()], s->pen().color());
        }
        QCOMPARE(colour.size(), 3);
        QSet<QRgb> distinct;
        for (const QColor& c : colour)
            distinct.insert(c.rgb());
        // Three runs must give three different RGB values, not just three map entries.
        QCOMPARE(distinct.size(), 3);
        const auto y = chart->axes(Qt::Vertical);
        QCOMPARE(y.size(), 1);
        QCOMPARE(y[0]->titleText(), axis_y);
        // Every sample drawn: the points of each run's line(s) cover its series.
        qsizetype points = 0;
        for (QLineSeries* s : lines(chart))
            points += s->count();
        // Each run has 50 + 100 samples. Split tracks may add points where they meet the map's
        // edge, so the total is bounded below rather than compared exactly.
        QVERIFY(points >= 3 * 150);
    }

    void allIsTheFiveChartsEachWithTheLegend() {
        const std::vector<RunRecord> runs = three_runs();
        std::unique_ptr<QWidget> w(make_chart_widget(ChartKind::All, runs, QImage()));
        const QList<QChartView*> views = w->findChildren<QChartView*>();
        // All is the five single charts, each in its own view, and each view must carry the full
        // three-name legend.
        QCOMPARE(views.size(), 5);
        for (QChartView* v : views)
            QCOMPARE(legend_names(v->chart()).size(), 3);
    }

    void axesAreNiceAndCoverTheData() {
        std::unique_ptr<QWidget> w(make_chart_widget(ChartKind::Altitude, three_runs(), QImage()));
        QChart* chart = chart_of(w.get());
        auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
        auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        QVERIFY(x && y);
        QCOMPARE(x->titleText(), QStringLiteral("時間 (s)"));
        // Data: 0..1078 s, 0..~607 km.
        QVERIFY(x->min() <= 0 && x->max() >= 1078);
        QVERIFY(y->min() <= 0 && y->max() >= 607);
        QVERIFY(y->max() < 1000);
        // Round figures at the ends.
        QCOMPARE(std::fmod(y->max(), 50.0), 0.0);
    }

    // One run from 120° east crosses +180 once (see fake_run), so its track has to come in two
    // pieces.
    void trackSplitsAtTheAntimeridianWithOneLegendEntry() {
        // From 120° east by 0.5° a sample: 150 samples cross +180 once.
        const std::vector<RunRecord> runs{fake_run(QStringLiteral("東へ"), 50, 100, 120)};
        std::unique_ptr<QWidget> w(make_chart_widget(ChartKind::Track, runs, QImage()));
        QChart* chart = chart_of(w.get());
        const QList<QLineSeries*> pieces = lines(chart);
        // Two pieces but one legend entry: the second piece of a run adds nothing to the legend.
        QCOMPARE(pieces.size(), 2);
        QCOMPARE(legend_names(chart), QStringList{QStringLiteral("東へ")});
        // Within a piece, neighbouring points differ by at most 1° of longitude. A segment drawn
        // across the map would jump about 360°.
        for (QLineSeries* p : pieces) {
            for (int i = 1; i < p->count(); ++i)
                QVERIFY2(std::abs(p->at(i).x() - p->at(i - 1).x()) <= 1, "a line across the map");
        }
        // Drawn to the edges at the same latitude.
        QCOMPARE(pieces[0]->points().last().x(), 180.0);
        QCOMPARE(pieces[1]->points().first().x(), -180.0);
        QCOMPARE(pieces[0]->points().last().y(), pieces[1]->points().first().y());
        // Fixed axes whatever the data.
        auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
        auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        // The track's axes are the whole globe, fixed regardless of the data's extent.
        QCOMPARE(x->min(), -180.0);
        QCOMPARE(x->max(), 180.0);
        QCOMPARE(y->min(), -90.0);
        QCOMPARE(y->max(), 90.0);
    }

    void energyMarksEachBurnout() {
        std::vector<RunRecord> runs = three_runs();
        // With the third run's burnout gone, two marks are expected, one each for the first two
        // runs.
        runs[2].burnout.reset(); // a run that collided in the burn has no burnout to mark
        std::unique_ptr<QWidget> w(make_chart_widget(ChartKind::Energy, runs, QImage()));
        QChart* chart = chart_of(w.get());
        QList<QScatterSeries*> marks;
        for (QAbstractSeries* s : chart->series())
            if (auto* m = qobject_cast<QScatterSeries*>(s)) marks << m;
        QCOMPARE(marks.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const Series& s = runs[i].series;
            QCOMPARE(marks[i]->count(), 1);
            // Each mark is the burnout sample's (time, energy). For fake_run that is (360, −22.5).
            QCOMPARE(marks[i]->at(0), QPointF(s.time[s.powered - 1], s.energy[s.powered - 1]));
            // The i-th line is taken as run i's, since the energy chart draws one unsplit line per
            // run. The mark must share that line's colour.
            QCOMPARE(marks[i]->color(), lines(chart)[i]->pen().color());
        }
        QCOMPARE(legend_names(chart).size(), 3); // the marks are not in the legend
    }

    void mapStaysUnderThePlotArea() {
        // A plain green map: inside the plot area every pixel is its pale
        // green; just outside it none is.
        QImage map(360, 180, QImage::Format_RGB32);
        // A chart with no runs and a solid map image, so any green pixel in the picture comes from
        // the map.
        map.fill(QColor(0, 200, 0));
        std::unique_ptr<QWidget> w(make_chart_widget(ChartKind::Track, {}, map));
        QTemporaryDir dir;
        // One wide size and one nearly square one, so the map must follow the plot area at both
        // aspect ratios.
        for (const QSize size : {QSize(900, 500), QSize(640, 600)}) {
            w->resize(size);
            const QString path = dir.filePath(QStringLiteral("map.png"));
            QString why;
            // write_widget renders the widget at its current size into the file. On failure it
            // puts the reason into `why`.
            QVERIFY2(write_widget(*w, path, why), qPrintable(why));
            const QImage img(path);
            QCOMPARE(img.size(), size);
            const QRect area = chart_of(w.get())->plotArea().toRect();
            // The plot area must fill more than half the width, so the probes below test a real
            // area, not a sliver.
            QVERIFY(area.width() > size.width() / 2);
            // Green counts as green once it leads red and blue by 40. The map may be drawn paler
            // than its fill without failing the check.
            const auto greenish = [&](int x, int y) {
                const QColor c = img.pixelColor(x, y);
                return c.green() > c.red() + 40 && c.green() > c.blue() + 40;
            };
            // Probes 4 px inside each corner must be green. Probes 4 px outside each corner, and
            // outside the middle of the top and left edges, must not be.
            const int in = 4, out = 4;
            for (const QPoint p :
                 {area.topLeft() + QPoint(in, in), area.topRight() + QPoint(-in, in),
                  area.bottomLeft() + QPoint(in, -in), area.bottomRight() + QPoint(-in, -in)})
                QVERIFY2(greenish(p.x(), p.y()),
                         qPrintable(QStringLiteral("inside at %1,%2").arg(p.x()).arg(p.y())));
            for (const QPoint p :
                 {area.topLeft() + QPoint(-out, -out), area.topRight() + QPoint(out, -out),
                  area.bottomLeft() + QPoint(-out, out), area.bottomRight() + QPoint(out, out),
                  QPoint(area.center().x(), area.top() - out), QPoint(area.left() - out, area.center().y())})
                QVERIFY2(!greenish(p.x(), p.y()),
                         qPrintable(QStringLiteral("outside at %1,%2").arg(p.x()).arg(p.y())));
        }
    }

    // A chart of the 実験記録 window at 1366 px (about 400 px wide): every
    // run's name whole under the plot, on as many lines as it needs, inside
    // the chart; the axes' numbers whole.
    void namesAndNumbersWholeInANarrowChart() {
        std::vector<RunRecord> runs = three_runs();
        // The added text makes every name too long for one line at 400 px, so the legend has to
        // wrap.
        for (RunRecord& r : runs)
            r.name += QStringLiteral(" (仰角 80.0°, 質量 30000.0 kg, …)");
        for (ChartKind k : {ChartKind::Speed, ChartKind::Track}) {
            std::unique_ptr<QWidget> w(make_chart_widget(k, runs, QImage()));
            w->resize(400, 300);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            QChart* chart = chart_of(w.get());
            // Qt's own legend is hidden. The names are drawn by a text item named "legend" among
            // the chart's children, which is the item found here.
            QVERIFY(!chart->legend()->isVisible());
            QGraphicsTextItem* legend = nullptr;
            for (QGraphicsItem* item : chart->childItems())
                if (auto* t = dynamic_cast<QGraphicsTextItem*>(item); t && t->objectName() == "legend")
                    legend = t;
            QVERIFY(legend);
            // Non-breaking spaces in the legend's text are turned into plain ones, so the names
            // can be found as they are spelt.
            const QString text = legend->toPlainText().replace(QChar(0xa0), u' ');
            for (const RunRecord& r : runs)
                QVERIFY2(text.contains(r.name), qPrintable(text));
            // Wrapped means more than one line in the document, or a box taller than 30 px.
            QVERIFY(legend->document()->lineCount() > 1 || legend->boundingRect().height() > 30);
            const QRectF at = legend->mapRectToParent(legend->boundingRect());
            // The legend's box, in chart coordinates, must lie inside the chart and start below
            // the bottom of the plot area.
            QVERIFY(chart->rect().contains(at));
            QVERIFY2(at.top() >= chart->plotArea().bottom(), "the names lie under the plot");
            // No axis may have cut its labels short at this width.
            for (QAbstractAxis* a : chart->axes())
                QVERIFY2(!a->labelsTruncated(), qPrintable(a->titleText()));
        }
    }

    void writesPngAndSvg() {
        QTemporaryDir dir;
        const std::vector<RunRecord> runs = three_runs();
        QString why;
        const QString png = dir.filePath(QStringLiteral("all.png"));
        // write_chart builds the chart, renders it at the given size and writes the file. The PNG
        // must come out at exactly 1800×1100.
        QVERIFY2(write_chart(ChartKind::All, runs, QImage(), QSize(1800, 1100), png, why), qPrintable(why));
        QImage img;
        QVERIFY(img.load(png));
        QCOMPARE(img.size(), QSize(1800, 1100));
        // The runs' colours are in the picture.
        QSet<QRgb> seen;
        // Every second pixel is sampled with alpha masked off. More than 20 distinct colours shows
        // that lines and text were drawn, not a blank background.
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                seen.insert(img.pixel(x, y) & 0xffffff);
        QVERIFY(seen.size() > 20);

        // An upper-case ".SVG" suffix is still written as SVG.
        const QString svg = dir.filePath(QStringLiteral("energy.SVG"));
        QVERIFY2(write_chart(ChartKind::Energy, runs, QImage(), QSize(1000, 650), svg, why), qPrintable(why));
        QFile f(svg);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("<svg"));
        QVERIFY(bytes.contains("</svg>"));
        // Fonts a viewer has, ending with the generic family.
        QVERIFY(bytes.contains("font-family="));
        QVERIFY(!bytes.contains("font-family=\"\xEF\xBC\xAD\xEF\xBC\xB3 "
                                "\xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF\""));
        // Splitting on '<' gives one piece per element. Every piece setting a font family must
        // name the CJK family and end the list with the generic sans-serif.
        for (const QByteArray& family : QByteArray(bytes).split('<')) {
            if (!family.contains("font-family=")) continue;
            QVERIFY2(family.contains("'Noto Sans CJK JP'") && family.contains(", sans-serif\""),
                     family.constData());
        }
    }

    // The picture is the size asked for, down to the chart's smallest,
    // and below it refused with that size named: never drawn larger.
    void picturesHaveTheSizeAskedOrAreRefused_data() {
        // One row per kind, named by its chart_name.
        QTest::addColumn<int>("kind");
        for (ChartKind k : {ChartKind::All, ChartKind::Speed, ChartKind::Track})
            QTest::newRow(qPrintable(chart_name(k))) << static_cast<int>(k);
    }
    void picturesHaveTheSizeAskedOrAreRefused() {
        QFETCH(int, kind);
        const auto k = static_cast<ChartKind>(kind);
        // chart_minimum_size gives the smallest picture the kind will draw, never under 200×150.
        const QSize least = chart_minimum_size(k);
        QVERIFY(least.width() >= 200 && least.height() >= 150);
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("c.png"));
        QString why;
        // At the least size, and one just above it, the picture has exactly the size asked for.
        for (const QSize size : {least, least + QSize(1, 3)}) {
            QVERIFY2(write_chart(k, three_runs(), QImage(), size, png, why), qPrintable(why));
            QImage img;
            QVERIFY(img.load(png));
            QCOMPARE(img.size(), size);
        }
        // The file is removed first, so each refused write below can be seen to leave no file.
        QFile::remove(png);
        // Sizes short in either dimension are refused, with the least size named as WxH in `why`.
        // 200×200 is skipped when it is not below the least in either dimension.
        for (const QSize size : {QSize(200, 200), least - QSize(1, 0), least - QSize(0, 1)}) {
            if (size.width() >= least.width() && size.height() >= least.height()) continue;
            QVERIFY(!write_chart(k, three_runs(), QImage(), size, png, why));
            QVERIFY2(why.contains(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())),
                     qPrintable(why));
            QVERIFY(!QFile::exists(png));
        }
    }

    void refusesWhatItCannotWrite_data() {
        // folder.svg is made as a folder inside the temporary one, so the "a folder" row names a
        // path that cannot be opened as a file.
        QTest::addColumn<QString>("name"); // in a fresh folder; "{missing}" is a folder that is not there
        QTest::addColumn<QString>("reason");
        // Suffixes other than .png and .svg are refused with one reason. A missing folder, or a
        // folder standing at the path, gives the other.
        QTest::newRow("pdf") << QStringLiteral("chart.pdf") << QStringLiteral(".png か .svg");
        QTest::newRow("no suffix") << QStringLiteral("chart") << QStringLiteral(".png か .svg");
        QTest::newRow("no folder") << QStringLiteral("missing/chart.png") << QStringLiteral("書けません");
        QTest::newRow("a folder") << QStringLiteral("folder.svg") << QStringLiteral("書けません");
    }
    void refusesWhatItCannotWrite() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.svg")));
        const QString path = dir.filePath(name);
        QString why;
        // write_chart and write_widget must refuse the same paths with the same reasons.
        QVERIFY(!write_chart(ChartKind::Speed, three_runs(), QImage(), QSize(400, 300), path, why));
        QVERIFY2(why.contains(reason), qPrintable(why));
        std::unique_ptr<QWidget> w(make_chart_widget(ChartKind::Speed, three_runs(), QImage()));
        w->resize(400, 300);
        why.clear();
        QVERIFY(!write_widget(*w, path, why));
        QVERIFY2(why.contains(reason), qPrintable(why));
    }

    // Three cases: no runs, one run with no samples, and that run next to a small real one.
    void emptyRunsAndRunsWithoutSamples() {
        QTemporaryDir dir;
        RunRecord bare;
        bare.name = QStringLiteral("未飛行");
        bare.burnout = BurnoutValues{};
        // powered 3 over zero samples must still draw nothing and must not crash a chart.
        bare.series.powered = 3; // inconsistent with no samples: still nothing to draw
        const std::vector<std::vector<RunRecord>> cases{
            {}, {bare}, {bare, fake_run(QStringLiteral("a"), 5, 5)}};
        for (const auto& runs : cases) {
            for (ChartKind k : {ChartKind::Altitude, ChartKind::Speed, ChartKind::Energy, ChartKind::Profile,
                                ChartKind::Track}) {
                std::unique_ptr<QWidget> w(make_chart_widget(k, runs, QImage()));
                QChart* chart = chart_of(w.get());
                QVERIFY(!chart->title().isEmpty());
                // Even with nothing to draw there is a title and one x axis, and the bare run's
                // lines, if any, hold no points.
                QCOMPARE(chart->axes(Qt::Horizontal).size(), 1);
                for (QLineSeries* s : lines(chart))
                    QVERIFY(s->name() != bare.name || s->count() == 0);
            }
            QString why;
            // The five-chart picture is still written when runs are empty or have no samples.
            QVERIFY2(write_chart(ChartKind::All, runs, QImage(), QSize(900, 600),
                                 dir.filePath(QStringLiteral("e.png")), why),
                     qPrintable(why));
        }
    }
};

// QTEST_MAIN provides main(), which runs every private slot as a test. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(RunChartsTest)
#include "run_charts_test.moc"
