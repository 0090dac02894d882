/*
 * Tests RunCommit, the step behind the parameter window's OK. A valid entry is committed into
 * SimState, the trace window opens and six run buttons are disabled; a refused entry shows one
 * message and changes nothing. Closing the trace window, by its Close button or its frame,
 * restores the state from the committed copy and enables the buttons again. The Simulator fixture
 * wires everything as start-up leaves it, and the tests call the trace window's start, count-down
 * and trace ticks directly instead of waiting for its timers.
 */
#include "sim/app/wiring/run_commit.h"
#include "sim/flight/ui/frm_3dzoom.h"
#include "sim/flight/ui/frm_satview.h"
#include "sim/flight/ui/trace_layout.h"
#include "sim/globe/mesh_file.h"

#include "base/testing/recorders.h"
#include "sim/params/ui/frm_parameter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace ruvo;
using namespace ruvo::flight;
using ruvo::app::RunCommit;
using ruvo::testing::RecordingLauncher;
using ruvo::testing::RecordingMessages;

namespace {

// The simulator as start-up leaves it: constants, screen geometry, the
// parameter window with its defaults, and the run commit hooked into OK.
struct Simulator {
    // Members are built in declaration order: mesh, from the planets file in the source tree, and
    // the state s both exist before parameter, which is built from s.
    Simulator()
        : mesh(globe::file_mesh(QStringLiteral(RUVO_SOURCE_DIR "/assets/planets2.csv"))), parameter(s) {
        // Only vpoint_w is set by hand. add_trace_picture_sizes fills in the trace window's
        // picture sizes, and set_screen_geometry then derives the geometry fields of s, such as
        // Pic2DHalfW, from them.
        sim::PictureSizes z;
        z.vpoint_w = 400;
        add_trace_picture_sizes(z);
        sim::set_screen_geometry(s, z);
        parameter.set_messages(&messages);
        parameter.init();
        // RunCommit is made after init, so it starts from the parameter window's initialised
        // defaults.
        commit = std::make_unique<RunCommit>(s, screen, mesh, parameter, launcher, &messages);
        // Trajectory output goes to the temporary folder rather than the working folder.
        commit->set_trajectory_path(dir.filePath(QStringLiteral("orb_data.csv")));
    }
    ~Simulator() { commit.reset(); }

    // The six buttons a run disables. run_buttons_enabled returns true only when every one of them
    // matches want.
    std::array<QPushButton*, 6> run_buttons() const {
        return {parameter.ui().cmdThrust,  parameter.ui().cmdAzimuth, parameter.ui().cmdElevation,
                parameter.ui().cmdConfirm, parameter.ui().cmdReset,   parameter.ui().cmdOK};
    }
    bool run_buttons_enabled(bool want) const {
        for (QPushButton* b : run_buttons())
            if (b->isEnabled() != want) return false;
        return true;
    }
    // Closed windows are removed by deferred deletion. Sending the posted DeferredDelete events
    // carries that out without running an event loop.
    void flush_deletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir dir;
    sim::SimState s;
    sim::Screen screen;
    globe::GlobeMesh mesh;
    RecordingMessages messages;
    RecordingLauncher launcher;
    params::FrmParameter parameter;
    std::unique_ptr<RunCommit> commit;
};

} // namespace

class RunCommitTest : public QObject {
    Q_OBJECT
  private slots:
    void okCommitsAndOpensTheTraceWindow() {
        Simulator sim;
        // StepMs 0 and the zoom and satellite-view flags set to 1 are planted before OK, to show
        // the commit resets them: StepMs becomes 10, the timer interval follows it, and all three
        // flags end at 0.
        sim.s.StepMs = 0;
        sim.s.ZoomOn = sim.s.SatViewOn = 1;
        sim.parameter.ui().cmdOK->click();
        QVERIFY(sim.messages.shown.empty());
        FrmTrace* t = sim.commit->trace();
        QVERIFY(t != nullptr);
        QVERIFY(t->isVisible());
        QVERIFY(sim.run_buttons_enabled(false));
        // The rest of the parameter window stays usable.
        QVERIFY(sim.parameter.ui().cmdHelp->isEnabled() && sim.parameter.ui().cmdQuit->isEnabled());
        QVERIFY(sim.parameter.ui().cmbOrbit->isEnabled() && sim.parameter.ui().txtMass->isEnabled());

        QCOMPARE(sim.parameter.ui().lblVE->text(), QStringLiteral("0.381"));
        // The committed velocity stays 0, while the live Velocity and VelX both start at
        // EarthSpin.
        QCOMPARE(sim.s.committed.Velocity, 0.0);
        QCOMPARE(sim.s.Velocity, sim.s.EarthSpin);
        QCOMPARE(sim.s.VelX, sim.s.EarthSpin);
        QCOMPARE(sim.s.BurnTime, 360.0);
        QCOMPARE(sim.s.RadiusVector, 6378.0);
        QCOMPARE(sim.s.StepMs, 10.0);
        QCOMPARE(sim.s.ZoomOn + sim.s.SatViewOn + sim.s.BurnOver, 0);

        QVERIFY(!t->ui().cmd3DZoom->isEnabled() && !t->ui().cmdStop->isEnabled() &&
                t->ui().cmdClose->isEnabled());
        QCOMPARE(t->ui().tmrTrace->interval(), 10);
        QCOMPARE(t->ui().shaEngine->border_color(), qbcolor(9));
        QCOMPARE(t->ui().shaEngine->fill_color(), rgb(128, 128, 255));
        // The globe with both markers on the 3D panel, the Earth on the side view.
        QVERIFY(!t->ui().shaOO->isHidden() && !t->ui().shaMH->isHidden());
        // The pixel at (Pic2DHalfW, Pic2DHalfH), the centre of the side view, is pure blue.
        QCOMPARE(t->ui().pic2D->drawing().pixelColor(int(sim.s.Pic2DHalfW), int(sim.s.Pic2DHalfH)),
                 QColor(0, 0, 255));
    }

    void refusedEntryOpensNothingAndKeepsTheCopies() {
        Simulator sim;
        // A first OK-and-close cycle fills the committed copy, so there is a saved mass for the
        // refused entry to leave unchanged.
        sim.parameter.ui().cmdOK->click();
        sim.commit->trace()->ui().cmdClose->click();
        sim.flush_deletions();
        const double saved_mass = sim.s.committed.Mass;

        sim.parameter.ui().txtMass->setText(QStringLiteral("abc"));
        sim.parameter.ui().cmdOK->click();
        QCOMPARE(sim.messages.shown.size(), size_t(1));
        QCOMPARE(sim.messages.shown[0].text, QStringLiteral("質量が不正です。"));
        QVERIFY(sim.commit->trace() == nullptr);
        QVERIFY(sim.run_buttons_enabled(true));
        QCOMPARE(sim.s.committed.Mass, saved_mass);
    }

    void closeRestoresTheValuesTheFieldsShow() {
        Simulator sim;
        // The field values are captured before the run, so the test can show that closing restores
        // exactly what the fields showed.
        const params::ParameterFields before = sim.parameter.fields();
        sim.parameter.ui().cmdOK->click();
        QPointer<FrmTrace> t = sim.commit->trace();
        t->start_clicked();
        for (int i = 0; i < 4; ++i)
            t->count_down_tick();
        // The run is flown past burnout and three ticks beyond, so latitude, elevation and mass
        // have all moved away from the entry.
        while (sim.s.BurnOver == 0)
            t->trace_tick();
        for (int i = 0; i < 3; ++i)
            t->trace_tick();
        QVERIFY(sim.s.LaunchLat != 35 && sim.s.Elevation == 0 && sim.s.Mass < 20000);

        t->ui().cmdClose->click();
        sim.flush_deletions();
        // The QPointer turns null only once the deferred deletion has run; commit->trace() is
        // already null by then.
        QVERIFY(t.isNull());
        QVERIFY(sim.commit->trace() == nullptr);
        QVERIFY(sim.run_buttons_enabled(true));
        QCOMPARE(sim.parameter.fields(), before);
        QCOMPARE(sim.s.LaunchLat, 35.0);
        QCOMPARE(sim.s.LaunchLon, 137.0);
        QCOMPARE(sim.s.Altitude, 0.0);
        QCOMPARE(sim.s.Velocity, 0.0);
        QCOMPARE(sim.s.Mass, 20000.0);
        QCOMPARE(sim.s.MassRatio, 0.1);
        QCOMPARE(sim.s.Azimuth, 30.0);
        QCOMPARE(sim.s.Elevation, 85.0);

        // The next OK opens a fresh window in its design state.
        sim.parameter.ui().cmdOK->click();
        FrmTrace* again = sim.commit->trace();
        QVERIFY(again != nullptr);
        QVERIFY(again->ui().cmdStart->isEnabled());
        QVERIFY(again->ui().txtAttainV->text().isEmpty());
        QVERIFY(again->zoom()->isHidden() && again->sat_view()->isHidden());
        QCOMPARE(again->ui().lblLatitude->text(), QStringLiteral("緯度 ="));
    }

    // Writing s directly stands in for a preset chosen mid-run. Closing from the frame, with no
    // Close button pressed, still restores the committed mass and mass ratio.
    void presetDuringTheRunIsUndoneByTheEnd() {
        Simulator sim;
        sim.parameter.ui().cmdOK->click();
        FrmTrace* t = sim.commit->trace();
        // What choosing a preset writes during a run.
        sim.s.Mass = 30000;
        sim.s.MassRatio = 0.2;
        t->close(); // the frame's close box ends the run too
        QVERIFY(sim.run_buttons_enabled(true));
        QCOMPARE(sim.s.Mass, 20000.0);
        QCOMPARE(sim.s.MassRatio, 0.1);
    }
};

// Supplies main with a QApplication for the widget tests.
QTEST_MAIN(RunCommitTest)
#include "run_commit_test.moc"
