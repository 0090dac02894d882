// Where the simulator's windows open on a 1280 x 800 screen, and after the
// parameter window has been moved: none covers the parameter window, the
// run's windows cover neither the trace window nor each other, all lie on
// the screen.
#include "base/ui/window_places.h"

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
};

QTEST_MAIN(WindowPlacesTest)
#include "window_places_test.moc"
