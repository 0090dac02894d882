// The 実験記録 window over a log in a temporary folder: one row per run,
// names edited into the log, ticked rows deleted from it, the ticked runs'
// charts overlaid (at most kMaxChartRuns), CSV and JSON of the ticked runs
// (or all), a damaged log. The log is read and written on its keeper's
// thread: each step waits for the keeper (LogKeeper::wait) before looking.
#include "base/testing/recorders.h"
#include "sim/record/experiment_log.h"
#include "sim/record/log_keeper.h"
#include "sim/record/ui/frm_record.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLegendMarker>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace ruvo;
using namespace ruvo::record;

namespace {

// A launch of the default rocket at `elevation` degrees, with a short series:
// the launch point, one powered tick, the burnout, two coast ticks.
RunRecord made_run(double elevation) {
    RunRecord r;
    r.kind = RunKind::Trace;
    r.started = QDateTime(QDate(2026, 12, 13), QTime(10, 0, static_cast<int>(elevation) % 60));
    r.end = flight::FlightEnd::Closed;
    r.launch.LaunchLat = 35;
    r.launch.LaunchLon = 137;
    r.launch.Mass = 20000;
    r.launch.MassRatio = 0.1;
    r.launch.MassFlow = 50;
    r.launch.ExhaustVelocity = 5550;
    r.launch.Azimuth = 30;
    r.launch.Elevation = elevation;
    r.name = QStringLiteral("仰角 %1").arg(elevation);
    BurnoutValues b;
    b.speed = 7.0 + elevation / 1000;
    b.altitude = 300 + elevation;
    b.burn_time = 360;
    b.isp = 580.1;
    b.energy = specific_energy(b.speed, sim::kEarthRadius + b.altitude);
    r.burnout = b;
    ElementValues e;
    e.eccentricity = 0.123456;
    e.semi_major_axis = 7000;
    e.period = 5800.04;
    r.elements = e;
    Series& s = r.series;
    const double alt[5] = {0, 100, b.altitude, b.altitude + 20, b.altitude + 35};
    const double speed[5] = {0.38, 3, b.speed, b.speed - 0.02, b.speed - 0.04};
    for (int i = 0; i < 5; ++i) {
        s.time.push_back(i * 100.0);
        s.altitude.push_back(alt[i]);
        s.speed.push_back(speed[i]);
        s.flight_path_angle.push_back(elevation - 10 * i);
        s.ground_distance.push_back(i * 300.0);
        s.latitude.push_back(35 + i);
        s.longitude.push_back(137 + 3 * i);
        s.energy.push_back(specific_energy(speed[i], sim::kEarthRadius + alt[i]));
    }
    s.powered = 3;
    return r;
}

// A log of runs at the given elevations in a temporary folder, and the
// window over it.
struct Fixture {
    explicit Fixture(std::initializer_list<double> elevations) : log(dir.filePath(kLogFileName)) {
        {
            ExperimentLog writer(log.path());
            for (double el : elevations) {
                RunRecord r = made_run(el);
                writer.put(r);
            }
        }
        window = std::make_unique<FrmRecord>(log, messages);
        window->ask_yes_no = [this](const QString& text) {
            questions << text;
            return answer;
        };
        window->ask_save_path = [this](const QString&, const QString&, const QString&) { return save_path; };
        window->reload();
        log.wait();
    }
    ~Fixture() { window.reset(); }
    // The runs in the log as it stands, whole.
    std::vector<RunRecord> file_runs() {
        log.wait();
        ExperimentLog reader(log.path());
        std::vector<RunRecord> runs;
        reader.read_all([&](RunRecord&& r) {
            runs.push_back(std::move(r));
            return true;
        });
        return runs;
    }
    QString cell(int row, int column) const { return window->ui().table->item(row, column)->text(); }

    QTemporaryDir dir;
    LogKeeper log;
    testing::RecordingMessages messages;
    std::unique_ptr<FrmRecord> window;
    QStringList questions;
    bool answer = true;
    QString save_path;
};

// The runs a chart widget of make_chart_widget shows, as its legends name
// them (one entry per run; the burnout marks are left out of it).
QStringList legend_names(QWidget* chart) {
    QList<QChartView*> views = chart->findChildren<QChartView*>();
    if (auto* v = qobject_cast<QChartView*>(chart)) views.prepend(v);
    QStringList names;
    for (QChartView* v : views)
        names << record::legend_names(*v->chart());
    return names;
}

} // namespace

class FrmRecordTest : public QObject {
    Q_OBJECT
  private slots:
    void oneRowPerRunWithTheTraceWindowsDigits() {
        Fixture f({80, 85, 90});
        QCOMPARE(f.window->windowTitle(), QStringLiteral("実験記録"));
        QCOMPARE(f.window->ui().table->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(f.cell(row, FrmRecord::ColId), QString::number(row + 1));
            QCOMPARE(f.cell(row, FrmRecord::ColName), QStringLiteral("仰角 %1").arg(80 + 5 * row));
            QCOMPARE(f.cell(row, FrmRecord::ColElevation), QString::number(80 + 5 * row));
            QCOMPARE(f.cell(row, FrmRecord::ColKind), QStringLiteral("打上げ"));
        }
        // The blue boxes' patterns: ##0.000, ######0.0, 0.00000, ######0.0.
        QCOMPARE(f.cell(0, FrmRecord::ColAttainV), QStringLiteral("7.080"));
        QCOMPARE(f.cell(0, FrmRecord::ColAttainA), QStringLiteral("380.0"));
        QCOMPARE(f.cell(0, FrmRecord::ColE), QStringLiteral("0.12346"));
        QCOMPARE(f.cell(0, FrmRecord::ColPeriod), QStringLiteral("5800.0"));
        QCOMPARE(f.cell(0, FrmRecord::ColMassRatio), QStringLiteral("0.1"));
        QVERIFY(f.messages.shown.empty());
    }

    void aRunWithoutBurnoutLeavesItsCellsEmpty() {
        QTemporaryDir dir;
        {
            ExperimentLog log(dir.filePath(kLogFileName));
            RunRecord r = made_run(85);
            r.burnout.reset();
            r.elements.reset();
            r.series.powered = r.series.size();
            QVERIFY(log.put(r).ok);
        }
        LogKeeper keeper(dir.filePath(kLogFileName));
        testing::RecordingMessages messages;
        FrmRecord w(keeper, messages);
        w.reload();
        keeper.wait();
        QCOMPARE(w.ui().table->rowCount(), 1);
        for (int c : {FrmRecord::ColAttainV, FrmRecord::ColAttainA, FrmRecord::ColE, FrmRecord::ColPeriod})
            QVERIFY(w.ui().table->item(0, c)->text().isEmpty());
    }

    void aNameEditedInPlaceIsWrittenToTheLog() {
        Fixture f({80, 85, 90});
        f.window->ui().table->item(1, FrmRecord::ColName)->setText(QStringLiteral("  重いロケット "));
        QCOMPARE(f.file_runs()[1].name, QStringLiteral("重いロケット"));
        QCOMPARE(f.file_runs()[0].name, QStringLiteral("仰角 80"));
        QTRY_COMPARE(f.cell(1, FrmRecord::ColName), QStringLiteral("重いロケット"));

        // An emptied name is not taken: the old one comes back.
        f.window->ui().table->item(1, FrmRecord::ColName)->setText(QStringLiteral(" "));
        QCOMPARE(f.file_runs()[1].name, QStringLiteral("重いロケット"));
        QTRY_COMPARE(f.cell(1, FrmRecord::ColName), QStringLiteral("重いロケット"));

        // A name of a whole page is kept to its first kMaxNameLength characters.
        f.window->ui().table->item(2, FrmRecord::ColName)->setText(QString(100000, QLatin1Char('x')));
        QCOMPARE(f.file_runs()[2].name, QString(kMaxNameLength, QLatin1Char('x')));
        QTRY_COMPARE(f.cell(2, FrmRecord::ColName), QString(kMaxNameLength, QLatin1Char('x')));
        QVERIFY(f.messages.shown.empty());
    }

    void tickedRowsAreDeletedAfterTheQuestion() {
        Fixture f({80, 85, 90});
        // Nothing ticked: told, nothing asked.
        f.window->delete_ticked();
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(f.questions.isEmpty());

        f.window->set_ticked(1, true);
        f.window->set_ticked(3, true);
        QCOMPARE(f.window->ticked(), (std::vector<std::int64_t>{1, 3}));
        f.answer = false;
        f.window->ui().cmdDelete->click();
        QCOMPARE(f.questions.size(), 1);
        QVERIFY(f.questions[0].contains(QStringLiteral("2 件")));
        QCOMPARE(f.file_runs().size(), size_t(3));

        f.answer = true;
        f.window->ui().cmdDelete->click();
        const std::vector<RunRecord> left = f.file_runs();
        QCOMPARE(left.size(), size_t(1));
        QCOMPARE(left[0].id, std::int64_t(2));
        QCOMPARE(f.window->ui().table->rowCount(), 1);
        QCOMPARE(f.cell(0, FrmRecord::ColId), QStringLiteral("2"));
        QVERIFY(f.window->ticked().empty());
    }

    void tickedRunsAreChartedOverEachOther() {
        Fixture f({80, 85, 90});
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QVERIFY(f.window->current_chart() == nullptr);
        f.window->ui().cmdAll->click();
        QCOMPARE(f.window->ticked().size(), size_t(3));
        f.log.wait();
        QVERIFY(f.window->current_chart() != nullptr);
        for (ChartKind k : {ChartKind::Altitude, ChartKind::Energy}) {
            const auto tab =
                std::find(FrmRecord::kTabs.begin(), FrmRecord::kTabs.end(), k) - FrmRecord::kTabs.begin();
            f.window->ui().tabs->setCurrentIndex(static_cast<int>(tab));
            QWidget* chart = f.window->current_chart();
            QVERIFY(chart);
            QTRY_COMPARE(legend_names(chart),
                         QStringList({QStringLiteral("仰角 80"), QStringLiteral("仰角 85"),
                                      QStringLiteral("仰角 90")}));
        }
        // One unticked: two runs; none: no chart.
        f.window->set_ticked(2, false);
        f.log.wait();
        QTRY_COMPARE(legend_names(f.window->current_chart()),
                     QStringList({QStringLiteral("仰角 80"), QStringLiteral("仰角 90")}));
        f.window->ui().cmdNone->click();
        QVERIFY(f.window->current_chart() == nullptr);
        f.window->save_chart(false);
        QCOMPARE(f.messages.shown.size(), size_t(1));
    }

    // Ticking more runs than the charts draw: the first kMaxChartRuns are
    // drawn, the hint says how many are left out, and unticking brings the
    // hint back.
    void tickingManyRunsDrawsTheFirstAndSaysSo() {
        QTemporaryDir dir;
        const int count = static_cast<int>(kMaxChartRuns) + 7;
        {
            ExperimentLog log(dir.filePath(kLogFileName));
            for (int i = 0; i < count; ++i) {
                RunRecord r = made_run(30 + i);
                QVERIFY(log.put(r).ok);
            }
        }
        LogKeeper keeper(dir.filePath(kLogFileName));
        testing::RecordingMessages messages;
        FrmRecord w(keeper, messages);
        const QString hint = w.ui().lblHint->text();
        w.show();
        w.reload();
        keeper.wait();
        w.ui().tabs->setCurrentIndex(1); // the altitude chart alone
        w.tick_all(true);
        keeper.wait();
        QVERIFY2(w.ui().lblHint->text().contains(
                     QStringLiteral("%1 件のうち、初めの %2 件").arg(count).arg(kMaxChartRuns)),
                 qPrintable(w.ui().lblHint->text()));
        QTRY_COMPARE(legend_names(w.current_chart()).size(), qsizetype(kMaxChartRuns));
        QCOMPARE(legend_names(w.current_chart()).first(), QStringLiteral("仰角 30"));
        w.tick_all(false);
        QCOMPARE(w.ui().lblHint->text(), hint);
        QVERIFY(messages.shown.empty());
    }

    void theShownChartIsSavedAsPngAndSvg() {
        Fixture f({80, 85});
        f.window->show();
        f.window->tick_all(true);
        f.log.wait();
        for (const char* suffix : {"png", "svg"}) {
            f.save_path = f.dir.filePath(QStringLiteral("chart"));
            f.window->save_chart(QLatin1String(suffix) == QLatin1String("svg"));
            QFile out(f.save_path + QLatin1Char('.') + QLatin1String(suffix));
            QVERIFY2(out.exists(), suffix);
            QVERIFY(out.size() > 0);
        }
        QVERIFY(f.messages.shown.empty());
    }

    // CSV (with the series CSV beside it) and JSON: the ticked runs, or all
    // when none is ticked.
    void csvAndJsonHoldTheTickedRunsOrAll() {
        Fixture f({80, 85, 90});
        QVERIFY(f.window->ui().lblRule->text().contains(QStringLiteral("なければ全部")));
        f.save_path = f.dir.filePath(QStringLiteral("all"));
        f.window->ui().cmdCsv->click();
        f.log.wait();
        QFile all(f.dir.filePath(QStringLiteral("all.csv")));
        QVERIFY(all.open(QIODevice::ReadOnly));
        const QByteArray bytes = all.readAll();
        QVERIFY(bytes == csv_bytes(f.file_runs()));
        QFile series(f.dir.filePath(QStringLiteral("all_series.csv")));
        QVERIFY(series.open(QIODevice::ReadOnly));
        QCOMPARE(series.readAll().count("\r\n"), qsizetype(1 + 3 * 5)); // the header, five samples a run
        // The user is told where the second file went.
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(f.messages.shown[0].text.contains(QStringLiteral("all_series.csv")));
        f.messages.shown.clear();

        f.window->set_ticked(2, true);
        f.save_path = f.dir.filePath(QStringLiteral("one.json"));
        f.window->ui().cmdJson->click();
        f.log.wait();
        QFile one(f.save_path);
        QVERIFY(one.open(QIODevice::ReadOnly));
        const QByteArray json = one.readAll();
        QCOMPARE(json, log_bytes({f.file_runs()[1]}));
        QVERIFY(f.messages.shown.empty());

        // A dialog cancelled writes nothing; a folder that is not there is told.
        f.save_path.clear();
        f.window->save_csv();
        f.log.wait();
        QVERIFY(f.messages.shown.empty());
        f.save_path = f.dir.filePath(QStringLiteral("no/such/folder/x.csv"));
        f.window->save_csv();
        f.log.wait();
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(f.messages.shown[0].text.contains(QStringLiteral("保存できませんでした")));
        QVERIFY2(f.messages.shown[0].text.contains(QStringLiteral("ありません")),
                 qPrintable(f.messages.shown[0].text));

        // Saving over the log itself, or under the old log's name beside it
        // (which the next start would import), is refused; the log keeps
        // all three runs.
        for (const QString& name : {QStringLiteral("ruvo_log.json"), QStringLiteral("ruvo_log")}) {
            f.messages.shown.clear();
            f.save_path = f.dir.filePath(name);
            f.window->save_json();
            f.log.wait();
            QCOMPARE(f.messages.shown.size(), size_t(1));
            QVERIFY(f.messages.shown[0].text.contains(QStringLiteral("実験記録のファイルです")));
            QCOMPARE(f.file_runs().size(), size_t(3));
        }
        QVERIFY(!QFile::exists(f.dir.filePath(kOldLogFileName)));
    }

    // CSV, JSON, PNG and SVG never land on a file the programs read: the
    // presets of the working folder, by their name in any case, through a
    // link, or the mesh; the file keeps its bytes and the save is told.
    void everySaveRefusesTheProgramsOwnFiles() {
        Fixture f({80, 85});
        f.window->show();
        f.window->tick_all(true);
        // The charts are prepared on the log's thread.
        f.log.wait();
        const QDir work(f.dir.path());
        const QByteArray kept = "\"種子島から\",30,0,0\r\n";
        const char* own[] = {"orbit_p7.csv", "planets2.csv", "worldmap.png", "splash_earth.png"};
        for (const char* name : own) {
            QFile file(work.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kept);
        }
        QTemporaryDir documents;
        const QDir docs(documents.path());
        for (const char* link : {"link.csv", "link.json", "link.svg"})
            QVERIFY(QFile::link(work.filePath(QStringLiteral("orbit_p7.csv")),
                                docs.filePath(QLatin1String(link))));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        const struct {
            const char* what;
            std::function<void()> save;
            QString target;
        } cases[] = {
            {"CSV over the presets", [&] { f.window->save_csv(); },
             work.filePath(QStringLiteral("orbit_p7.csv"))},
            {"in capitals", [&] { f.window->save_csv(); }, work.filePath(QStringLiteral("ORBIT_P7.CSV"))},
            {"the suffix added", [&] { f.window->save_csv(); }, work.filePath(QStringLiteral("planets2"))},
            {"CSV through a link", [&] { f.window->save_csv(); }, docs.filePath(QStringLiteral("link.csv"))},
            {"JSON through a link", [&] { f.window->save_json(); },
             docs.filePath(QStringLiteral("link.json"))},
            {"PNG over the map", [&] { f.window->save_chart(false); },
             work.filePath(QStringLiteral("worldmap.png"))},
            {"PNG over a picture", [&] { f.window->save_chart(false); },
             work.filePath(QStringLiteral("Splash_Earth"))},
            {"SVG through a link", [&] { f.window->save_chart(true); },
             docs.filePath(QStringLiteral("link.svg"))},
        };
        for (const auto& c : cases) {
            f.messages.shown.clear();
            f.save_path = c.target;
            c.save();
            QVERIFY2(f.messages.shown.size() == 1, c.what);
            QVERIFY2(f.messages.shown[0].text.contains(QStringLiteral("プログラムが読み込むファイル")),
                     c.what);
        }
        QDir::setCurrent(before);
        for (const char* name : own) {
            QFile file(work.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), kept);
        }
        QVERIFY(QFileInfo(docs.filePath(QStringLiteral("link.csv"))).isSymLink());
        QCOMPARE(f.file_runs().size(), size_t(2));
    }

    void aDamagedLogIsToldAndTheWindowOpensEmpty() {
        QTemporaryDir dir;
        const QString path = dir.filePath(kLogFileName);
        QFile bad(path);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("{\"runs\": [ this is not a database");
        bad.close();
        LogKeeper keeper(path);
        testing::RecordingMessages messages;
        FrmRecord w(keeper, messages);
        w.reload();
        keeper.wait();
        QCOMPARE(messages.shown.size(), size_t(1));
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("壊れている")));
        QCOMPARE(w.ui().table->rowCount(), 0);
        // The damaged bytes are kept under another name.
        bool kept = false;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            if (name != kLogFileName && f.open(QIODevice::ReadOnly) && f.readAll().contains("not a database"))
                kept = true;
        }
        QVERIFY(kept);
    }

    // A run ending elsewhere: the table shows it, the ticks stay.
    // Scrolled sideways to the last columns, the tick column stays at the
    // left, and a tick there ticks the run.
    void theTickColumnStaysInViewWhenScrolledSideways() {
        Fixture f({80, 85, 90});
        f.window->resize(480, 600);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTableWidget* table = f.window->ui().table;
        QTableView* frozen = f.window->ui().frozenTicks;
        QScrollBar* across = table->horizontalScrollBar();
        QVERIFY(across->maximum() > 0);
        across->setValue(across->maximum());
        QVERIFY(frozen->isVisible());
        QCOMPARE(frozen->model(), table->model());
        QCOMPARE(frozen->geometry().left(), table->frameWidth());
        QCOMPARE(frozen->columnWidth(0), table->columnWidth(0));
        for (int c = 1; c < FrmRecord::ColumnCount; ++c)
            QVERIFY(frozen->isColumnHidden(c));

        const QModelIndex second = frozen->model()->index(1, FrmRecord::ColTick);
        QStyleOptionViewItem option;
        option.initFrom(frozen);
        option.rect = frozen->visualRect(second);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect check =
            frozen->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, frozen);
        QVERIFY(frozen->viewport()->rect().contains(check.center()));
        QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, check.center());
        QCOMPARE(f.window->ticked(), std::vector<std::int64_t>{2});
    }

    void reloadingKeepsTheTicks() {
        Fixture f({80, 85});
        f.window->set_ticked(2, true);
        {
            ExperimentLog other(f.log.path());
            RunRecord r = made_run(90);
            QVERIFY(other.put(r).ok);
        }
        f.window->reload();
        f.log.wait();
        QCOMPARE(f.window->ui().table->rowCount(), 3);
        QCOMPARE(f.window->ticked(), (std::vector<std::int64_t>{2}));
        QCOMPARE(f.window->ui().table->item(1, FrmRecord::ColTick)->checkState(), Qt::Checked);
    }

    // A window closed while the log is read: the answer is dropped.
    void anAnswerForAClosedWindowIsDropped() {
        Fixture f({80});
        f.window->tick_all(true);
        f.window->reload();
        f.window.reset();
        f.log.wait();
        QVERIFY(f.messages.shown.empty());
    }
};

QTEST_MAIN(FrmRecordTest)
#include "frm_record_test.moc"
