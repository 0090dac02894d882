// The parameter window's view button and the view point window together.
#include "sim/app/wiring/view_button.h"

#include "base/testing/recorders.h"
#include "base/ui/picture_widget.h"
#include "sim/globe/mesh_file.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace ruvo;
using namespace ruvo::globe;
using namespace ruvo::params;
using namespace ruvo::app;
using namespace ruvo::sim;
using ruvo::app::ViewButton;
using ruvo::testing::RecordingMessages;

class ViewButtonTest : public QObject {
    Q_OBJECT

    struct Setup {
        SimState state;
        Screen screen;
        GlobeMesh mesh = file_mesh(QStringLiteral(RUVO_SOURCE_DIR "/assets/planets2.csv"));
        RecordingMessages messages;
        std::unique_ptr<FrmParameter> parameter;
        std::unique_ptr<ViewButton> view;

        Setup() {
            PictureSizes sizes;
            sizes.vpoint_w = FrmVPoint::kPictureSize;
            set_screen_geometry(state, sizes);
            parameter = std::make_unique<FrmParameter>(state);
            parameter->set_messages(&messages);
            parameter->init();
            view = std::make_unique<ViewButton>(*parameter, state, mesh, screen);
            parameter->show();
        }
        std::array<bool, 4> enabled() const {
            return {parameter->ui().cmdConfirm->isEnabled(), parameter->ui().cmdReset->isEnabled(),
                    parameter->ui().cmdOK->isEnabled(), parameter->ui().cmdThrust->isEnabled()};
        }
    };

  private slots:
    void viewOpensTheGlobeSetWritesBackCloseEnables() {
        Setup t;
        t.parameter->ui().txtVLongitude[0]->setText(QStringLiteral("90"));
        t.parameter->ui().cmdConfirm->click();
        QPointer<FrmVPoint> w = t.view->window();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(t.messages.shown.empty());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w->ui().txtLongitude[i]->text(), t.parameter->ui().txtVLongitude[i]->text());
        QCOMPARE(t.screen.globe[kPicVPoint], static_cast<Picture*>(w->ui().picVPoint));
        // The globe's grey edges are on the picture.
        const QImage img = w->ui().picVPoint->composed();
        int grey = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                grey += img.pixelColor(x, y) == QColor(128, 128, 128);
        QVERIFY(grey > 500);
        // View, reset and OK are off while the window is open; thrust is not.
        QCOMPARE(t.enabled(), (std::array<bool, 4>{false, false, false, true}));
        // The validation stored the entries: the site marker is placed.
        QVERIFY(t.state.SiteMarkerVec[0][1] > 0);

        QTest::mouseClick(w->ui().picVPoint, Qt::LeftButton);
        QTest::mouseClick(w->ui().picVPoint, Qt::LeftButton);
        QCOMPARE(t.parameter->ui().txtVLongitude[0]->text(), QStringLiteral("90")); // until set
        w->ui().cmdSet->click();
        QCOMPARE(t.state.ViewLon, 100.0);
        QCOMPARE(t.parameter->ui().txtVLongitude[0]->text(), QStringLiteral("100"));
        QCOMPARE(t.parameter->ui().txtVLongitude[1]->text(), QStringLiteral("0"));
        QCOMPARE(t.parameter->ui().txtVLongitude[2]->text(), QStringLiteral("0"));

        w->ui().cmdClose->click();
        QTRY_VERIFY(w.isNull());
        QCOMPARE(t.enabled(), (std::array<bool, 4>{true, true, true, true}));
        QCOMPARE(t.screen.globe[kPicVPoint], nullptr);

        // Opened again, it takes the parameter window's texts afresh.
        t.parameter->ui().cmdConfirm->click();
        QVERIFY(t.view->window());
        QCOMPARE(t.view->window()->ui().txtLongitude[0]->text(), QStringLiteral("100"));
        QCOMPARE(t.view->window()->form().VPointLon, 0.0);
        t.view->window()->close();
        QCOMPARE(t.enabled(), (std::array<bool, 4>{true, true, true, true}));
    }

    void refusedEntriesOpenNothing() {
        Setup t;
        t.parameter->ui().txtVLongitude[1]->setText(QStringLiteral("60"));
        t.parameter->ui().cmdConfirm->click();
        QVERIFY(!t.view->window());
        QCOMPARE(t.messages.shown.size(), size_t(1));
        QCOMPARE(t.messages.shown[0].title, QStringLiteral("error"));
        QCOMPARE(t.enabled(), (std::array<bool, 4>{true, true, true, true}));
        QCOMPARE(t.screen.globe[kPicVPoint], nullptr);
    }

    // The way a run used to start under an open thrust window: view, then
    // thrust, then the view window's close enabled OK (and the thrust
    // window's OK then wrote the flight's mass and elevation into the fields).
    void viewClosedUnderAnOpenThrustWindowKeepsOkDisabled() {
        Setup t;
        t.parameter->on_thrust = [] {}; // the thrust window stands open
        t.parameter->ui().cmdConfirm->click();
        QPointer<FrmVPoint> w = t.view->window();
        QVERIFY(w);
        t.parameter->ui().cmdThrust->click();
        QCOMPARE(t.enabled(), (std::array<bool, 4>{false, false, false, false}));
        w->ui().cmdClose->click();
        QTRY_VERIFY(w.isNull());
        QCOMPARE(t.enabled(), (std::array<bool, 4>{false, false, false, false}));
        // The thrust window's OK or cancel lets them go.
        t.parameter->hold_buttons(ButtonHolder::Thrust, false);
        QCOMPARE(t.enabled(), (std::array<bool, 4>{true, true, true, true}));
    }
};

QTEST_MAIN(ViewButtonTest)
#include "view_button_test.moc"
