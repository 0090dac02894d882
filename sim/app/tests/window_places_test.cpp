// The simulator's windows on a 1280 x 800 screen with window frames, wired
// as ruvo_sat wires them: the parameter window at the top left, and every
// window it opens beside it, on the screen and clear of it; the run's zoom
// and satellite views clear of the trace window too; after the parameter
// window has been moved, the next windows follow it.
#include "base/testing/recorders.h"
#include "base/ui/window_places.h"
#include "sim/app/wiring/simulator.h"
#include "sim/flight/ui/frm_3dzoom.h"
#include "sim/flight/ui/frm_satview.h"
#include "sim/flight/ui/frm_trace.h"
#include "sim/params/ui/frm_parameter.h"
#include "sim/record/ui/frm_record.h"
#include "sim/thrust/ui/frm_thrust.h"
#include "sim/update/tests/test_pdf.h"
#include "sim/update/ui/qt_document_opener.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace ruvo;

namespace {

// Builds the parameter window with the program's wiring, recording messages and a recording
// launcher in place of real message boxes and processes. A temporary folder takes the log and
// trajectory files. The window is placed at the top left and shown, so each test starts from the
// same place.
struct Simulator {
    Simulator()
        : simulator(QStringLiteral(RUVO_SOURCE_DIR "/assets/planets2.csv")), parameter(simulator.state) {
        // The geometry is set before init, in the same order Start::Main uses.
        sim::set_screen_geometry(simulator.state, app::hidden_window_sizes());
        parameter.set_messages(&messages);
        parameter.init();
        simulator.log_path = dir.filePath(record::kLogFileName);
        wiring = std::make_unique<app::ParameterWiring>(simulator, parameter, launcher, &messages);
        // A run started by a test writes its trajectory file into the temporary folder.
        wiring->run_commit().set_trajectory_path(dir.filePath(QStringLiteral("orb_data.csv")));
        place_at_top_left(parameter);
        parameter.show();
    }
    // Finds the first visible top-level window of type T, since the tests hold no pointer to the
    // windows the wiring opens. It gives null when none is shown, so hidden leftovers are skipped.
    template <class T> T* window() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
        return nullptr;
    }

    // Declared first, so it exists while the members after it are built and is removed only after
    // they are destroyed.
    QTemporaryDir dir;
    app::Simulator simulator;
    testing::RecordingMessages messages;
    testing::RecordingLauncher launcher;
    params::FrmParameter parameter;
    // Held by pointer because it is built in the constructor body, after the parameter window has
    // its messages and defaults.
    std::unique_ptr<app::ParameterWiring> wiring;
};

// Formats a frame for failure messages, e.g. a 300 x 200 trace window at (10, 20) gives "trace at
// (10, 20) 300 x 200".
QString where(const char* name, const QRect& r) {
    return QStringLiteral("%1 at (%2, %3) %4 x %5")
        .arg(QString::fromLatin1(name))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// On the screen's free area and clear of every frame in `clear`.
bool placed_clear(const char* name, const QWidget* w, std::initializer_list<const QWidget*> clear,
                  QString& why) {
    // The frame geometry includes the border and title bar the platform adds, so the checks cover
    // the whole window, not just its client area.
    const QRect f = w->frameGeometry();
    // The whole frame must lie inside the screen's free area; a frame that is partly inside fails
    // too.
    if (!w->screen()->availableGeometry().contains(f)) {
        why = where(name, f) + QStringLiteral(": off the screen");
        return false;
    }
    for (const QWidget* c : clear)
        if (f.intersects(c->frameGeometry())) {
            why = where(name, f) + QStringLiteral(" covers ") + c->windowTitle();
            return false;
        }
    return true;
}

} // namespace

class WindowPlacesTest : public QObject {
    Q_OBJECT
  private slots:
    // The other tests rely on the screen that main configures; if the platform ignored that file,
    // this test fails and explains the rest.
    void theScreenIsTheClassroomOne() {
        const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(a.size(), QSize(1280, 800));
    }

    void runWindowsBesideTheParameterWindow_data() {
        // Row two puts the parameter window near the right edge, so windows beside it must go on
        // its left.
        QTest::addColumn<QPoint>("moved_to"); // where the user put the parameter window; null: left there
        QTest::newRow("at the top left") << QPoint();
        QTest::newRow("moved to the right") << QPoint(990, 60);
    }
    void runWindowsBesideTheParameterWindow() {
        QFETCH(QPoint, moved_to);
        Simulator sim;
        QWidget& p = sim.parameter;
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.frameGeometry().topLeft(), p.screen()->availableGeometry().topLeft());
        // Without frames, frame and client geometry would be equal and the overlap checks would
        // not cover title bars.
        QVERIFY(p.frameGeometry() != p.geometry()); // framed: the frames are what must not overlap
        if (!moved_to.isNull()) {
            // QTRY_COMPARE polls until the frame reaches the point, since the platform may apply
            // the move later.
            p.move(moved_to);
            QTRY_COMPARE(p.frameGeometry().topLeft(), moved_to);
        }

        // OK starts a run, which is expected to open the trace window; the test finds it by type.
        QTest::mouseClick(sim.parameter.ui().cmdOK, Qt::LeftButton);
        auto* trace = sim.window<flight::FrmTrace>();
        QVERIFY(trace);
        QVERIFY(QTest::qWaitForWindowExposed(trace));
        QString why;
        QVERIFY2(placed_clear("trace", trace, {&p}, why), qPrintable(why));
        // Beside it: on its right from the top left, on its left when moved right.
        if (moved_to.isNull())
            QCOMPARE(trace->frameGeometry().left(), p.frameGeometry().right() + 1);
        else
            QCOMPARE(trace->frameGeometry().right(), p.frameGeometry().left() - 1);

        // Opened in either order, the second goes under the first.
        trace->ui().cmd3DZoom->setEnabled(true);
        // In the top-left row the satellite view opens first; in the moved row the zoom does, so
        // both orders are checked against the same rule.
        flight::GlobeViewWindow* first = trace->sat_view();
        flight::GlobeViewWindow* second = trace->zoom();
        if (!moved_to.isNull()) std::swap(first, second);
        first->open();
        second->open();
        QVERIFY(QTest::qWaitForWindowExposed(first));
        QVERIFY(QTest::qWaitForWindowExposed(second));
        QVERIFY2(placed_clear("first globe view", first, {&p, trace}, why), qPrintable(why));
        // The second globe view must also clear the first, since both stay open.
        QVERIFY2(placed_clear("second globe view", second, {&p, trace, first}, why), qPrintable(why));
        // The second globe view starts right under the first: same left edge, with its top at the
        // first's bottom() + 1.
        QCOMPARE(second->frameGeometry().topLeft(),
                 QPoint(first->frameGeometry().left(), first->frameGeometry().bottom() + 1));
        trace->ui().cmdClose->click();
    }

    // 実験記録: its table and charts beside the parameter window, clear of it.
    void recordWindowBesideTheParameterWindow_data() { runWindowsBesideTheParameterWindow_data(); }
    void recordWindowBesideTheParameterWindow() {
        QFETCH(QPoint, moved_to);
        Simulator sim;
        QWidget& p = sim.parameter;
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        if (!moved_to.isNull()) {
            p.move(moved_to);
            QTRY_COMPARE(p.frameGeometry().topLeft(), moved_to);
        }
        // The record button opens the experiment log window, which is then found by type.
        QTest::mouseClick(sim.parameter.ui().cmdRecord, Qt::LeftButton);
        auto* w = sim.window<record::FrmRecord>();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QString why;
        QVERIFY2(placed_clear("experiment log", w, {&p}, why), qPrintable(why));
    }

    // help and explan: the five viewer windows stay clear of the parameter
    // window, whose buttons remain usable while they are open.
    void documentViewersBesideTheParameterWindow() {
        QTemporaryDir docs;
        QVERIFY(QDir(docs.path()).mkpath(QStringLiteral("manual")));
        // Writes five one-page PDFs, one of them in a manual subfolder, under the names the help
        // and explan buttons open.
        for (const char* n : {"manual/ruvosat", "R_range", "orbit2", "orbit", "rocket"})
            QVERIFY(testing::write_test_pdf(docs.filePath(QString::fromLatin1(n) + ".pdf"),
                                            QString::fromLatin1(n), {QStringLiteral("1")}));
        // The document base is set to the temporary folder before the windows are made, and it is
        // unset at the end so later tests do not see it.
        qputenv("RUVO_DOCUMENT_BASE", docs.path().toUtf8());
        Simulator sim;
        QWidget& p = sim.parameter;
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        update::QtDocumentOpener viewers(&p);
        sim.parameter.set_document_opener(&viewers);
        QTest::mouseClick(sim.parameter.ui().cmdHelp, Qt::LeftButton);
        QTest::mouseClick(sim.parameter.ui().cmdExplan, Qt::LeftButton);
        // Help and explan together must have opened exactly five viewers.
        QCOMPARE(viewers.windows().size(), 5);
        QString why;
        for (QWidget* w : viewers.windows()) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QVERIFY2(placed_clear("viewer", w, {&p}, why), qPrintable(why));
        }
        // Cascaded: every title bar in sight, none exactly on another.
        const QList<update::FrmDocument*> all = viewers.windows();
        // Each viewer's top left must be at least 24 px right of and below the one before it, so
        // no title bar lies under the next window.
        for (int i = 1; i < all.size(); ++i) {
            const QPoint d = all[i]->frameGeometry().topLeft() - all[i - 1]->frameGeometry().topLeft();
            QVERIFY2(d.x() >= 24 && d.y() >= 24, qPrintable(where("viewer", all[i]->frameGeometry())));
        }
        // The viewers are deleted here, before the environment variable is unset and before their
        // parent goes away with sim.
        qDeleteAll(viewers.windows());
        qunsetenv("RUVO_DOCUMENT_BASE");
    }

    void windowsOfTheParameterWindowBesideIt() {
        Simulator sim;
        QWidget& p = sim.parameter;
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Moving the parameter window first checks that each window it opens follows its new
        // place.
        p.move(400, 200);
        QTRY_COMPARE(p.frameGeometry().topLeft(), QPoint(400, 200));
        QString why;

        QTest::mouseClick(sim.parameter.ui().cmdConfirm, Qt::LeftButton);
        auto* vpoint = sim.window<globe::FrmVPoint>();
        QVERIFY(vpoint);
        QVERIFY(QTest::qWaitForWindowExposed(vpoint));
        QVERIFY2(placed_clear("view point", vpoint, {&p}, why), qPrintable(why));
        vpoint->close();

        // Releases the view hold on the buttons so the thrust button can be clicked next.
        sim.parameter.hold_buttons(params::ButtonHolder::View, false);
        QTest::mouseClick(sim.parameter.ui().cmdThrust, Qt::LeftButton);
        auto* thrust = sim.window<thrust::FrmThrust>();
        QVERIFY(thrust);
        QVERIFY(QTest::qWaitForWindowExposed(thrust));
        QVERIFY2(placed_clear("thrust", thrust, {&p}, why), qPrintable(why));
        thrust->close();

        QTest::mouseClick(sim.parameter.ui().cmdAzimuth, Qt::LeftButton);
        QTest::mouseClick(sim.parameter.ui().cmdElevation, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(sim.parameter.frmAzimuth()));
        QVERIFY(QTest::qWaitForWindowExposed(sim.parameter.frmElevation()));
        QVERIFY2(placed_clear("azimuth", sim.parameter.frmAzimuth(), {&p}, why), qPrintable(why));
        // The elevation window must also clear the azimuth window, since both stay open.
        QVERIFY2(
            placed_clear("elevation", sim.parameter.frmElevation(), {&p, sim.parameter.frmAzimuth()}, why),
            qPrintable(why));
    }
};

// A screen of 1280 x 800 with frames around the windows, as a classroom's.
int main(int argc, char** argv) {
    // The platform configuration is written before QApplication exists, because the platform is
    // chosen when QApplication is constructed.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    // Exit code 2 means the configuration could not be written, so no test ran.
    if (!f.open(QIODevice::WriteOnly)) return 2;
    f.write(R"({"windowFrameMargins": true, "screens": [{"name": "classroom", "x": 0, "y": 0,
        "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    // Selects the offscreen platform and points it at the file; the JSON asks for window frame
    // margins and a single screen.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    WindowPlacesTest t;
    // qExec runs the private slots in declaration order, the screen check first.
    return QTest::qExec(&t, argc, argv);
}

#include "window_places_test.moc"
