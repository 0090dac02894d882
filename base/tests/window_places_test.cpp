// Where the simulator's windows open on a 1280 x 800 screen, and after the
// parameter window has been moved: none covers the parameter window, the
// run's windows cover neither the trace window nor each other, all lie on
// the screen.
#include "base/ui/window_places.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace ruvo;

namespace {

// A window manager's frame: a 1 px border and a 20 px title bar.
const QMargins kFrame(1, 20, 1, 1);
const QRect kScreen(0, 0, 1280, 800);

QSize framed(int w, int h) {
    return QSize(w, h).grownBy(kFrame);
}

// The contents sizes of the simulator's windows, px.
const QSize kParameter = framed(282, 471);
const QSize kTrace = framed(625, 714);
const QSize kGlobeView = framed(217, 271); // 3D zoom, satellite view
const QSize kViewPoint = framed(217, 469);
const QSize kThrust = framed(298, 448);
const QSize kIndicator = framed(211, 211); // AZ, EL

constexpr std::initializer_list<Side> kAround = {Side::Right, Side::Left, Side::Below, Side::Above};

struct Plan {
    QRect parameter, trace, zoom, sat_view, view_point, thrust, azimuth, elevation;
};

// The places the windows take, the parameter window's frame at `at`.
Plan plan(QPoint at) {
    Plan p;
    p.parameter = QRect(at, kParameter);
    p.trace = place_beside(kScreen, p.parameter, kTrace, kAround, {p.parameter});
    p.zoom = place_beside(kScreen, p.trace, kGlobeView, kAround, {p.parameter, p.trace});
    p.sat_view =
        place_beside(kScreen, p.zoom, kGlobeView, {Side::Below, Side::Above, Side::Right, Side::Left},
                     {p.parameter, p.trace, p.zoom});
    p.view_point = place_beside(kScreen, p.parameter, kViewPoint, kAround, {p.parameter});
    p.thrust = place_beside(kScreen, p.parameter, kThrust, kAround, {p.parameter});
    p.azimuth = place_beside(kScreen, p.parameter, kIndicator, kAround, {p.parameter});
    p.elevation = place_beside(kScreen, p.azimuth, kIndicator,
                               {Side::Below, Side::Above, Side::Right, Side::Left}, {p.parameter, p.azimuth});
    return p;
}

QString text(const QRect& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class WindowPlacesTest : public QObject {
    Q_OBJECT
  private slots:
    void nothingCoversTheParameterWindow_data() {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("moved right") << QPoint(990, 100);
        QTest::newRow("moved down") << QPoint(40, 300);
        QTest::newRow("moved to the middle") << QPoint(700, 60);
    }
    void nothingCoversTheParameterWindow() {
        QFETCH(QPoint, at);
        const Plan p = plan(at);
        const std::pair<const char*, QRect> others[] = {
            {"trace", p.trace},           {"zoom", p.zoom},     {"sat view", p.sat_view},
            {"view point", p.view_point}, {"thrust", p.thrust}, {"azimuth", p.azimuth},
            {"elevation", p.elevation}};
        for (const auto& [name, r] : others) {
            QVERIFY2(kScreen.contains(r), qPrintable(QString::fromLatin1(name) + u' ' + text(r)));
            QVERIFY2(!r.intersects(p.parameter), qPrintable(QString::fromLatin1(name) + u' ' + text(r)));
        }
        // The run's windows lie side by side.
        QVERIFY2(!p.zoom.intersects(p.trace), qPrintable(text(p.zoom)));
        QVERIFY2(!p.sat_view.intersects(p.trace), qPrintable(text(p.sat_view)));
        QVERIFY2(!p.sat_view.intersects(p.zoom), qPrintable(text(p.sat_view)));
        QVERIFY(!p.elevation.intersects(p.azimuth));
    }

    // From the top left: the trace window right beside the parameter window,
    // the two globe views beside it one above the other.
    void fromTheTopLeft() {
        const Plan p = plan({0, 0});
        QCOMPARE(p.trace.topLeft(), QPoint(p.parameter.right() + 1, 0));
        QCOMPARE(p.zoom.topLeft(), QPoint(p.trace.right() + 1, 0));
        QCOMPARE(p.sat_view.topLeft(), QPoint(p.zoom.left(), p.zoom.bottom() + 1));
        QCOMPARE(p.view_point.topLeft(), QPoint(p.parameter.right() + 1, 0));
        QCOMPARE(p.thrust.topLeft(), QPoint(p.parameter.right() + 1, 0));
    }

    // The parameter window at the right edge: the trace window to its left.
    void followsTheParameterWindow() {
        const Plan p = plan({990, 100});
        QCOMPARE(p.trace.right(), p.parameter.left() - 1);
        QCOMPARE(p.trace.top(), 800 - p.trace.height()); // as high as it must to fit
        QVERIFY(p.view_point.right() < p.parameter.left());
    }

    // A window that cannot be placed clear is kept on the screen, covering
    // as little as it can.
    void noRoomCoversTheLeast() {
        const QRect screen(0, 0, 800, 600);
        const QRect keep(0, 0, 300, 500);
        const QRect r = place_beside(screen, keep, QSize(600, 600), kAround, {keep});
        QVERIFY(screen.contains(r));
        QCOMPARE(r, QRect(200, 0, 600, 600));
    }

    // Eleven vexaro copies of Multi Task, two ruvo_sat: each copy takes the
    // lowest free place, keeps it while it runs, and every window lies on
    // the screen a step apart from the one before.
    void copiesCascadeInTheOrderTheyStart() {
        // Static: made before the places are claimed, so removed after the
        // places (held to the end of the process) are let go.
        static QTemporaryDir runtime;
        const QSize vexaro = framed(298, 488);
        QList<QPoint> places;
        for (int copy = 0; copy < 11; ++copy) {
            const int slot = claim_cascade_slot(QStringLiteral("vexaro"), runtime.path());
            QCOMPARE(slot, copy);
            places << cascade_place(kScreen, vexaro, slot);
            QVERIFY(kScreen.contains(QRect(places.last(), vexaro)));
        }
        QCOMPARE(places[0], kScreen.topLeft());
        for (int i = 1; i < places.size(); ++i) {
            QVERIFY(places[i].x() - places[i - 1].x() >= kCascadeStep);
            QVERIFY(!places.mid(0, i).contains(places[i]));
        }
        // Another program's places are its own.
        QCOMPARE(claim_cascade_slot(QStringLiteral("ruvo_sat"), runtime.path()), 0);
        QCOMPARE(claim_cascade_slot(QStringLiteral("ruvo_sat"), runtime.path()), 1);
        // A copy that ended (its lock left by a process that is gone) frees its place.
        QFile stale(QDir(runtime.path()).filePath(QStringLiteral("ruvo-obt-window-0.lock")));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("999999\nruvo_obt\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        QCOMPARE(claim_cascade_slot(QStringLiteral("obt"), runtime.path()), 0);
    }

    // ruvo_obt in the screen's bottom right corner, a second one a step up
    // and to the left; a window not framed yet is given a title bar.
    void theReplayGoesToTheBottomRight() {
        QWidget window;
        window.resize(321, 411);
        const QRect screen = window.screen()->availableGeometry();
        for (int slot : {0, 1}) {
            place_at_bottom_right(window, slot);
            const QPoint corner = window.pos() + QPoint(321, 411 + kGuessedTitle);
            QCOMPARE(corner, screen.bottomRight() + QPoint(1, 1) - QPoint(slot, slot) * kCascadeStep);
        }
    }

    // The trace window's design (625 x 714) on 1920 x 1080 at 150 %: 1280 x
    // 720 of the design's pixels, less a panel.
    void aWindowTallerThanTheScreenScrolls() {
        const QRect small(0, 0, 1280, 690), classroom(0, 0, 1280, 800);
        for (const QRect& screen : {classroom, small}) {
            QWidget window;
            window.setFixedSize(625, 714);
            auto* button = new QPushButton(QStringLiteral("close"), &window);
            button->setGeometry(540, 680, 70, 24);
            auto* hidden = new QLabel(QStringLiteral("R"), &window);
            hidden->move(10, 10);
            hidden->hide();
            auto* own = new QWidget(&window, Qt::Window); // a window of its own, as the 3D zoom
            const bool scrolls = scroll_when_too_large(window, screen, kFrame);
            QCOMPARE(scrolls, screen == small);
            QCOMPARE(button->geometry(), QRect(540, 680, 70, 24));
            QVERIFY(hidden->isHidden());
            QCOMPARE(own->parentWidget(), &window);
            if (!scrolls) {
                QCOMPARE(window.size(), QSize(625, 714));
                QCOMPARE(button->parentWidget(), &window);
                continue;
            }
            QVERIFY(window.size().grownBy(kFrame).height() <= screen.height());
            QVERIFY(window.width() > 625); // room for the scroll bar, none across
            window.show();
            auto* area = window.findChild<QScrollArea*>();
            QVERIFY(area);
            QVERIFY(area->widget()->isAncestorOf(button));
            // The buttons at the foot are in view without a scroll.
            QTRY_VERIFY(!button->visibleRegion().isEmpty());
            QCOMPARE(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
        }
    }
};

QTEST_MAIN(WindowPlacesTest)
#include "window_places_test.moc"
