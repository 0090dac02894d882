// The start of the simulator and its splash, offscreen.
#include "base/testing/recorders.h"
#include "base/textcode.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "sim/app/ui/frm_launch.h"
#include "sim/app/ui/frm_satellite.h"
#include "sim/app/ui/start.h"
#include "sim/params/ui/frm_parameter.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace ruvo;
using namespace ruvo::app;
using namespace ruvo::params;
using namespace ruvo::sim;

namespace {

// Records each message with whether the parameter window was already showing.
struct Messages_ : Messages {
    // Records each text and whether the parameter window was visible at that moment. This lets a
    // test prove the update message came before the window was shown.
    void show_box(const std::string& text, MsgIcon, const std::string&) override {
        texts << QString::fromStdString(text);
        window_shown << (window && window->isVisible());
    }
    QStringList texts;
    // One entry per message, in the same order as texts.
    QList<bool> window_shown;
    QWidget* window = nullptr;
};

// Writes content into the temporary folder under name, encoded with encode_sjis.
void write(const QTemporaryDir& dir, const QString& name, const QString& content) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(encode_sjis(content));
}

} // namespace

class StartTest : public QObject {
    Q_OBJECT
  private slots:
    void main_then_ten_ticks() {
        QTemporaryDir dir;
        // Two preset rows, so the orbit combo shows 2 entries and its tooltip reads (2件). dim.csv
        // names version 2.9 for the update check.
        write(dir, "orbit_p7.csv",
              "\"低軌道\",35,0,0,137,0,0,0,0,20000,0.1,50,5550,30,85\r\n"
              "\"極軌道\",35,0,0,137,0,0,0,0,20000,0.1,50,5550,90,85\r\n");
        write(dir, "dim.csv", "\"人工衛星の軌道(ruvo-sat)\",\"2.9\"\r\n");
        SimState state;
        Screen screen;
        testing::RecordingLauncher launcher;
        Messages_ messages;
        Start start(state, screen, launcher, &messages, dir.path());
        messages.window = &start.frmParameter();
        start.Main();

        // Main starts exactly one program, pelkin, minimised with focus and given dim.csv. No
        // message is shown yet: the check's result only appears when the splash ends.
        QCOMPARE(launcher.started.size(), size_t(1));
        QCOMPARE(launcher.started[0].program, QString("pelkin"));
        QCOMPARE(launcher.started[0].args, QStringList{"dim.csv"});
        QCOMPARE(launcher.started[0].state, WindowState::MinimizedFocus);
        QVERIFY(messages.texts.isEmpty());
        QCOMPARE(start.frmParameter().ui().cmbOrbit->count(), 2);
        QCOMPARE(start.frmParameter().ui().cmbOrbit->toolTip(), QString("衛星軌道設定ﾊﾟﾗﾒｰﾀｰ(2件)"));
        QCOMPARE(sim::kEarthRadius, 6378.0);
        QCOMPARE(sim::kGeoRadius, 42164.0);
        QCOMPARE(state.VPointHalf, 100.5);
        QCOMPARE(state.Mass, 20000.0);
        QCOMPARE(start.frmParameter().ui().txtLongitude[0]->text(), QString("137"));
        QCOMPARE(start.frmParameter().ui().lblVE->text(), QString("0.381"));
        FrmLaunch* launch = start.frmLaunch();
        FrmSatellite* sat = start.frmSatellite();
        QVERIFY(launch && sat);
        QCOMPARE(launch->ticks(), 0);
        QVERIFY(launch->isVisible() && sat->isVisible());
        QVERIFY(!start.frmParameter().isVisible());
        QCOMPARE(launch->windowTitle(), QString("Ruvo SAT (galaxy)"));
        QCOMPARE(sat->windowTitle(), QString("Ruvo SAT (terra)"));
        QCOMPARE(launch->ui().lblSatellite->text(), QString("Velistra satellite 2.8"));
        QVERIFY(launch->ui().tmrLaunch->isActive());
        QCOMPARE(launch->ui().tmrLaunch->interval(), 1000);
        QVERIFY(!launch->ui().picLaunch->composed().isNull());
        // The stored pictures are there: neither picture is its plain back colour.
        QVERIFY(launch->ui().picLaunch->composed().pixelColor(157, 117) != QColor(Qt::black));
        QVERIFY(sat->ui().picSatellite->composed().pixelColor(98, 112) != QColor(Qt::black));

        // The marker starts at left 16, top 244, width 9, as an outline only. Tick t puts its left
        // edge at 16 + 12t, so tick 9 leaves it at 124. Only the ninth tick fills it solid with
        // qbcolor(12). The parameter window stays hidden through all nine ticks.
        ShapeWidget* marker = sat->ui().shaCDWN;
        QCOMPARE(marker->left(), 16.0);
        QCOMPARE(marker->top(), 244.0);
        QCOMPARE(marker->width(), 9.0);
        QCOMPARE(marker->border_color(), qbcolor(15));
        QVERIFY(!marker->solid_fill());
        for (int tick = 1; tick <= 9; ++tick) {
            launch->tick();
            QCOMPARE(launch->ticks(), tick);
            QCOMPARE(marker->left(), 16.0 + 12 * tick);
            QCOMPARE(marker->top(), 244.0);
            QCOMPARE(marker->solid_fill(), tick == 9);
            QVERIFY(!start.frmParameter().isVisible());
        }
        QCOMPARE(marker->fill_color(), qbcolor(12));
        QVERIFY(launch->isVisible());

        // Moving the window first makes the later position check prove that the tenth tick places
        // it, not that it merely started there.
        start.frmParameter().move(300, 200); // wherever the window system would put it
        launch->tick();                      // the tenth
        // The tenth tick ends the splash with deferred deletion. Once the deletions are flushed,
        // start's pointers to both splash windows read null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!start.frmLaunch());
        QVERIFY(!start.frmSatellite());
        QVERIFY(start.frmParameter().isVisible());
        // At the top left of the screen's free area, where the windows it
        // opens go beside it.
        QCOMPARE(start.frmParameter().frameGeometry().topLeft(),
                 start.frmParameter().screen()->availableGeometry().topLeft());
        // The update check ran before the window was shown, and read the index.
        QCOMPARE(messages.texts, QStringList{"新しいﾊﾞｰｼﾞｮﾝ(2.9)があります。"});
        // The single update message came while the parameter window was still hidden, and dim.csv
        // has been removed afterwards.
        QCOMPARE(messages.window_shown, QList<bool>{false});
        QVERIFY(!QFile::exists(dir.filePath("dim.csv")));
    }

    void nothing_stops_the_start() {
        // With no presets, no index and a launcher that fails, the start still goes on.
        QTemporaryDir dir; // no presets, no index, and no downloader
        SimState state;
        Screen screen;
        testing::RecordingLauncher launcher;
        launcher.result = false;
        Messages_ messages;
        Start start(state, screen, launcher, &messages, dir.path());
        messages.window = &start.frmParameter();
        start.Main();
        // The missing-presets message comes during Main. The splash still runs, the combo tooltip
        // reads (0件), and the mass field shows the default 20000.0.
        QCOMPARE(messages.texts, QStringList{"衛星軌道設定ﾊﾟﾗﾒｰﾀｰがありません。"});
        QVERIFY(start.frmLaunch() && start.frmLaunch()->isVisible());
        QCOMPARE(start.frmParameter().ui().cmbOrbit->toolTip(), QString("衛星軌道設定ﾊﾟﾗﾒｰﾀｰ(0件)"));
        QCOMPARE(start.frmParameter().ui().txtMass->text(), QString("20000.0"));
        for (int tick = 1; tick <= 10; ++tick)
            start.frmLaunch()->tick();
        // After the tenth tick a second message reports that the download site cannot be reached,
        // and the parameter window is shown anyway.
        QCOMPARE(messages.texts.size(), 2);
        QCOMPARE(messages.texts[1], QString("ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄへのｱｸｾｽができません。\r\nﾀﾞｳﾝﾛｰﾄﾞを中止します。"));
        QVERIFY(start.frmParameter().isVisible());
    }

    // A splash window closed from its title bar: closing the Earth stops only
    // the marker, and the splash still ends at the tenth tick; closing the
    // galaxy, whose timer drives the splash, ends it at once. Either way the
    // update check runs once and the parameter window shows.
    void splash_closed_from_its_title_bar_data() {
        // close_galaxy picks which splash window is closed; ticks_before is how many ticks run
        // first.
        QTest::addColumn<bool>("close_galaxy");
        QTest::addColumn<int>("ticks_before");
        QTest::newRow("terra after 3 ticks") << false << 3;
        QTest::newRow("galaxy after 4 ticks") << true << 4;
    }
    void splash_closed_from_its_title_bar() {
        QFETCH(bool, close_galaxy);
        QFETCH(int, ticks_before);
        QTemporaryDir dir;
        write(dir, "orbit_p7.csv", "\"低軌道\",35,0,0,137,0,0,0,0,20000,0.1,50,5550,30,85\r\n");
        write(dir, "dim.csv", "\"人工衛星の軌道(ruvo-sat)\",\"2.9\"\r\n");
        SimState state;
        Screen screen;
        testing::RecordingLauncher launcher;
        Messages_ messages;
        Start start(state, screen, launcher, &messages, dir.path());
        messages.window = &start.frmParameter();
        start.Main();
        QPointer<FrmLaunch> launch = start.frmLaunch();
        for (int tick = 0; tick < ticks_before; ++tick)
            launch->tick();

        if (close_galaxy) {
            // Closing the galaxy window, whose timer drives the splash, ends the splash at once.
            launch->close();
        } else {
            start.frmSatellite()->close();
            // Closing the Earth window removes only that window: the parameter window stays hidden
            // until the galaxy's tenth tick.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!start.frmSatellite());
            QVERIFY(!start.frmParameter().isVisible());
            // The loop checks the QPointer because the galaxy window deletes itself on its tenth
            // tick.
            while (launch && launch->ticks() < 10)
                launch->tick();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!start.frmLaunch());
        QVERIFY(!start.frmSatellite());
        QVERIFY(start.frmParameter().isVisible());
        // Either way the update check reports exactly once, before the parameter window becomes
        // visible.
        QCOMPARE(messages.texts, QStringList{"新しいﾊﾞｰｼﾞｮﾝ(2.9)があります。"});
        QCOMPARE(messages.window_shown, QList<bool>{false});
    }

    void hidden_windows_give_the_screen_geometry() {
        QTemporaryDir dir;
        SimState state;
        Screen screen;
        testing::RecordingLauncher launcher;
        Messages_ messages;
        Start start(state, screen, launcher, &messages, dir.path());
        // Counts calls to wire_parameter_window, which must run exactly once per Main.
        int wired = 0;
        start.wire_parameter_window = [&](FrmParameter&) { ++wired; };
        // The hidden-window sizes are replaced by the placeholders with pic3d_w set to 300. Then
        // Pic3DHalf is 300 / 2 = 150, and Pic3DScale is 150 / 45000.
        start.create_hidden_windows = [] {
            PictureSizes z = Start::placeholder_sizes();
            z.pic3d_w = 300;
            return z;
        };
        start.Main();
        QCOMPARE(wired, 1);
        QCOMPARE(state.Pic3DHalf, 150.0);
        QCOMPARE(state.Pic3DScale, 150.0 / 45000);
    }
};

// Supplies main with a QApplication for the widget tests.
QTEST_MAIN(StartTest)
#include "start_test.moc"
