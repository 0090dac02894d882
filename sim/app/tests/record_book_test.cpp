// Runs into the experiment log, wired as ruvo_sat wires them: a launch of the
// trace window and a jet experiment of the thrust window each end up as one
// run in the log; the 実験記録 button opens the window, which follows the log.
// The log is written on its keeper's thread: each look at it waits for the
// keeper first (RecordBook::wait).
#include "base/testing/recorders.h"
#include "sim/app/wiring/simulator.h"
#include "sim/flight/presenter.h"
#include "sim/flight/ui/frm_trace.h"
#include "sim/params/ui/frm_parameter.h"
#include "sim/record/experiment_log.h"
#include "sim/record/ui/frm_record.h"
#include "sim/thrust/ui/frm_thrust.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace ruvo;

namespace {

struct Fixture {
    Fixture()
        : simulator(QStringLiteral(RUVO_SOURCE_DIR "/assets/planets2.csv")), parameter(simulator.state) {
        sim::set_screen_geometry(simulator.state, app::hidden_window_sizes());
        simulator.log_path = dir.filePath(record::kLogFileName);
        parameter.set_messages(&messages);
        parameter.init();
        wiring = std::make_unique<app::ParameterWiring>(simulator, parameter, launcher, &messages);
        wiring->run_commit().set_trajectory_path(dir.filePath(QStringLiteral("orb_data.csv")));
        parameter.show();
    }
    ~Fixture() { wiring.reset(); }

    // OK, start and the count-down: the flight is about to tick.
    flight::FrmTrace* launch() {
        parameter.ui().cmdOK->click();
        flight::FrmTrace* t = wiring->run_commit().trace();
        t->start_clicked();
        for (int i = 0; i < 4; ++i)
            t->count_down_tick();
        return t;
    }
    static void fly_to_burnout(flight::FrmTrace* t, sim::SimState& s) {
        while (s.BurnOver == 0)
            t->trace_tick();
    }
    void flush_deletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void wait() {
        if (wiring) wiring->record_book().wait();
    }
    std::vector<record::RunRecord> file_runs() {
        wait();
        record::ExperimentLog log(simulator.log_path);
        std::vector<record::RunRecord> runs;
        log.read_all([&](record::RunRecord&& run) {
            runs.push_back(std::move(run));
            return true;
        });
        return runs;
    }

    QTemporaryDir dir;
    app::Simulator simulator;
    testing::RecordingMessages messages;
    testing::RecordingLauncher launcher;
    params::FrmParameter parameter;
    std::unique_ptr<app::ParameterWiring> wiring;
};

} // namespace

class RecordBookTest : public QObject {
    Q_OBJECT
  private slots:
    // Kept when the burn ends, replaced when the run is closed: one run.
    void aTraceRunEndsUpAsOneRun() {
        Fixture f;
        f.parameter.ui().txtElevation->setText(QStringLiteral("80"));
        QPointer<flight::FrmTrace> t = f.launch();
        f.fly_to_burnout(t, f.simulator.state);
        std::vector<record::RunRecord> runs = f.file_runs();
        QCOMPARE(runs.size(), size_t(1));
        QVERIFY(runs[0].burnout.has_value());
        QCOMPARE(runs[0].kind, record::RunKind::Trace);
        QCOMPARE(runs[0].launch.Elevation, 80.0);
        const size_t at_burnout = runs[0].series.size();

        for (int i = 0; i < 5; ++i)
            t->trace_tick();
        t->ui().cmdClose->click();
        f.flush_deletions();
        runs = f.file_runs();
        QCOMPARE(runs.size(), size_t(1));
        QCOMPARE(runs[0].end, flight::FlightEnd::Closed);
        QCOMPARE(runs[0].series.size(), at_burnout + 5);
        // Only the burnout notice: a normal run gets no message of its record.
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].text, QStringLiteral("噴射が終了しました。"));
    }

    void aRunClosedBeforeItFlewIsNotKept() {
        Fixture f;
        f.parameter.ui().cmdOK->click();
        f.wiring->run_commit().trace()->start_clicked();
        f.wiring->run_commit().trace()->ui().cmdClose->click();
        f.flush_deletions();
        QVERIFY(f.file_runs().empty());
        QVERIFY(f.messages.shown.empty());
    }

    // What the user does to a run in the log while it coasts stays done.
    void aRenameOrDeletionDuringTheCoastStays() {
        for (const bool remove : {false, true}) {
            Fixture f;
            QPointer<flight::FrmTrace> t = f.launch();
            f.fly_to_burnout(t, f.simulator.state);
            f.wait();
            record::ExperimentLog other(f.simulator.log_path);
            other.load();
            QCOMPARE(other.runs().size(), size_t(1));
            if (remove)
                other.remove({other.runs()[0].id});
            else
                other.rename(other.runs()[0].id, QStringLiteral("東向き"));
            t->trace_tick();
            t->ui().cmdClose->click();
            f.flush_deletions();
            const std::vector<record::RunRecord> runs = f.file_runs();
            if (remove) {
                QVERIFY(runs.empty());
            } else {
                QCOMPARE(runs.size(), size_t(1));
                QCOMPARE(runs[0].name, QStringLiteral("東向き"));
                QCOMPARE(runs[0].end, flight::FlightEnd::Closed);
            }
        }
    }

    // The program quitting during a run keeps the run so far.
    void aRunOpenAtTheEndIsKept() {
        Fixture f;
        QPointer<flight::FrmTrace> t = f.launch();
        for (int i = 0; i < 3; ++i)
            t->trace_tick();
        f.wiring.reset();
        QVERIFY(t.isNull());
        const std::vector<record::RunRecord> runs = f.file_runs();
        QCOMPARE(runs.size(), size_t(1));
        QVERIFY(!runs[0].burnout.has_value());
        QCOMPARE(runs[0].end, flight::FlightEnd::Closed);
    }

    void aJetExperimentEndsUpAsOneRun() {
        Fixture f;
        QTest::mouseClick(f.parameter.ui().cmdThrust, Qt::LeftButton);
        auto* thrust = f.parameter.findChild<thrust::FrmThrust*>();
        QVERIFY(thrust);
        QTest::mouseClick(thrust->ui().cmdJet, Qt::LeftButton);
        QVERIFY(!thrust->jet_running());
        QCOMPARE(f.messages.shown.size(), size_t(1)); // the report only
        const std::vector<record::RunRecord> runs = f.file_runs();
        QCOMPARE(runs.size(), size_t(1));
        QCOMPARE(runs[0].kind, record::RunKind::Jet);
        QCOMPARE(runs[0].end, flight::FlightEnd::BurnedOut);
        QVERIFY(runs[0].burnout.has_value());
        QVERIFY(runs[0].series.size() > 2);
        QCOMPARE(runs[0].launch.Mass, 20000.0);
    }

    // The button opens the window; a run ending while it is open shows in
    // its table, the ticks kept.
    void theWindowFollowsTheLog() {
        Fixture f;
        QTest::mouseClick(f.parameter.ui().cmdRecord, Qt::LeftButton);
        record::FrmRecord* w = f.wiring->record_book().window();
        f.wait();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("実験記録"));
        QCOMPARE(w->ui().table->rowCount(), 0);

        QPointer<flight::FrmTrace> t = f.launch();
        f.fly_to_burnout(t, f.simulator.state);
        f.wait();
        QCOMPARE(w->ui().table->rowCount(), 1);
        w->set_ticked(1, true);
        t->ui().cmdClose->click();
        f.flush_deletions();
        f.wait();
        QCOMPARE(w->ui().table->rowCount(), 1);
        QCOMPARE(w->ticked(), (std::vector<std::int64_t>{1}));
        QCOMPARE(w->ui().table->item(0, record::FrmRecord::ColEnd)->text(),
                 QString::fromStdString(flight::end_text(flight::FlightEnd::Closed)));

        // A second press brings the same window forward.
        QTest::mouseClick(f.parameter.ui().cmdRecord, Qt::LeftButton);
        QCOMPARE(f.wiring->record_book().window(), w);
    }

    // A log that cannot be written is told once per hand-out, with its
    // reason; the run goes on.
    void aLogThatCannotBeWrittenIsTold() {
        Fixture f;
        f.wiring.reset();
        f.simulator.log_path = f.dir.filePath(QStringLiteral("no/such/folder/ruvo_log.db"));
        f.wiring = std::make_unique<app::ParameterWiring>(f.simulator, f.parameter, f.launcher, &f.messages);
        QPointer<flight::FrmTrace> t = f.launch();
        f.fly_to_burnout(t, f.simulator.state);
        f.wait();
        QCOMPARE(f.messages.shown.size(), size_t(2));
        QCOMPARE(f.messages.shown[0].text, QStringLiteral("噴射が終了しました。"));
        QVERIFY2(f.messages.shown[1].text.contains(QStringLiteral("ありません")),
                 qPrintable(f.messages.shown[1].text));
        QVERIFY(!t.isNull());
        t->ui().cmdClose->click();
        f.flush_deletions();
        f.wait();
        QCOMPARE(f.messages.shown.size(), size_t(3));
    }

    // An old log of an earlier version beside the new one's place: its runs
    // show in the window, and the user is told where the old file went.
    void theOldJsonLogShowsInTheWindow() {
        Fixture f;
        f.wiring.reset();
        QFile old(f.dir.filePath(record::kOldLogFileName));
        QVERIFY(old.open(QIODevice::WriteOnly));
        record::RunRecord run;
        run.id = 4;
        run.name = QStringLiteral("去年の打上げ");
        run.started = QDateTime(QDate(2025, 12, 13), QTime(10, 0));
        old.write(record::log_bytes({run}));
        old.close();
        f.wiring = std::make_unique<app::ParameterWiring>(f.simulator, f.parameter, f.launcher, &f.messages);
        QTest::mouseClick(f.parameter.ui().cmdRecord, Qt::LeftButton);
        f.wait();
        record::FrmRecord* w = f.wiring->record_book().window();
        QCOMPARE(w->ui().table->rowCount(), 1);
        QCOMPARE(w->ui().table->item(0, record::FrmRecord::ColName)->text(), QStringLiteral("去年の打上げ"));
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].icon, MsgIcon::Information);
        QVERIFY(f.messages.shown[0].text.contains(QStringLiteral("ruvo_log.imported-")));
        QVERIFY(!QFile::exists(f.dir.filePath(record::kOldLogFileName)));
    }
};

QTEST_MAIN(RecordBookTest)
#include "record_book_test.moc"
