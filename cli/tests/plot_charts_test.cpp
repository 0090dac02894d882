// ruvo plot as the program runs it: the runs flown, drawn with the
// experiment log's Qt Charts over the world map and written to a file.
//
// A Qt header before the project's: moc reads base/pi.h's <numbers> only
// once the library's configuration (c++config) has been read.
#include <QtTest>

#include "cli/commands.h"
#include "cli/ui/chart_file_writer.h"
#include "sim/record/run_record.h"
#include "sim/record/ui/run_charts.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QLegend>
#include <QLegendMarker>
#include <QTemporaryDir>

#include <sstream>

using namespace ruvo;
using namespace ruvo::cli;

namespace {

// The program's writer, keeping the runs it was given.
struct KeepingWriter : ChartFileWriter {
    using ChartFileWriter::ChartFileWriter;
    std::vector<record::RunRecord> runs;
    bool write(const QString& chart, const std::vector<record::RunRecord>& given, QSize size,
               const QString& path, QString& why) override {
        runs = given;
        return ChartFileWriter::write(chart, given, size, path, why);
    }
};

} // namespace

class PlotChartsTest : public QObject {
    Q_OBJECT

  private slots:
    void threeElevationsGiveThreeRunsAndAPng() {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("cmp.png"));
        KeepingWriter charts(QImage(QStringLiteral(RUVO_SOURCE_DIR "/assets/worldmap.png")));
        std::ostringstream out, err;
        CliIo io{out, err, &charts};
        QCOMPARE(run_cli({"plot", "--elevation", "80,85,90", "--out", png}, io), 0);
        QCOMPARE(QString::fromStdString(err.str()), QString());
        QImage img;
        QVERIFY(img.load(png));
        QCOMPARE(img.size(), QSize(1800, 1100));

        // Three legend entries in each of the five charts, with the runs' names.
        QCOMPARE(charts.runs.size(), std::size_t(3));
        std::unique_ptr<QWidget> all(
            record::make_chart_widget(record::ChartKind::All, charts.runs, QImage()));
        all->resize(1800, 1100);
        all->show();
        QVERIFY(QTest::qWaitForWindowExposed(all.get()));
        const QList<QChartView*> views = all->findChildren<QChartView*>();
        QCOMPARE(views.size(), 5);
        for (QChartView* v : views) {
            QCOMPARE(record::legend_names(*v->chart()),
                     QStringList({charts.runs[0].name, charts.runs[1].name, charts.runs[2].name}));
        }
        QVERIFY(charts.runs[0].name.contains(QStringLiteral("80")));
    }

    void anSvgOfOneChart() {
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("e.svg"));
        ChartFileWriter charts{QImage()};
        std::ostringstream out, err;
        CliIo io{out, err, &charts};
        QCOMPARE(
            run_cli({"plot", "--azimuth", "30,210", "--coast-ticks", "50", "--chart", "track", "--out", svg},
                    io),
            0);
        QFile f(svg);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("<svg"));
    }

    // A folder where the picture should go: flown, then not written, told in
    // Japanese (status 1); a folder that is not there: refused before any
    // flight (status 2).
    void aFileThatCannotBeWritten() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
        ChartFileWriter charts{QImage()};
        std::ostringstream out, err;
        CliIo io{out, err, &charts};
        QCOMPARE(
            run_cli({"plot", "--coast-ticks", "1", "--out", dir.filePath(QStringLiteral("taken.png"))}, io),
            1);
        QVERIFY2(QString::fromStdString(err.str()).contains(QStringLiteral("書けません")), err.str().c_str());
        QVERIFY2(QString::fromStdString(err.str()).contains(QStringLiteral("フォルダーです")),
                 err.str().c_str());
        std::ostringstream out2, err2;
        CliIo io2{out2, err2, &charts};
        QCOMPARE(run_cli({"plot", "--coast-ticks", "1", "--out", dir.filePath(QStringLiteral("no/such.png"))},
                         io2),
                 2);
        QCOMPARE(out2.str(), std::string());
        QVERIFY(QString::fromStdString(err2.str()).contains(QStringLiteral("フォルダーがありません")));
    }

    // The picture has the size asked for, down to the chart's smallest.
    void thePictureHasTheSizeAsked() {
        QTemporaryDir dir;
        ChartFileWriter charts{QImage()};
        const QSize least = charts.minimum_size(QStringLiteral("all"));
        const QString png = dir.filePath(QStringLiteral("least.png"));
        std::ostringstream out, err;
        CliIo io{out, err, &charts};
        const QString size = QStringLiteral("%1x%2").arg(least.width()).arg(least.height());
        QCOMPARE(run_cli({"plot", "--coast-ticks", "1", "--size", size, "--out", png}, io), 0);
        QImage img;
        QVERIFY(img.load(png));
        QCOMPARE(img.size(), least);
        QVERIFY2(out.str().find(size.toStdString()) != std::string::npos, out.str().c_str());
    }
};

QTEST_MAIN(PlotChartsTest)
#include "plot_charts_test.moc"
