// The view point window as a user meets it: its controls, clicks on the
// globe, set, reset, close.
#include "sim/globe/ui/frm_v_point.h"

#include "base/testing/recorders.h"
#include "base/ui/picture_widget.h"
#include "sim/globe/mesh_file.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace ruvo;
using namespace ruvo::globe;
using namespace ruvo::sim;
using ruvo::testing::RecordingMessages;

// One object serves every test, so the mesh is loaded at the first drawing and kept, while init()
// rebuilds state before each test. The windows share state, screen and messages with the fixture,
// which lets the tests read what a window wrote back.
class FrmVPointTest : public QObject {
    Q_OBJECT

    SimState state;
    Screen screen;
    RecordingMessages messages;
    // The asset is named under the source folder, so the test does not depend on the folder it
    // runs in.
    GlobeMesh mesh = file_mesh(QStringLiteral(RUVO_SOURCE_DIR "/assets/planets2.csv"));

    // The texts are set and drawn before show(), so the picture holds the globe from the start.
    // Tests that close the window hold it in a QPointer and wait for it to turn null; the others
    // own it with unique_ptr.
    FrmVPoint* open(const LonBoxes& texts) {
        auto* w = new FrmVPoint(state, mesh, screen, messages);
        w->set_longitude_texts(texts);
        w->draw_view();
        w->show();
        return w;
    }
    // Count of pixels of the globe's grey edges.
    static int grey_pixels(const PictureWidget* pic) {
        const QImage img = pic->composed();
        // Only pixels of exactly (128, 128, 128) count, so the markers and background are not
        // included.
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == QColor(128, 128, 128);
        return n;
    }

  private slots:
    void init() {
        state = SimState{};
        PictureSizes sizes;
        sizes.vpoint_w = FrmVPoint::kPictureSize;
        set_screen_geometry(state, sizes);
        // The origin marker sits on the Z axis at the Earth's radius; the site below is stored
        // relative to it.
        state.OriginMarkerVec[0] = {0, 0, sim::kEarthRadius};
        // The default launch site, 35 N 137 E, less the origin point.
        const double lat = 35 * M_PI / 180, lon = 137 * M_PI / 180;
        // Surface point (R cos φ sin λ, R sin φ, R cos φ cos λ) with the origin's Z subtracted, so
        // that myhome adds the turned origin back.
        state.SiteMarkerVec[0] = {6378 * std::cos(lat) * std::sin(lon), 6378 * std::sin(lat),
                                  6378 * std::cos(lat) * std::cos(lon) - 6378};
        state.ViewLat = 15;
        // Every test starts from view longitude 90, so later checks can tell whether set wrote to
        // state.ViewLon.
        state.ViewLon = 90;
        messages.shown.clear();
    }

    void layoutAndTexts() {
        FrmVPoint w(state, mesh, screen, messages);
        QCOMPARE(w.windowTitle(), QStringLiteral("Ruvo SAT (view point)"));
        QCOMPARE(w.size(), QSize(217, 469));
        QCOMPARE(w.ui().picVPoint->width(), FrmVPoint::kPictureSize);
        QCOMPARE(w.ui().picVPoint->toolTip(), QStringLiteral("赤円は打上げ地点、緑円は赤道と子午線の交点"));
        QCOMPARE(w.ui().lblLongitude->text(), QStringLiteral("経度（度・分・秒） ="));
        QCOMPARE(w.ui().cmdSet->text(), QStringLiteral("set"));
        QCOMPARE(w.ui().cmdReset->text(), QStringLiteral("reset"));
        QCOMPARE(w.ui().cmdClose->text(), QStringLiteral("close"));
        QCOMPARE(w.ui().cmdSet->geometry(), QRect(16, 272, 57, 25));
        QCOMPARE(w.ui().txtLongitude[0]->toolTip(), QStringLiteral("-180～180度"));
        QCOMPARE(w.ui().txtLongitude[1]->toolTip(), QStringLiteral("0～59分"));
        QCOMPARE(w.ui().txtLongitude[2]->toolTip(), QStringLiteral("0～59秒"));
        QCOMPARE(w.ui().txtLongitude[2]->geometry(), QRect(160, 240, 33, 18));
        QVERIFY(w.ui().txtLongitude[0]->alignment() & Qt::AlignRight);
        QCOMPARE(w.ui().txtComment->toolTip(), QStringLiteral("経度の設定方法"));

        const QString help = FrmVPoint::help_text();
        QVERIFY(help.endsWith(QStringLiteral("\r\n")));
        // Eleven CRLF-separated lines with a final CRLF; the comment box shows the same lines
        // joined by '\n'.
        const QStringList lines = help.chopped(2).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[0], QStringLiteral("【経度の設定方法】"));
        QCOMPARE(lines[2], QStringLiteral("1.視点ｳｨﾝﾄﾞ上でﾏｳｽ左ﾎﾞﾀﾝをｸﾘｯｸ"));
        QCOMPARE(lines[9], QStringLiteral("　 地点、緑円は赤道と子午線の"));
        QCOMPARE(lines[10], QStringLiteral("　 交点を表す"));
        QCOMPARE(w.ui().txtComment->toPlainText().split(u'\n'), lines);
    }

    void pictureIsGlobePictureZeroWhileOpen() {
        QPointer<FrmVPoint> w = open({"90", "0", "0"});
        // While the window is open, its picture is the one registered as the view point globe;
        // closing clears the slot.
        QCOMPARE(screen.globe[kPicVPoint], static_cast<Picture*>(w->ui().picVPoint));
        // More than 500 grey pixels shows that the mesh was loaded and its edges drawn.
        QVERIFY(grey_pixels(w->ui().picVPoint) > 500);
        // The green origin marker (view 15/90: on the left rim) and the red
        // site marker are drawn.
        bool green = false, red = false;
        const QImage img = w->ui().picVPoint->composed();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                green = green || img.pixelColor(x, y) == QColor(0, 255, 0);
                red = red || img.pixelColor(x, y) == QColor(255, 0, 0);
            }
        QVERIFY(green);
        QVERIFY(red);
        w->ui().cmdClose->click();
        QTRY_VERIFY(w.isNull());
        QCOMPARE(screen.globe[kPicVPoint], nullptr);
    }

    void clicksTurnTheGlobe() {
        std::unique_ptr<FrmVPoint> w(open({"175", "0", "0"}));
        const QImage before = w->ui().picVPoint->composed();
        QTest::mouseClick(w->ui().picVPoint, Qt::LeftButton, {}, QPoint(50, 50));
        // Each left click adds 5 degrees: 175 becomes 180, and the next click wraps past 180 to
        // -175.
        QCOMPARE(w->ui().txtLongitude[0]->text(), QStringLiteral("180"));
        QVERIFY(w->ui().picVPoint->composed() != before);
        QTest::mouseClick(w->ui().picVPoint, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(w->ui().txtLongitude[0]->text(), QStringLiteral("-175"));
        // The form's value follows the boxes, but state.ViewLon stays at 90 until set is pressed.
        QCOMPARE(w->form().VPointLon, -175.0);
        // Only the left button clicks.
        QTest::mouseClick(w->ui().picVPoint, Qt::RightButton);
        QCOMPARE(w->ui().txtLongitude[0]->text(), QStringLiteral("-175"));
        QCOMPARE(state.ViewLon, 90.0);
        QVERIFY(messages.shown.empty());
    }

    void badEntryIsRefusedAndKept() {
        std::unique_ptr<FrmVPoint> w(open({"175", "30", "0"}));
        // 175°30' plus 5 degrees wraps to -180 with the 30 minutes kept; the next click is refused
        // with one error, and boxes and picture stay as they were.
        QTest::mouseClick(w->ui().picVPoint, Qt::LeftButton);
        QCOMPARE(w->ui().txtLongitude[0]->text(), QStringLiteral("-180"));
        const QImage before = w->ui().picVPoint->composed();
        QTest::mouseClick(w->ui().picVPoint, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].text, QStringLiteral("経度が不正です。"));
        QCOMPARE(messages.shown[0].title, QStringLiteral("error"));
        QCOMPARE(w->ui().txtLongitude[0]->text(), QStringLiteral("-180"));
        QCOMPARE(w->ui().txtLongitude[1]->text(), QStringLiteral("30"));
        QCOMPARE(w->ui().picVPoint->composed(), before);

        w->ui().txtLongitude[0]->setText(QStringLiteral("abc"));
        // A non-numeric degree entry is refused by set as well, and the state is not written.
        w->ui().cmdSet->click();
        QCOMPARE(messages.shown.size(), size_t(2));
        QCOMPARE(state.ViewLon, 90.0);
    }

    void setWritesBackResetReturns() {
        std::unique_ptr<FrmVPoint> w(open({"90", "0", "0"}));
        LonBoxes written;
        int sets = 0;
        w->on_set = [&](const LonBoxes& b) {
            written = b;
            ++sets;
        };
        QTest::mouseClick(w->ui().picVPoint, Qt::LeftButton);
        // Two clicks from 90 reach 100; set then stores it and calls on_set once, and the picture
        // already shows that view.
        QTest::mouseClick(w->ui().picVPoint, Qt::LeftButton);
        const QImage turned = w->ui().picVPoint->composed();
        w->ui().cmdSet->click();
        QCOMPARE(sets, 1);
        QCOMPARE(state.ViewLon, 100.0);
        QCOMPARE(written, (LonBoxes{"100", "0", "0"}));
        QCOMPARE(w->ui().picVPoint->composed(), turned);

        state.ViewLon = 90;
        w->ui().txtLongitude[1]->setText(QStringLiteral("12"));
        // Reset returns the boxes to state.ViewLon (set back to 90 above), drops the typed
        // minutes, redraws, and does not call on_set.
        w->ui().cmdReset->click();
        QCOMPARE(w->longitude_texts(), (LonBoxes{"90", "0", "0"}));
        QVERIFY(w->ui().picVPoint->composed() != turned);
        QCOMPARE(sets, 1);
    }

    void closeByButtonOrFrameEnablesTheParameterWindowOnce() {
        // Both the close button and closing the frame must call on_close exactly once and delete
        // the window.
        for (bool by_button : {true, false}) {
            QPointer<FrmVPoint> w = open({"90", "0", "0"});
            int closes = 0;
            w->on_close = [&] { ++closes; };
            if (by_button) {
                w->ui().cmdClose->click();
            } else {
                w->close();
            }
            QCOMPARE(closes, 1);
            QTRY_VERIFY(w.isNull());
        }
    }

    void screenshot() {
        // Not a check: leaves a picture of the window for a person to look at.
        if (qEnvironmentVariableIsEmpty("RUVO_SCREENSHOT")) QSKIP("set RUVO_SCREENSHOT to a file name");
        std::unique_ptr<FrmVPoint> w(open({"90", "0", "0"}));
        QTest::mouseClick(w->ui().picVPoint, Qt::LeftButton);
        QVERIFY(w->grab().save(qEnvironmentVariable("RUVO_SCREENSHOT")));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(FrmVPointTest)
#include "frm_v_point_test.moc"
