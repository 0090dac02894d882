/*
 * Drives the trace window through whole launches without its timers. A Fixture sizes the state to
 * the window's pictures, loads the defaults, commits the run and builds the window on that same
 * state and screen, with a recording launcher, messages that can probe each box as it opens, and a
 * trajectory path in a temporary folder. Tests then call start_clicked, count_down_tick and
 * trace_tick themselves, in that order, and check widgets, state values, pixel counts of the
 * drawings, the notices and the file. Ending a run restores the committed values, clears the
 * screen's registrations and queues the window's deletion, which flush_deletions lets happen.
 */
#include "base/qt_text.h"
#include "sim/flight/ui/frm_3dzoom.h"
#include "sim/flight/ui/frm_satview.h"
#include "sim/flight/ui/frm_trace.h"
#include "sim/flight/ui/trace_layout.h"
#include "sim/globe/mesh_file.h"

#include "sim/flight/run.h"
#include "sim/params/defaults.h"

#include "base/numfmt.h"
#include "base/testing/recorders.h"
#include "base/testing/value_box_checks.h"

#include <QPointer>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>

using namespace ruvo;
using namespace ruvo::flight;
using ruvo::testing::RecordingLauncher;

namespace {

// Counts the pixels of one colour among a picture's drawings.
int pixels(const PictureWidget* pic, Rgb colour) {
    // Reads the composed drawing once and compares every pixel exactly, so anti-aliased or blended
    // shades of the colour are not counted; a 609 by 305 map means 185745 comparisons.
    const QImage& img = pic->drawing();
    // Built from the three channels only, so the wanted colour is opaque and a pixel with any
    // other alpha does not match.
    const QColor want(colour.r, colour.g, colour.b);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == want;
    // Zero when the colour is absent; tests use this both to require a drawing (> 0) and to forbid
    // one (== 0).
    return n;
}

// Messages that run a callback as each box opens, as a nested event loop
// would let a timer fire while it is open.
class ProbingMessages : public Messages {
  public:
    // Every box in the order it opened; tests read index 0 for the first notice and back() for the
    // last.
    std::vector<ruvo::testing::Message> shown;
    // Optional; when set it runs inside show_box, so it sees the window exactly as it is while the
    // box is open.
    std::function<void(const QString&)> probe;

  protected:
    void show_box(const std::string& text, MsgIcon icon, const std::string& title) override {
        shown.push_back({QString::fromStdString(text), icon, QString::fromStdString(title)});
        // The box is recorded before the probe runs, so a probe that ticks the window already
        // finds this notice counted in shown.
        if (probe) probe(QString::fromStdString(text));
    }
};

// Owns one window and everything it was built on; the members outlive the window because the
// destructor body deletes it before any member is destroyed.
struct Fixture {
    // `launch` changes the defaults before the run is committed.
    explicit Fixture(const std::function<void(sim::SimState&)>& launch = {})
        : mesh(globe::file_mesh(QStringLiteral(RUVO_SOURCE_DIR "/assets/planets2.csv"))) {
        // The window's own picture sizes go into the state first, so the geometry the run computes
        // with matches the widgets that opensInItsInitialState measures.
        sim::PictureSizes z;
        add_trace_picture_sizes(z);
        sim::set_screen_geometry(s, z);
        params::init(s, nullptr);
        if (launch) launch(s);
        // The values committed here are those a run's end restores, which is why tests expect 35,
        // 20000 and 30 back after closing or a collision.
        commit_run(s);
        // The window works on f.s and f.screen directly, so a test that writes a state field
        // changes what the next tick of the window starts from.
        trace =
            new FrmTrace(s, screen, mesh, messages, launcher, dir.filePath(QStringLiteral("orb_data.csv")));
        // Counted so that tests can require exactly one run end, however many ways the window is
        // closed.
        trace->on_run_end = [this] { ++run_ends; };
        trace->prepare_run();
        // Drawn before any start, so the grey globe and the side view's Earth are already on the
        // pictures when a test first looks.
        trace->draw_run_start();
    }

    // start, and the four count-down ticks.
    void lift_off() {
        // Shows the count-down's 3; the four ticks then show 2, 1, 0 and finally stop the
        // count-down and start the trace timer.
        trace->start_clicked();
        for (int i = 0; i < 4; ++i)
            trace->count_down_tick();
    }
    // Ticks until the coast begins; the number of ticks.
    int fly_to_burnout() {
        // For the default launch this comes to 50 after lift_off and one trace_tick, making the
        // 51st flight tick the one that sets BurnOver.
        int ticks = 0;
        // Stops at burnout, once the window is gone or has ended, or after 1000 ticks, so a launch
        // that never burns out cannot hang the test.
        while (s.BurnOver == 0 && trace && !trace->ended() && ticks < 1000) {
            trace->trace_tick();
            ++ticks;
        }
        return ticks;
    }
    // A coast on a circle of radius r km, as burnout would leave it.
    void coast_on_circle(double r) {
        // BurnOver set makes the next trace_tick a coast tick, whatever the powered phase had
        // reached.
        s.BurnOver = 1;
        s.FlightTime = 0;
        s.LaunchLat = 35;
        s.LaunchLon = 137;
        s.Azimuth = 30;
        s.OrbitRadius = s.RadiusVector = r;
        // Position on the x axis and velocity along y keep speed perpendicular to the radius, so
        // the orbit is a circle and its flight path angle is zero.
        s.PosX = r;
        s.PosY = s.PosZ = 0;
        // Circular speed for radius r; with eccentricity 0 and a semi-latus rectum equal to r the
        // stored elements agree with this velocity.
        s.Speed = std::sqrt(sim::kEarthMu / r);
        s.VelX = s.VelZ = 0;
        s.VelY = s.Speed;
        s.SemiLatusRectum = r;
        s.Eccentricity = 0;
        s.TrueAnomaly = 0;
    }
    // If the window has already deleted itself the QPointer holds null, and deleting a null
    // pointer does nothing.
    ~Fixture() { delete trace.data(); }

    // Lets a window that ended its run go, as the event loop would.
    void flush_deletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Holds orb_data.csv for the run; the folder and the file go with the fixture.
    QTemporaryDir dir;
    sim::SimState s;
    // The window registers its pictures, shapes and options here and sets them back to null as it
    // goes.
    sim::Screen screen;
    // Loaded from the source tree's assets, so the test depends on that file being present at run
    // time.
    globe::GlobeMesh mesh;
    ProbingMessages messages;
    RecordingLauncher launcher;
    // Turns null once the window is deleted, which is how tests see that a run's end let it go.
    QPointer<FrmTrace> trace;
    int run_ends = 0;
};

// Every value box of the run's three windows, named.
std::vector<std::pair<QString, QWidget*>> value_boxes(FrmTrace& t) {
    // Twenty-five named boxes from the trace, zoom and satellite windows, plus the six time boxes
    // below: thirty-one in all.
    std::vector<std::pair<QString, QWidget*>> out = {{"txtVelocity", t.ui().txtVelocity},
                                                     {"txtAltitude", t.ui().txtAltitude},
                                                     {"txtR", t.ui().txtR},
                                                     {"txtAngle", t.ui().txtAngle},
                                                     {"txtTime", t.ui().txtTime},
                                                     {"txtE", t.ui().txtE},
                                                     {"txtA", t.ui().txtA},
                                                     {"txtB", t.ui().txtB},
                                                     {"txtL", t.ui().txtL},
                                                     {"txtPeriod", t.ui().txtPeriod},
                                                     {"txtINC", t.ui().txtINC},
                                                     {"txtLAN", t.ui().txtLAN},
                                                     {"txtPER", t.ui().txtPER},
                                                     {"txtAttainV", t.ui().txtAttainV},
                                                     {"txtAttainA", t.ui().txtAttainA},
                                                     {"txtShootT", t.ui().txtShootT},
                                                     {"txtIsp", t.ui().txtIsp},
                                                     {"txtFPA", t.ui().txtFPA},
                                                     {"txtAZM", t.ui().txtAZM},
                                                     {"lblLatitude", t.ui().lblLatitude},
                                                     {"lblLongitude", t.ui().lblLongitude},
                                                     {"lblRArea", t.zoom()->ui().lblRArea},
                                                     {"lblARatio", t.zoom()->ui().lblARatio},
                                                     {"lblSatVelocity", t.sat_view()->ui().lblSatVelocity},
                                                     {"lblSatAltitude", t.sat_view()->ui().lblSatAltitude}};
    // Three parts each of flight time and period; the moon test reads them as hours, minutes and
    // whole seconds.
    for (int i = 0; i < 3; ++i) {
        out.push_back({QStringLiteral("txtT(%1)").arg(i), t.ui().txtT[i]});
        out.push_back({QStringLiteral("txtP(%1)").arg(i), t.ui().txtP[i]});
    }
    return out;
}

// Empty when the box shows its whole text and holds it in its tool tip.
QString not_whole(const QString& name, QWidget* w) {
    // Line edits and labels are both measured; cut_text reports what of the text the box could not
    // show.
    QString text, cut;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        text = e->text();
        cut = testing::cut_text(*e);
    } else {
        auto* l = qobject_cast<QLabel*>(w);
        text = l->text();
        cut = testing::cut_text(*l);
    }
    // A non-empty cut means the text did not fit; the report names the box and the cut part.
    if (!cut.isEmpty()) return name + u' ' + cut;
    // The tool tip must begin with the shown text, as txtL's "7515870.1" opens its tip
    // "7515870.1\nkm"; an empty box needs no tip.
    if (!text.isEmpty() && !w->toolTip().startsWith(text))
        return name + QStringLiteral(": tool tip \"%1\"").arg(w->toolTip());
    // An empty string means the box passed, so callers can pass the same call to QVERIFY2 as its
    // message.
    return {};
}

} // namespace

// Each slot builds its own Fixture, so no state, file or window carries from one test to the next.
class FrmTraceTest : public QObject {
    Q_OBJECT
  private slots:
    void opensInItsInitialState() {
        Fixture f;
        FrmTrace& t = *f.trace;
        QCOMPARE(t.windowTitle(), QStringLiteral("Ruvo SAT (orbit)"));
        QVERIFY(t.ui().chkOrbitCont->isChecked());
        QVERIFY(!t.ui().chkOrbitData->isChecked());
        QVERIFY(t.ui().optEL[0]->isChecked());
        QVERIFY(!t.ui().chkRange->isChecked());
        QVERIFY(t.ui().chkShrink->isChecked());
        QVERIFY(t.ui().cmdStart->isEnabled() && t.ui().cmdStart->isDefault());
        QVERIFY(!t.ui().cmdStop->isEnabled());
        QVERIFY(!t.ui().cmd3DZoom->isEnabled());
        QVERIFY(t.ui().cmdClose->isEnabled() && t.ui().cmdSatView->isEnabled() &&
                t.ui().cmdOrbit->isEnabled());
        QCOMPARE(t.ui().cmdStop->text(), QStringLiteral("stop"));
        QVERIFY(t.ui().lblCD->isHidden());
        QVERIFY(t.ui().fraMapR->isHidden());
        QVERIFY(t.ui().shaMap->isHidden() && t.ui().shaMap2->isHidden() && t.ui().shaMapR->isHidden() &&
                t.ui().sha2D->isHidden());
        // Idle engine colours; during flight both become qbcolor(12), and burnout puts these back.
        QCOMPARE(t.ui().shaEngine->border_color(), qbcolor(9));
        QCOMPARE(t.ui().shaEngine->fill_color(), rgb(128, 128, 255));
        // A 10 ms trace interval, but no test waits on it: every tick here is a direct trace_tick
        // call.
        QCOMPARE(t.ui().tmrTrace->interval(), 10);
        QVERIFY(!t.ui().tmrTrace->isActive() && !t.ui().tmrCD->isActive());
        QVERIFY(t.ui().txtVelocity->text().isEmpty() && t.ui().txtE->text().isEmpty() &&
                t.ui().txtFPA->text().isEmpty());
        // The pictures' interiors are what the screen geometry was made from.
        QCOMPARE(t.ui().picMap->width(), kMapW);
        // The sizes compared are the same constants the fixture fed into the screen geometry.
        QCOMPARE(t.ui().picMap->height(), kMapH);
        QCOMPARE(t.ui().pic3D->width(), kPic3DW);
        QCOMPARE(t.ui().pic2D->height(), kPic2DH);
        QCOMPARE(t.zoom()->ui().pic3DZoom->width(), kZoomW);
        QCOMPARE(t.sat_view()->ui().picSatView->width(), kSatViewW);
        // Grid lines at longitudes -90, 0, 90 and latitudes 45, 0, -45.
        QCOMPARE(t.ui().linMap[1]->from().x(), 303.0);
        QCOMPARE(t.ui().linMap[4]->from().y(), 149.0);
        // The result boxes from 8400 twips down.
        QCOMPARE(t.ui().txtAttainV->y(), 560);
        // Both boxes sit at 560 px: 8400 twips at 15 twips a pixel.
        QCOMPARE(t.ui().txtVelocity->y(), 560);
    }

    void registersItsDrawingsAndOptionsUntilItGoes() {
        Fixture f;
        FrmTrace& t = *f.trace;
        QCOMPARE(f.screen.globe[sim::kPic3D], static_cast<Picture*>(t.ui().pic3D));
        QCOMPARE(f.screen.globe[sim::kPic3DZoom], static_cast<Picture*>(t.zoom()->ui().pic3DZoom));
        QCOMPARE(f.screen.globe[sim::kPicSatView], static_cast<Picture*>(t.sat_view()->ui().picSatView));
        QCOMPARE(f.screen.picMapR, static_cast<Picture*>(t.ui().picMapR));
        QCOMPARE(f.screen.sha3Z, static_cast<Shape*>(t.zoom()->ui().sha3Z));
        QCOMPARE(f.screen.linR3D, static_cast<Line*>(t.ui().linR));
        QVERIFY(f.screen.options.chkShrink);
        QCOMPARE(t.run().settings().optEL, 0);

        // Each option lands in a different place: optEL and chkOrbitCont in the run's settings,
        // chkRange in the screen's options.
        t.ui().optEL[3]->click();
        t.ui().chkRange->click();
        t.ui().chkOrbitCont->click();
        QCOMPARE(t.run().settings().optEL, 3);
        QVERIFY(f.screen.options.chkRange);
        QVERIFY(!t.run().settings().chkOrbitCont);

        // Ending is immediate but deletion is deferred, so the QPointer stays set until the posted
        // deletions are sent.
        t.close_clicked();
        f.flush_deletions();
        QVERIFY(f.trace.isNull());
        QVERIFY(f.screen.picMap == nullptr && f.screen.pic2D == nullptr && f.screen.sha3Z == nullptr);
        // Codes 1 to 3 of each registered array are checked, not just the main picture.
        for (int code = 1; code <= 3; ++code) {
            QVERIFY(f.screen.globe[code] == nullptr);
            QVERIFY(f.screen.shaOO[code] == nullptr && f.screen.shaMH[code] == nullptr);
        }
    }

    // One click turns orbit control off and disables every elevation option; a second turns it
    // back on and enables them again.
    void orbitControlEnablesTheElevationOptions() {
        Fixture f;
        FrmTrace& t = *f.trace;
        t.ui().chkOrbitCont->click();
        for (auto* o : t.ui().optEL)
            QVERIFY(!o->isEnabled());
        t.ui().chkOrbitCont->click();
        for (auto* o : t.ui().optEL)
            QVERIFY(o->isEnabled());
    }

    void countDownThenFlight() {
        Fixture f;
        FrmTrace& t = *f.trace;
        // Enter reaches cmdStart because it is the default button, so the keyboard path is the
        // same as a click.
        QTest::keyClick(&t, Qt::Key_Return); // Enter presses start, the default button
        QVERIFY(!t.ui().cmdStart->isEnabled());
        QVERIFY(!t.ui().chkOrbitCont->isEnabled() && !t.ui().chkOrbitData->isEnabled());
        QVERIFY(t.ui().optEL[2]->isEnabled()); // the options stay usable
        QVERIFY(t.ui().tmrCD->isActive());
        QCOMPARE(t.ui().tmrCD->interval(), 1000);
        QVERIFY(!t.ui().lblCD->isHidden());
        // The count-down starts at 3 on the start itself; the next three ticks step it down to 0
        // without starting the flight.
        QCOMPARE(t.ui().lblCD->text(), QStringLiteral("3"));
        for (const char* shown : {"2", "1", "0"}) {
            t.count_down_tick();
            QCOMPARE(t.ui().lblCD->text(), QString::fromLatin1(shown));
            QVERIFY(!t.ui().tmrTrace->isActive());
            QVERIFY(!t.ui().cmdStop->isEnabled());
        }
        // The fourth tick is the lift-off: label hidden, count-down timer stopped, trace timer
        // started, stop and zoom enabled.
        t.count_down_tick();
        QVERIFY(t.ui().lblCD->isHidden());
        QVERIFY(!t.ui().tmrCD->isActive());
        QVERIFY(t.ui().tmrTrace->isActive());
        QVERIFY(t.ui().cmdStop->isEnabled() && t.ui().cmd3DZoom->isEnabled());
        QCOMPARE(t.ui().shaEngine->border_color(), qbcolor(12));
        QCOMPARE(t.ui().shaEngine->fill_color(), qbcolor(12));
        // chkOrbitData is off by default, so lift-off creates no trajectory file.
        QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("orb_data.csv"))));
    }

    // Three rounds show the button keeps toggling: each click flips both its text and the trace
    // timer.
    void stopAndResumeToggleTheTimer() {
        Fixture f;
        FrmTrace& t = *f.trace;
        t.start_clicked();
        for (int i = 0; i < 4; ++i)
            t.count_down_tick();
        for (int round = 0; round < 3; ++round) {
            t.ui().cmdStop->click();
            QCOMPARE(t.ui().cmdStop->text(), QStringLiteral("resume"));
            QVERIFY(!t.ui().tmrTrace->isActive());
            t.ui().cmdStop->click();
            QCOMPARE(t.ui().cmdStop->text(), QStringLiteral("stop"));
            QVERIFY(t.ui().tmrTrace->isActive());
        }
    }

    void closeDuringCountDownRestoresAndLeavesAHeaderOnlyFile() {
        Fixture f;
        FrmTrace& t = *f.trace;
        // With trajectory data on, the start writes the file's header before any flight row
        // exists.
        t.ui().chkOrbitData->click();
        t.start_clicked();
        t.count_down_tick();
        // What a flight would have overwritten.
        f.s.LaunchLat = 1;
        // Set to show that ending the run puts back the committed values rather than keeping
        // whatever the state holds.
        f.s.Mass = 5;
        f.s.Velocity = 9;
        t.ui().cmdClose->click();
        QVERIFY(!t.ui().tmrCD->isActive() && !t.ui().tmrTrace->isActive());
        QCOMPARE(f.run_ends, 1);
        // 35, 20000 and 0 are the committed defaults, read back after the close.
        QCOMPARE(f.s.LaunchLat, 35.0);
        QCOMPARE(f.s.Mass, 20000.0);
        QCOMPARE(f.s.Velocity, 0.0);
        QFile file(f.dir.filePath(QStringLiteral("orb_data.csv")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // One line break in all: the header alone, ended by CRLF.
        QCOMPARE(bytes.count('\n'), 1);
        QVERIFY(bytes.endsWith("\r\n"));
        f.flush_deletions();
        QVERIFY(f.trace.isNull());
    }

    void frameCloseEndsTheRunOnce() {
        Fixture f;
        f.trace->show();
        f.trace->zoom()->open();
        f.trace->sat_view()->open();
        f.s.Azimuth = 77;
        // close() accepts the close event; ending the run also closes the zoom and satellite views
        // and lowers their flags.
        QVERIFY(f.trace->close());
        QCOMPARE(f.run_ends, 1);
        QCOMPARE(f.s.Azimuth, 30.0);
        QCOMPARE(f.s.ZoomOn, 0);
        QCOMPARE(f.s.SatViewOn, 0);
        QVERIFY(f.trace->zoom()->isHidden() && f.trace->sat_view()->isHidden());
        // The run has already ended, so this second ending must not call on_run_end again.
        f.trace->close_clicked(); // a second ending does nothing
        QCOMPARE(f.run_ends, 1);
        f.flush_deletions();
        QVERIFY(f.trace.isNull());
    }

    void trajectoryFileFromStartToBurnout() {
        Fixture f;
        FrmTrace& t = *f.trace;
        t.ui().chkOrbitData->click();
        f.lift_off();
        QVERIFY(t.trajectory().is_open());
        f.fly_to_burnout();
        // 500 rows of the first five seconds and one a tick: closed at burnout.
        QVERIFY(!t.trajectory().is_open());
        // 551 rows: 500 for the first five seconds plus one for each of the 51 powered ticks; the
        // file is closed at burnout.
        QCOMPARE(t.trajectory().data_rows(), 551);
        t.trace_tick();
        QCOMPARE(t.trajectory().data_rows(), 551); // the coast writes nothing
        // Closing after burnout ends the run once, with the file already closed.
        t.ui().cmdClose->click();                  // closing it again is harmless
        QCOMPARE(f.run_ends, 1);
    }

    void zoomAndSatViewOpenAndCloseByButtonOrFrame() {
        Fixture f;
        FrmTrace& t = *f.trace;
        t.ui().cmdSatView->click(); // usable before the start
        QCOMPARE(f.s.SatViewOn, 1);
        QVERIFY(t.sat_view()->isVisible());
        t.sat_view()->ui().cmdClose->click();
        QCOMPARE(f.s.SatViewOn, 0);
        QVERIFY(t.sat_view()->isHidden());

        t.zoom()->open();
        QCOMPARE(f.s.ZoomOn, 1);
        // A white pixel drawn into the zoom picture is the mark that its drawing survives being
        // hidden.
        t.zoom()->ui().pic3DZoom->pset(5, 5, qbcolor(15));
        // The frame's close only hides the view and lowers ZoomOn; the widget and its picture stay
        // registered.
        t.zoom()->close(); // the frame's close box: hidden, flag down, kept
        QCOMPARE(f.s.ZoomOn, 0);
        QVERIFY(t.zoom()->isHidden());
        t.zoom()->open();
        // The pixel is still white after reopening, so closing did not clear or rebuild the
        // picture.
        QCOMPARE(t.zoom()->ui().pic3DZoom->composed().pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(f.screen.globe[sim::kPic3DZoom], static_cast<Picture*>(t.zoom()->ui().pic3DZoom));

        t.sat_view()->open();
        t.sat_view()->close();
        QCOMPARE(f.s.SatViewOn, 0);
        t.sat_view()->open();
        // Enter presses the satellite view's own default button, its close, with the same effect
        // as clicking it.
        QTest::keyClick(t.sat_view(), Qt::Key_Return); // Enter presses its close
        QCOMPARE(f.s.SatViewOn, 0);
        QVERIFY(t.sat_view()->isHidden());
    }

    // Tab goes from control to control: none of the result boxes (some 25
    // read-only boxes) takes it, though a click still selects their text.
    void tabPassesTheReadOnlyBoxesBy() {
        Fixture f;
        int boxes = 0;
        for (QLineEdit* e : f.trace->findChildren<QLineEdit*>()) {
            if (!e->isReadOnly()) continue;
            ++boxes;
            // Read-only boxes drop out of the tab chain but keep click focus, so their text can
            // still be selected.
            QVERIFY(!(e->focusPolicy() & Qt::TabFocus));
            QVERIFY(e->focusPolicy() & Qt::ClickFocus);
        }
        // At least 20 rather than an exact count, so adding a result box does not break the test.
        QVERIFY(boxes >= 20);
    }

    void orbitStartsTheReplayBesideTheProgram() {
        Fixture f;
        // No trajectory file yet: the box says how to make one, nothing starts.
        f.trace->ui().cmdOrbit->click();
        // With no file, the button shows one box naming the file path and starts nothing.
        QVERIFY(f.launcher.started.empty());
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(f.messages.shown[0].text.contains(QStringLiteral("噴射軌道ﾃﾞｰﾀ出力")));
        QVERIFY(f.messages.shown[0].text.contains(f.dir.filePath(QStringLiteral("orb_data.csv"))));
        f.messages.shown.clear();

        // An empty file is enough: only its existence is checked before the launch.
        QFile written(f.dir.filePath(QStringLiteral("orb_data.csv")));
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.close();
        f.trace->ui().cmdOrbit->click();
        QCOMPARE(f.launcher.started.size(), size_t(1));
        // The replay program starts with no arguments in a normal window, and no box is shown on
        // success.
        QCOMPARE(f.launcher.started[0].program, QStringLiteral("ruvo_obt"));
        QVERIFY(f.launcher.started[0].args.isEmpty());
        QCOMPARE(f.launcher.started[0].state, WindowState::Normal);
        QVERIFY(f.messages.shown.empty());

        // A failed launch shows one box naming the program, and the window's run goes on.
        f.launcher.result = false;
        f.trace->ui().cmdOrbit->click();
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(f.messages.shown[0].text.contains(QStringLiteral("ruvo_obt")));
        QVERIFY(!f.trace->ended());
    }

    void poweredPhaseDotsOnlyThenBurnoutResults() {
        Fixture f;
        FrmTrace& t = *f.trace;
        // The Earth disc of the side view: light blue with a black edge.
        QCOMPARE(t.ui().pic2D->drawing().pixelColor(int(f.s.Pic2DHalfW), int(f.s.Pic2DHalfH)),
                 QColor(0, 0, 255));
        // Grey globe pixels before the start come from draw_run_start.
        QVERIFY(pixels(t.ui().pic3D, qbcolor(8)) > 0); // the globe, grey
        QVERIFY(!t.ui().shaOO->isHidden());

        // What the user sees as the burnout notice opens.
        QString attain_at_notice;
        Rgb engine_at_notice{};
        // Captures the boxes and the engine colour at the moment the burnout notice opens, to show
        // that results and the idle engine come before the notice, not after it closes.
        f.messages.probe = [&](const QString& text) {
            if (text != QStringLiteral("噴射が終了しました。")) return;
            attain_at_notice = t.ui().txtAttainV->text();
            engine_at_notice = t.ui().shaEngine->fill_color();
        };
        f.lift_off();
        t.trace_tick();
        // One powered tick draws the side view's dots but no red on the map, and no result box is
        // filled yet.
        QCOMPARE(pixels(t.ui().pic2D, qbcolor(12)) > 0, true); // the three series of dots
        QVERIFY(pixels(t.ui().pic2D, qbcolor(10)) > 0);
        QCOMPARE(pixels(t.ui().picMap, qbcolor(12)), 0); // no track while the engine burns
        QVERIFY(t.ui().txtAttainV->text().isEmpty() && t.ui().txtVelocity->text().isEmpty());
        QCOMPARE(t.ui().shaEngine->fill_color(), qbcolor(12));

        // Fifty more ticks after the first one, and the single burnout notice is the only box
        // shown.
        QCOMPARE(f.fly_to_burnout(), 50); // the 51st tick of the flight
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].text, QStringLiteral("噴射が終了しました。"));
        QCOMPARE(f.messages.shown[0].icon, MsgIcon::Information);
        QCOMPARE(f.messages.shown[0].title, QStringLiteral("information"));
        // The same 9.513 at the notice and afterwards: the notice does not change what was filled
        // in.
        QCOMPARE(attain_at_notice, QStringLiteral("9.513"));
        QCOMPARE(engine_at_notice, rgb(128, 128, 255));
        QCOMPARE(t.ui().shaEngine->border_color(), qbcolor(9));

        QCOMPARE(t.ui().txtAttainV->text(), QStringLiteral("9.513"));
        QCOMPARE(t.ui().txtAttainA->text(), QStringLiteral("867.0"));
        QCOMPARE(t.ui().txtShootT->text(), QStringLiteral("360.0"));
        QCOMPARE(t.ui().txtIsp->text(), QStringLiteral("730.8"));
        // With optEL(0) the coast begins level, so the angle shows 0.0.
        QCOMPARE(t.ui().txtFPA->text(), QStringLiteral("0.0")); // optEL(0): the coast starts level
        QVERIFY(f.s.Eccentricity < 1);
        // Elements use the same formats as the boxes: five decimals for eccentricity, one for the
        // period.
        QCOMPARE(t.ui().txtE->text(), qformat_number(f.s.Eccentricity, "0.00000"));
        QCOMPARE(t.ui().txtPeriod->text(), qformat_number(f.s.OrbitPeriod, "######0.0"));
        QVERIFY(!t.ui().txtP[0]->text().isEmpty() && !t.ui().txtP[2]->text().isEmpty());
        QVERIFY(t.ui().lblLatitude->text().startsWith(QStringLiteral("緯度 ＝ ")));
        QCOMPARE(t.ui().lblLongitudeR->text(), t.ui().lblLongitude->text());
        // The predicted orbit, blue, on the map, the 3D panel and the side view;
        // the markers that the coast moves are shown.
        QVERIFY(pixels(t.ui().picMap, qbcolor(9)) > 100);
        // Blue on the map, the 3D panel and the side view is the predicted orbit, drawn once at
        // burnout.
        QVERIFY(pixels(t.ui().pic3D, qbcolor(9)) > 20);
        QVERIFY(pixels(t.ui().pic2D, qbcolor(9)) > 20);
        QVERIFY(!t.ui().shaMap->isHidden() && !t.ui().shaMap2->isHidden() && !t.ui().shaMapR->isHidden() &&
                !t.ui().sha2D->isHidden());
        // Velocity stays empty until the first coast tick; burnout fills only the attain, element
        // and period boxes.
        QVERIFY(t.ui().txtVelocity->text().isEmpty()); // the coast has not ticked yet
    }

    void openOrbitMessageShowsWhatWasReachedWithTheEngineOff() {
        Fixture f;
        FrmTrace& t = *f.trace;
        QString attain, elements;
        Rgb engine{};
        bool markers = true;
        f.messages.probe = [&](const QString& text) {
            if (text != QStringLiteral("衛星軌道が双曲線です。")) return;
            attain = t.ui().txtAttainV->text();
            elements = t.ui().txtE->text();
            engine = t.ui().shaEngine->fill_color();
            markers = !t.ui().shaMap->isHidden();
        };
        f.lift_off();
        // One last step 7000 km out at twice the circular speed, level.
        f.s.PosX = f.s.PosY = 0;
        // At 7000 km and level, twice circular speed gives r·v²/μ = 4, so the eccentricity is 4 −
        // 1 = 3: a hyperbola.
        f.s.PosZ = f.s.OrbitRadius = 7000;
        f.s.VelX = 2 * std::sqrt(sim::kEarthMu / 7000);
        f.s.VelY = f.s.VelZ = 0;
        // A burn time this short makes this tick the last powered one, so burnout happens on it.
        f.s.BurnTime = 0.01;
        t.trace_tick();
        // Two notices from this tick: burnout and the open orbit.
        QCOMPARE(f.messages.shown.size(), size_t(2));
        // The attained speed is already shown when the open-orbit notice opens, and the engine is
        // back to idle colours.
        QCOMPARE(attain, qformat_number(f.s.Speed, "##0.000")); // the speed at burnout
        QCOMPARE(engine, rgb(128, 128, 255));
        // Elements and track markers appear only after the notice, once the elements are computed
        // and the predicted orbit drawn.
        QVERIFY(elements.isEmpty()); // shown once the elements are known
        QVERIFY(!markers);           // and the track markers with the predicted orbit
        QCOMPARE(t.ui().txtE->text(), qformat_number(f.s.Eccentricity, "0.00000"));
        QVERIFY(!t.ui().shaMap->isHidden());
    }

    void coastTicksDrawTheTrackAndFillTheBoxes() {
        Fixture f;
        FrmTrace& t = *f.trace;
        f.lift_off();
        f.fly_to_burnout();
        t.trace_tick();
        // 7.2 is the first coast tick's 7.18 s rounded; the seconds box shows its whole part, 7.
        QCOMPARE(t.ui().txtTime->text(), QStringLiteral("7.2"));
        QCOMPARE(t.ui().txtT[2]->text(), QStringLiteral("7"));
        QCOMPARE(t.ui().txtVelocity->text(), qformat_number(f.s.Speed, "##0.000"));
        QCOMPARE(t.ui().txtR->text(), qformat_number(f.s.OrbitRadius, "######0.0"));
        QCOMPARE(t.ui().txtAltitude->text(),
                 qformat_number(f.s.OrbitRadius - sim::kEarthRadius, "######0.0"));
        QCOMPARE(t.ui().txtFPA->text(), qformat_number(f.s.FlightPathAngle, "##0.0"));
        QVERIFY(t.ui().lblLatitude->text().startsWith(QStringLiteral("緯度 ＝ ")));
        for (int i = 0; i < 20; ++i)
            t.trace_tick();
        // Twenty-one coast ticks of 7.18 s: 150.78 s, shown as 150.8.
        QCOMPARE(t.ui().txtTime->text(), QStringLiteral("150.8"));
        QVERIFY(pixels(t.ui().picMap, qbcolor(12)) >= 10); // the red track
        QVERIFY(!t.ui().sha3D->isHidden());
        QVERIFY(t.ui().fraMapR->isHidden());
        QVERIFY(!t.ended());
        // Only the burnout notice: coasting shows no box and does not end the run.
        QCOMPARE(f.messages.shown.size(), size_t(1));
    }

    // The long orbit to the Moon's distance: a period of 255 h and, far out
    // on the coast, 106 h of flight; hours, minutes and seconds show whole.
    void moonDistanceOrbitShowsHoursWhole() {
        Fixture f([](sim::SimState& s) {
            s.LaunchLat = 30 + 24 / 60.0;
            s.LaunchLon = 130 + 58 / 60.0;
            s.MassRatio = 0.12;
            s.MassFlow = 60;
            s.ExhaustVelocity = 5870;
            s.Azimuth = 0;
            s.Elevation = 50;
        });
        FrmTrace& t = *f.trace;
        t.zoom()->open();
        t.sat_view()->open();
        f.lift_off();
        f.fly_to_burnout();
        // 920201.7 s is 255 h (918000 s), 36 min (2160 s) and 41.7 s, shown as 41: the seconds are
        // cut, not rounded.
        QCOMPARE(t.ui().txtPeriod->text(), QStringLiteral("920201.7"));
        QCOMPARE(t.ui().txtP[0]->text(), QStringLiteral("255"));
        QCOMPARE(t.ui().txtP[1]->text(), QStringLiteral("36"));
        QCOMPARE(t.ui().txtP[2]->text(), QStringLiteral("41"));
        // The coast tick that ends 383519.7 s after burnout.
        f.s.FlightTime = 383519.7 - 7.18;
        // FlightTime was set 7.18 s short, so this single tick ends at 383519.7 s: 106 h, 31 min
        // and 59.7 s, shown as 59.
        t.trace_tick();
        QCOMPARE(t.ui().txtTime->text(), QStringLiteral("383519.7"));
        QCOMPARE(t.ui().txtT[0]->text(), QStringLiteral("106"));
        QCOMPARE(t.ui().txtT[1]->text(), QStringLiteral("31"));
        QCOMPARE(t.ui().txtT[2]->text(), QStringLiteral("59"));
        for (const auto& [name, box] : value_boxes(t))
            QVERIFY2(not_whole(name, box).isEmpty(), qPrintable(not_whole(name, box)));
        // The tool tip carries the value, then the unit on a second line.
        QCOMPARE(t.ui().txtP[0]->toolTip(), QStringLiteral("255\n時"));
    }

    // 30 km/s from 50000 km up: a semi-latus rectum of seven million km.
    void hyperbolaFromFarOutShowsItsElementsWhole() {
        Fixture f([](sim::SimState& s) {
            s.Altitude = 50000;
            s.Velocity = 30;
            s.Mass = 10000;
            s.MassRatio = 0.5;
            s.MassFlow = 4999;
            s.ExhaustVelocity = 1000;
            s.Elevation = 1;
            s.EarthSpin = 0;
        });
        FrmTrace& t = *f.trace;
        f.lift_off();
        f.fly_to_burnout();
        t.trace_tick();
        // A semi-latus rectum near 7.5 million km must still show whole with one decimal, and the
        // tip adds km.
        QCOMPARE(t.ui().txtL->text(), QStringLiteral("7515870.1"));
        QCOMPARE(t.ui().txtL->toolTip(), QStringLiteral("7515870.1\nkm"));
        for (const auto& [name, box] : value_boxes(t))
            QVERIFY2(not_whole(name, box).isEmpty(), qPrintable(not_whole(name, box)));
    }

    // Whatever a box receives shows whole: ten-digit distances, thousands of
    // hours, the widest texts of the zoom and satellite views.
    void everyValueBoxFitsAnyValue() {
        Fixture f;
        FrmTrace& t = *f.trace;
        for (const auto& [name, box] : value_boxes(t)) {
            // Thirteen characters stand for a ten-digit negative distance; time boxes get six
            // digits, and the zoom and satellite labels their widest label texts.
            QString text = QStringLiteral("-1234567890.1");
            if (name.startsWith(QStringLiteral("txtT")) || name.startsWith(QStringLiteral("txtP")))
                text = QStringLiteral("123456");
            else if (name.startsWith(QStringLiteral("lblSat")) || name.startsWith(QStringLiteral("lblR")) ||
                     name.startsWith(QStringLiteral("lblA")))
                text = QStringLiteral("高度 (km)    = 1234567890.1");
            else if (name.startsWith(QStringLiteral("lblL")))
                text = QStringLiteral("経度 ＝ -179.9");
            // Line edits are set directly; labels go through set_value, the path the window itself
            // uses to write them.
            if (auto* e = qobject_cast<QLineEdit*>(box))
                e->setText(text);
            else
                static_cast<ValueLabel*>(box)->set_value(text);
            // Checked box by box, so a failure names the box that cut its text or lost its tool
            // tip.
            QVERIFY2(not_whole(name, box).isEmpty(), qPrintable(not_whole(name, box)));
        }
        // A value that fits keeps the box's own size.
        t.ui().txtT[0]->setText(QStringLiteral("7"));
        // A short value keeps the box's own 8-point font, so the fitting is applied only to texts
        // that would not otherwise show whole.
        QCOMPARE(t.ui().txtT[0]->font().pointSizeF(), pgothic_font(8, false).pointSizeF());
    }

    // The result boxes are flat, right-aligned and read only, red for the
    // coast and blue for burnout; the map's labels red on white in a thin box.
    void resultBoxesAndLabelsKeepTheirLook() {
        Fixture f;
        const FrmTrace::Ui& ui = f.trace->ui();
        const QColor red(255, 0, 0), blue(0, 0, 255);
        std::vector<std::pair<QLineEdit*, QColor>> boxes = {
            {ui.txtVelocity, red}, {ui.txtAltitude, red}, {ui.txtR, red},    {ui.txtAngle, red},
            {ui.txtTime, red},     {ui.txtFPA, red},      {ui.txtAZM, red},  {ui.txtE, blue},
            {ui.txtA, blue},       {ui.txtB, blue},       {ui.txtL, blue},   {ui.txtPeriod, blue},
            {ui.txtINC, blue},     {ui.txtLAN, blue},     {ui.txtPER, blue}, {ui.txtAttainV, blue},
            {ui.txtAttainA, blue}, {ui.txtShootT, blue},  {ui.txtIsp, blue}};
        for (int i = 0; i < 3; ++i) {
            boxes.push_back({ui.txtT[i], red});
            boxes.push_back({ui.txtP[i], blue});
        }
        // Text and window-text colours both carry the box's colour, so it holds whichever role the
        // style draws read-only text with.
        for (const auto& [box, colour] : boxes) {
            QCOMPARE(box->palette().color(QPalette::Text), colour);
            QCOMPARE(box->palette().color(QPalette::WindowText), colour);
            QVERIFY(!box->hasFrame() && box->isReadOnly());
            QCOMPARE(box->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        }
        for (QLabel* l : {ui.lblFPA, ui.lblAZM, ui.lblCD})
            QCOMPARE(l->palette().color(QPalette::WindowText), red);
        QCOMPARE(ui.lblFPA->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        for (ValueLabel* l : {ui.lblLatitude, ui.lblLongitude, ui.lblLatitudeR, ui.lblLongitudeR}) {
            QCOMPARE(l->palette().color(QPalette::WindowText), red);
            QCOMPARE(l->palette().color(QPalette::Window), QColor(Qt::white));
            QVERIFY(l->autoFillBackground());
            QCOMPARE(l->frameShape(), QFrame::Box);
            QCOMPARE(l->frameShadow(), QFrame::Plain);
            // The four position labels share one fixed 89 by 15 size.
            QCOMPARE(l->size(), QSize(89, 15));
        }
    }

    void noTickRunsWhileATicksMessageIsOpen() {
        Fixture f;
        FrmTrace& t = *f.trace;
        double time_before = -1, time_after = -1;
        int burn_over = -1;
        // Runs while the burnout notice is open, as a timer could fire inside the box's own event
        // loop.
        f.messages.probe = [&](const QString&) {
            time_before = f.s.FlightTime;
            // Two ticks in the open box must leave FlightTime unchanged; BurnOver is already 1 by
            // then.
            t.trace_tick(); // the timer firing inside the message's event loop
            t.trace_tick();
            time_after = f.s.FlightTime;
            burn_over = f.s.BurnOver;
        };
        f.lift_off();
        f.fly_to_burnout();
        QCOMPARE(f.messages.shown.size(), size_t(1));
        // Equal times show the ticks returned without stepping the flight.
        QCOMPARE(time_after, time_before);
        QCOMPARE(burn_over, 1);
        f.messages.probe = nullptr;
        t.trace_tick(); // and the flight goes on once it is closed
        // The first tick after the box closes is the first coast tick, at 7.2 s.
        QCOMPARE(t.ui().txtTime->text(), QStringLiteral("7.2"));
    }

    void radioRangeOverlayFollowsItsBox() {
        Fixture f;
        FrmTrace& t = *f.trace;
        f.lift_off();
        f.fly_to_burnout();
        // The overlay follows the box from the next tick onward, not at the click.
        t.ui().chkRange->click();
        t.trace_tick();
        QVERIFY(!t.ui().fraMapR->isHidden());
        // A white circle of more than 50 pixels on the overlay picture, and at most 361.
        const int circle = pixels(t.ui().picMapR, qbcolor(15));
        QVERIFY(circle > 50 && circle <= 361);
        QVERIFY(t.ui().shaMapR->geometry() != QRect());
        // The overlay is cleared before each drawing, so a second tick does not raise the count
        // past one circle's.
        t.trace_tick(); // cleared every tick: one circle only
        QVERIFY(pixels(t.ui().picMapR, qbcolor(15)) <= 361);
        // The circle goes only to the overlay picture, never to the track map.
        QVERIFY(pixels(t.ui().picMap, qbcolor(15)) == 0); // the track map keeps no circle
        t.ui().chkRange->click();
        t.trace_tick();
        QVERIFY(t.ui().fraMapR->isHidden());
        // Unchecked, the overlay is hidden and its picture left blank.
        QCOMPARE(pixels(t.ui().picMapR, qbcolor(15)), 0);
    }

    void zoomShowsTheCoveredAreaAtThousandKilometres() {
        Fixture f;
        FrmTrace& t = *f.trace;
        f.lift_off();
        t.ui().cmd3DZoom->click();
        QCOMPARE(f.s.ZoomOn, 1);
        f.coast_on_circle(sim::kEarthRadius + 1000);
        t.trace_tick();
        // Seen from 7378 km, a sphere of 6378 km shows a cap of 2πR²(1 − R/r), about 34.6 million
        // km², which is (1 − R/r)/2, about 6.8 %, of its surface.
        QCOMPARE(t.zoom()->ui().lblRArea->text(), QStringLiteral("面積 (Mk㎡) = 34.6"));
        QCOMPARE(t.zoom()->ui().lblARatio->text(), QStringLiteral("面積比 (%)   = 6.8"));
        QVERIFY(pixels(t.zoom()->ui().pic3DZoom, qbcolor(8)) > 0);  // its globe
        QVERIFY(pixels(t.zoom()->ui().pic3DZoom, qbcolor(15)) > 0); // the radio range
        // Closed, it is no longer drawn into: its labels stay as they were.
        t.zoom()->ui().cmdClose->click();
        // A closed zoom view is not drawn into, so the far-out circle leaves both of its labels as
        // they were.
        f.coast_on_circle(sim::kEarthRadius + 20000);
        t.trace_tick();
        QCOMPARE(t.zoom()->ui().lblRArea->text(), QStringLiteral("面積 (Mk㎡) = 34.6"));
    }

    void satelliteViewCircleHiddenBeyondGeostationaryWithPerspective() {
        struct Case {
            double radius;
            bool shrink;
            bool circle;
        };
        // At 30000 km the circle shows; at 50000 km, beyond geostationary radius, it is hidden
        // with shrink on and shown with shrink off.
        for (const Case c : {Case{30000, true, true}, Case{50000, true, false}, Case{50000, false, true}}) {
            Fixture f;
            FrmTrace& t = *f.trace;
            // Clicked only when the box differs from the case, so the option ends as each case
            // asks.
            if (t.ui().chkShrink->isChecked() != c.shrink) t.ui().chkShrink->click();
            // The satellite view opens before lift-off and stays registered into the coast.
            t.ui().cmdSatView->click();
            f.lift_off();
            f.coast_on_circle(c.radius);
            t.trace_tick();
            const QString what = QStringLiteral("radius %1 shrink %2").arg(c.radius).arg(c.shrink);
            // White pixels stand for the range circle; grey ones for the globe, drawn in all three
            // cases.
            QVERIFY2((pixels(t.sat_view()->ui().picSatView, qbcolor(15)) > 0) == c.circle, qPrintable(what));
            QVERIFY2(pixels(t.sat_view()->ui().picSatView, qbcolor(8)) > 0,
                     qPrintable(what)); // the globe is drawn
            // The altitude label is the radius minus 6378 km with one decimal.
            QCOMPARE(t.sat_view()->ui().lblSatAltitude->text(),
                     QStringLiteral("高度 (km)    = ") + qformat_number(f.s.OrbitRadius - 6378, "######0.0"));
            QVERIFY(t.sat_view()->ui().lblSatVelocity->text().startsWith(QStringLiteral("速度 (km/s) = ")));
        }
    }

    void collisionEndsTheRun() {
        struct Case {
            const char* what;
            bool coast;
        };
        for (const Case c : {Case{"too weak to lift off", false}, Case{"a coast that falls back", true}}) {
            Fixture f;
            if (!c.coast) {
                // Restores the committed values, weakens the engine and commits again, so the
                // run's end restores this launch rather than the defaults.
                restore_committed(f.s); // the user's values, then committed again
                f.s.MassFlow = 10;
                f.s.ExhaustVelocity = 1000;
                commit_run(f.s);
            }
            f.trace->ui().chkOrbitData->click();
            f.lift_off();
            if (c.coast) {
                // 6380 km with a speed component of −1 km/s toward the centre: falling from 2 km
                // up.
                f.coast_on_circle(6380);
                f.s.VelX = -1; // falling, 2 km up
            }
            f.trace->trace_tick();
            QVERIFY2(f.trace->ended(), c.what);
            // Both cases end in the same collision notice, titled information.
            QCOMPARE(f.messages.shown.back().text, QStringLiteral("地球に衝突しました。"));
            QCOMPARE(f.messages.shown.back().title, QStringLiteral("information"));
            QCOMPARE(f.run_ends, 1);
            // Mass, latitude and elevation are back at the committed 20000, 35 and 85 after the
            // collision.
            QCOMPARE(f.s.Mass, 20000.0);
            QCOMPARE(f.s.LaunchLat, 35.0);
            QCOMPARE(f.s.Elevation, 85.0);
            QVERIFY(!f.trace->ui().tmrTrace->isActive());
            QVERIFY(!f.trace->trajectory().is_open());
            f.flush_deletions();
            QVERIFY2(f.trace.isNull(), c.what);
            QVERIFY(f.screen.picMap == nullptr);
        }
    }
};

// Creates the application object the widgets need and runs each private slot in turn; the moc
// include supplies the code Q_OBJECT requires.
QTEST_MAIN(FrmTraceTest)
#include "frm_trace_test.moc"
