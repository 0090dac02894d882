/*
 * Tests the picture widget: its size, its point, line and circle calls, what clear() keeps, and
 * drawing at the screen's pixel ratio. drawing() is the layer of drawn shapes alone, transparent
 * where nothing is drawn, while composed() shows that layer over the background. The tests read
 * pixels from one or the other to tell the two apart, and an undrawn pixel with no background set
 * shows white. A shape widget on the picture is checked for keeping its fractional position.
 */
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"

#include <QtMath>
#include <QtTest>

#include <algorithm>

using namespace ruvo;

class PictureWidgetTest : public QObject {
    Q_OBJECT
  private slots:
    void drawingsPersistAndClearKeepsBackground() {
        // The 4 by 2 background is far smaller than the 40 by 20 picture, yet every pixel sampled
        // after clear() is blue. So the background must cover the whole picture, and the picture
        // keeps its own size.
        PictureWidget pic(40, 20);
        QImage bg(4, 2, QImage::Format_RGB32);
        bg.fill(Qt::blue);
        pic.set_background(bg);
        QCOMPARE(pic.width(), 40);
        QCOMPARE(pic.height(), 20);
        pic.pset(3, 4, qbcolor(12));
        pic.line(0, 10, 39, 10, qbcolor(10));
        QCOMPARE(pic.composed().pixelColor(3, 4), QColor(255, 0, 0));
        QCOMPARE(pic.composed().pixelColor(20, 10), QColor(0, 255, 0));
        // clear() drops only the drawn layer; the background set earlier shows through again.
        pic.clear();
        QCOMPARE(pic.composed().pixelColor(3, 4), QColor(Qt::blue));
        QCOMPARE(pic.composed().pixelColor(20, 10), QColor(Qt::blue));
    }
    // filled_circle paints its inside with the fill colour set beforehand, and its last argument
    // only colours the outline. The plain circle drawn afterwards inside it leaves the centre
    // blue, so circle() does not fill.
    void filledCircleUsesFillColour() {
        PictureWidget pic(21, 21);
        pic.set_fill_color(qbcolor(9));
        pic.filled_circle(10, 10, 6, qbcolor(0));
        QCOMPARE(pic.composed().pixelColor(10, 10), QColor(0, 0, 255));
        pic.circle(10, 10, 3, qbcolor(12));
        QCOMPARE(pic.composed().pixelColor(10, 10), QColor(0, 0, 255));
    }
    // Later calls paint over earlier ones whatever their kind: the point at (5,5) covers the
    // horizontal line, then the vertical line covers the point. After clear(), the diagonal drawn
    // before it is gone and (0,0) is fully transparent, while the line drawn after the clear
    // stays.
    void drawingsKeepTheirOrderAcrossLinesPointsAndClears() {
        PictureWidget pic(10, 10);
        pic.line(0, 5, 9, 5, qbcolor(10));
        pic.pset(5, 5, qbcolor(12));
        QCOMPARE(pic.drawing().pixelColor(5, 5), QColor(255, 0, 0));
        pic.line(5, 0, 5, 9, qbcolor(9));
        pic.pset(2, 5, qbcolor(15));
        QCOMPARE(pic.drawing().pixelColor(5, 5), QColor(0, 0, 255));
        QCOMPARE(pic.composed().pixelColor(2, 5), QColor(255, 255, 255));
        QCOMPARE(pic.drawing().pixelColor(8, 5), QColor(0, 255, 0));
        pic.line(0, 0, 9, 9, qbcolor(12));
        pic.clear();
        pic.line(0, 9, 9, 0, qbcolor(12));
        QVERIFY(pic.drawing().pixelColor(0, 0).alpha() == 0);
        QCOMPARE(pic.drawing().pixelColor(0, 9), QColor(255, 0, 0));
    }
    // Points one pixel past either edge, a line with a NaN coordinate and a circle with an
    // infinite radius must all draw nothing, so the centre stays transparent.
    void pointsOutsideAndNonFiniteAreIgnored() {
        PictureWidget pic(10, 10);
        pic.pset(-1, 5, qbcolor(12));
        pic.pset(10, 5, qbcolor(12));
        pic.line(qQNaN(), 0, 5, 5, qbcolor(12));
        pic.circle(5, 5, qInf(), qbcolor(12));
        QVERIFY(pic.drawing().pixelColor(5, 5).alpha() == 0);
    }
    // left() keeps the fractional position given to move(), while geometry() rounds it to whole
    // pixels: 10.4 becomes 10 and 20.6 becomes 21.
    void shapeKeepsItsPlace() {
        PictureWidget pic(100, 100);
        ShapeWidget s(ShapeWidget::Kind::Circle, &pic);
        s.resize(7, 7);
        s.move(10.4, 20.6);
        QCOMPARE(s.left(), 10.4);
        QCOMPARE(s.geometry(), QRect(10, 21, 7, 7));
        s.set_visible(false);
        QVERIFY(!s.visible());
    }

    // At the screens' pixel density (run again under QT_SCALE_FACTOR=1.5, a
    // projector PC at 150 %): the picture keeps its size in design pixels,
    // its drawing has the device's pixels, and a line is drawn with them,
    // not scaled up from a coarser one.
    void drawsAtTheScreensPixelDensity() {
        // A ratio below 1 is taken as 1, so the drawing is never smaller than the design size.
        const double r = std::max(1.0, qApp->devicePixelRatio());
        PictureWidget pic(40, 20);
        QCOMPARE(pic.width(), 40);
        QCOMPARE(pic.height(), 20);
        QCOMPARE(pic.pixel_ratio(), r);
        // The drawing has the design size times the ratio, rounded up: at 1.5, a 40 by 20 picture
        // becomes 60 by 30.
        QCOMPARE(pic.drawing().size(), QSize(qCeil(40 * r), qCeil(20 * r)));
        QCOMPARE(pic.composed().size(), pic.drawing().size());
        pic.line(0, 10, 39, 10, qbcolor(12));
        pic.pset(5, 5, qbcolor(10));
        const QImage d = pic.composed();
        // The line's thickness is one design pixel: r device pixels, not
        // ceil(r) copies of one row.
        int rows = 0;
        for (int y = 0; y < d.height(); ++y)
            if (d.pixelColor(qRound(20 * r), y) == QColor(255, 0, 0)) ++rows;
        QVERIFY2(rows >= 1 && rows <= qCeil(r), qPrintable(QString::number(rows)));
        // The point covers its design pixel's device pixels.
        QCOMPARE(d.pixelColor(qFloor(5.5 * r), qFloor(5.5 * r)), QColor(0, 255, 0));
        // The two samples sit at the centres of design pixels 5 and 6, given in device pixels: at
        // ratio 1.5, these are 8 and 9. The point must cover the first and leave the second white,
        // so it does not spill into its neighbour.
        QCOMPARE(d.pixelColor(qFloor(6.5 * r), qFloor(6.5 * r)), QColor(Qt::white));
        // Setting RUVO_EXPECT_RATIO makes a run under a scale factor also confirm that the ratio
        // actually took effect.
        if (qEnvironmentVariableIsSet("RUVO_EXPECT_RATIO"))
            QCOMPARE(r, qEnvironmentVariable("RUVO_EXPECT_RATIO").toDouble());
    }
};

QTEST_MAIN(PictureWidgetTest)
#include "picture_widget_test.moc"
