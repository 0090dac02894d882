// frmOrbit offscreen: its controls, the error boxes, the plot and the replay.
#include "replay/ui/frm_orbit.h"

#include "base/testing/recorders.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace ruvo;
using namespace ruvo::replay;
using ruvo::testing::RecordingMessages;

namespace {

// A recorded flight of 551 rows, with its last row the highest; the plot and replay tests check
// against its numbers.
const QString kFixture = QStringLiteral(RUVO_SOURCE_DIR "/replay/tests/fixtures/orb_data.csv");

// Writes the bytes as orb_data.csv in the folder and returns its path, or an empty path when the
// file cannot be opened.
QString write_file(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("orb_data.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(bytes);
    return path;
}

// Fourteen quoted items, h1 to h14, on one CRLF-ended line: a header the reader skips.
QByteArray header() {
    QByteArray h;
    for (int c = 1; c <= 14; ++c)
        h += (c > 1 ? ",\"h" : "\"h") + QByteArray::number(c) + "\"";
    return h + "\r\n";
}

// A row of fourteen quoted items: the time t to two places, x and y 0, z 6378 + h so that the
// height is h and the distance 0, then 1 in columns 5 to 14.
QByteArray data_row(double t, double h) {
    QByteArray r =
        "\"" + QByteArray::number(t, 'f', 2) + "\",\"0\",\"0\",\"" + QByteArray::number(6378 + h, 'f', 9);
    for (int c = 5; c <= 14; ++c)
        r += "\",\"1";
    return r + "\"\r\n";
}

} // namespace

// Drives frmOrbit through its public calls and its child widgets, found by object name, without
// the simulator.
class FrmOrbitTest : public QObject {
    Q_OBJECT

    struct Rig {
        // Each test builds its own table, message recorder and window, so no state is carried from
        // one test to the next.
        ReplayState st;
        RecordingMessages messages;
        // Declared after st and messages because members are built in order, and the window is
        // handed both of them.
        FrmOrbit window{st, messages};
        // Returns null when no child has that name; the tests dereference many results directly.
        template <class T> T* get(const char* name) {
            return window.findChild<T*>(QString::fromLatin1(name));
        }
        QString text(const char* name) { return get<QLabel>(name)->text(); }
    };

  private slots:
    void controlsAsDesigned() {
        Rig r;
        QCOMPARE(r.window.windowTitle(), QStringLiteral("Ruvo-SAT (orbit)"));
        QCOMPARE(r.window.size(), QSize(321, 411));
        auto* pic = r.get<PictureWidget>("picOrbit");
        QVERIFY(pic);
        QCOMPARE(pic->geometry(), QRect(8, 8, 305, 305));
        QCOMPARE(pic->toolTip(),
                 QStringLiteral("空間ｽｹｰﾙ：白点線=全噴射ﾃﾞｰﾀの高度・距離、赤点線=高度・距離が2.5kmまで"));
        // Before anything is drawn, the picture is plain black.
        QCOMPARE(pic->composed().pixelColor(100, 100), QColor(Qt::black));

        auto* linY = r.get<LineWidget>("linY");
        auto* linX = r.get<LineWidget>("linX");
        QCOMPARE(linY->parentWidget(), pic);
        // The two axes cross at the launch site, 280 px across and down.
        QCOMPARE(linY->from(), QPointF(280, 10));
        QCOMPARE(linY->to(), QPointF(280, 301));
        QCOMPARE(linY->color(), rgb(128, 128, 255));
        QCOMPARE(linX->from(), QPointF(10, 280));
        QCOMPARE(linX->to(), QPointF(301, 280));
        QCOMPARE(linX->color(), rgb(255, 0, 0));

        const struct {
            const char* name;
            QString text;
            QPoint at;
            QColor color;
        } cm[] = {{"lblCM0", QStringLiteral("高度(km)"), {240, 8}, QColor(128, 128, 255)},
                  {"lblCM1", QStringLiteral("距離(km)"), {8, 288}, QColor(255, 0, 0)},
                  {"lblCM2", QStringLiteral("地球"), {192, 288}, QColor(255, 255, 255)}};
        for (const auto& c : cm) {
            auto* l = r.get<QLabel>(c.name);
            QCOMPARE(l->parentWidget(), pic);
            QCOMPARE(l->text(), c.text);
            QCOMPARE(l->pos(), c.at);
            QCOMPARE(l->palette().color(QPalette::WindowText), c.color);
            QCOMPARE(l->font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
            QCOMPARE(l->font().pointSizeF(), 8.25);
            QVERIFY(l->font().bold());
        }

        auto* sat1 = r.get<ShapeWidget>("shaSAT1");
        auto* sat2 = r.get<ShapeWidget>("shaSAT2");
        QCOMPARE(sat1->parentWidget(), pic);
        // Centred on the origin: 280 - (5 - 1) / 2 = 278 on each axis.
        QCOMPARE(QPointF(sat1->left(), sat1->top()), QPointF(278, 278));
        QCOMPARE(QSizeF(sat1->width(), sat1->height()), QSizeF(5, 5));
        QVERIFY(sat1->visible() && sat1->solid_fill());
        QCOMPARE(sat1->fill_color(), qbcolor(15));
        // The near-field marker stays hidden until a replay row is shown.
        QVERIFY(!sat2->visible() && sat2->solid_fill());
        QCOMPARE(sat2->fill_color(), qbcolor(12));

        const struct {
            const char* name;
            QPoint at;
            QString tip;
        } under[] = {{"lblT", {24, 320}, {}},
                     {"lblY", {24, 336}, QStringLiteral("発射地点の水平面からの高度")},
                     {"lblA", {24, 352}, QStringLiteral("実高度=動径-地球半径")},
                     {"lblX", {24, 368}, QStringLiteral("発射地点の垂直面からの距離")},
                     {"lblV", {176, 320}, {}},
                     {"lblE", {176, 336}, {}},
                     {"lblEL", {176, 352}, {}}};
        for (const auto& u : under) {
            auto* l = r.get<QLabel>(u.name);
            QVERIFY2(l, u.name);
            QCOMPARE(l->pos(), u.at);
            QCOMPARE(l->toolTip(), u.tip);
            QCOMPARE(l->font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
            QCOMPARE(l->font().pointSizeF(), 9.0);
            QVERIFY(l->font().bold());
            // The labels stay empty until the first tick of a replay.
            QVERIFY(l->text().isEmpty());
        }

        auto* start = r.get<QPushButton>("cmdStart");
        auto* close = r.get<QPushButton>("cmdClose");
        QCOMPARE(start->text(), QStringLiteral("start"));
        QCOMPARE(start->pos(), QPoint(176, 376));
        QVERIFY(start->isDefault());
        QCOMPARE(close->text(), QStringLiteral("close"));
        QCOMPARE(close->pos(), QPoint(240, 376));
        // Nothing runs until start is pressed.
        QVERIFY(!r.window.timer().isActive());
    }

    // The kind number chooses the case in the switch below; each case ends in one stop box.
    void failuresShowTheStopBox_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // Kind 0 leaves the path at a file that is never written, so it is error 53.
        QTest::newRow("missing") << 0 << QStringLiteral("軌道ﾃﾞｰﾀ･ﾌｧｲﾙが見つかりません。");
        // An empty file ends inside the header, so it is error 62.
        QTest::newRow("empty") << 1 << QStringLiteral("ｴﾗｰが発生しました。(ｺｰﾄﾞ 62)");
        // A second row of only two items ends the text inside a row, so it is still error 62.
        QTest::newRow("short last row") << 2 << QStringLiteral("ｴﾗｰが発生しました。(ｺｰﾄﾞ 62)");
        // 1001 rows is one row past the table: error 9.
        QTest::newRow("1001 rows") << 3 << QStringLiteral("ｴﾗｰが発生しました。(ｺｰﾄﾞ 9)");
        // A folder named orb_data.csv in the file's place is error 75.
        QTest::newRow("a folder") << 4 << QStringLiteral("ｴﾗｰが発生しました。(ｺｰﾄﾞ 75)");
    }
    void failuresShowTheStopBox() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("orb_data.csv"));
        // Built for every case, though only kind 3 writes it.
        QByteArray many = header();
        for (int i = 1; i <= 1001; ++i)
            many += data_row(i / 100.0, i);
        switch (kind) {
        case 1:
            path = write_file(dir, QByteArray());
            break;
        case 2:
            path = write_file(dir, header() + data_row(0.01, 0) + "\"0.02\",\"1\"\r\n");
            break;
        case 3:
            path = write_file(dir, many);
            break;
        case 4:
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("orb_data.csv")));
            break;
        default:
            break;
        }
        Rig r;
        // load returns false on every failure, after showing the box.
        QVERIFY(!r.window.load(path));
        QCOMPARE(r.messages.shown.size(), size_t(1));
        // The stop box's text, then where the program looked.
        QCOMPARE(r.messages.shown[0].text,
                 text + u'\n' + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
        // A failed read shows a critical box with the title "error".
        QCOMPARE(r.messages.shown[0].icon, MsgIcon::Critical);
        QCOMPARE(r.messages.shown[0].title, QStringLiteral("error"));
    }

    // A file dropped on the window replaces the flight on show, the replay
    // starting over; one that cannot be read is told and changes nothing.
    void aDroppedFileIsReplayed() {
        Rig r;
        QVERIFY(r.window.load(kFixture));
        r.window.show();
        QVERIFY(r.window.acceptDrops());
        // Two ticks leave the replay partway through, so the drop has to rewind it.
        r.window.tick();
        r.window.tick();
        QTemporaryDir dir;
        QByteArray bytes = header();
        for (int i = 1; i <= 3; ++i)
            bytes += data_row(i / 100.0, i);
        const QString other = write_file(dir, bytes);
        const QString missing = dir.filePath(QStringLiteral("none.csv"));
        // Sends what a user's drag sends: the window must accept the drag's entry, and then the
        // drop is delivered.
        auto drop = [&](const QString& path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&r.window, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&r.window, &dropped);
        };
        drop(other);
        // The dropped file's three rows replace the fixture, and the replay is back before its
        // first row.
        QCOMPARE(r.st.RowCount, 3);
        QCOMPARE(r.window.current_row(), 0);
        QVERIFY(r.messages.shown.empty());
        drop(missing);
        // The missing file leaves the three rows in place: the failed read does not reach the
        // table shown.
        QCOMPARE(r.st.RowCount, 3);
        QCOMPARE(r.messages.shown.size(), size_t(1));
        // The box names the file that could not be read.
        QVERIFY(r.messages.shown[0].text.endsWith(missing));
    }

    // Checks the drawing made by load, before any replay.
    void plotShowsEarthAndTrack() {
        Rig r;
        QVERIFY(r.window.load(kFixture));
        QVERIFY(r.messages.shown.empty());
        const QImage img = r.window.picture().composed();
        // The Earth's disc touches the launch site from below, so 10 px under the origin is grey.
        QCOMPARE(img.pixelColor(280, 290), QColor(128, 128, 128)); // the Earth below the launch site
        // Just above the origin is empty sky.
        QCOMPARE(img.pixelColor(280, 270), QColor(Qt::black));
        // The last row is the highest: a white dot at the top of the plot.
        const int x = qRound(280 - r.st.distance(551) * r.st.ReplayScale);
        QCOMPARE(img.pixelColor(x, 10), QColor(255, 255, 255));
        // Row 10 at the near-field scale: 108 px per km.
        const QPoint red(qRound(280 - r.st.distance(10) * 108), qRound(280 - r.st.height(10) * 108));
        QCOMPARE(img.pixelColor(red), QColor(255, 0, 0));
    }

    // Runs the fixture row by row through tick() calls, without the timer firing.
    void replayRunsRowByRowAndRestarts() {
        Rig r;
        QVERIFY(r.window.load(kFixture));
        auto* sat1 = r.get<ShapeWidget>("shaSAT1");
        auto* sat2 = r.get<ShapeWidget>("shaSAT2");
        QTest::mouseClick(r.get<QPushButton>("cmdStart"), Qt::LeftButton);
        QVERIFY(r.window.timer().isActive());
        // The first row comes after 1 ms.
        QCOMPARE(r.window.timer().interval(), 1);
        QCOMPARE(r.window.current_row(), 0);

        r.window.tick();
        QCOMPARE(r.window.current_row(), 1);
        // Rows 0.01 s apart give (0.01 s) x 100 = 1 ms.
        QCOMPARE(r.window.timer().interval(), 1);
        QCOMPARE(r.text("lblT"), QStringLiteral("経過時間(s) = 0.01"));
        QCOMPARE(r.text("lblV"), QStringLiteral("速度(km/s) = 0.381"));
        QVERIFY(sat2->visible());

        // Restart in the middle of the replay.
        for (int i = 0; i < 9; ++i)
            r.window.tick();
        // Nine more ticks after row 1 reach row 10.
        QCOMPARE(r.window.current_row(), 10);
        QTest::mouseClick(r.get<QPushButton>("cmdStart"), Qt::LeftButton);
        // Pressing start partway through rewinds the replay to before row 1, and the timer keeps
        // running.
        QCOMPARE(r.window.current_row(), 0);
        QCOMPARE(r.window.timer().interval(), 1);
        QVERIFY(r.window.timer().isActive());

        // The interval set after each row is kept by row number.
        QMap<int, int> interval_after; // row -> timer interval after it is shown
        int ticks = 0;
        // The 2000-tick cap ends the loop even if the timer never stops.
        while (r.window.timer().isActive() && ticks < 2000) {
            r.window.tick();
            interval_after[r.window.current_row()] = r.window.timer().interval();
            ++ticks;
        }
        // One tick for each of the 551 rows after the restart; the timer stops on the last.
        QCOMPARE(ticks, 551);
        QCOMPARE(interval_after[499], 1);
        // A time step of 2.18 s after row 500 gives a wait of 218 ms. The next step is 7.18 s and
        // the last one 1.01 s.
        QCOMPARE(interval_after[500], 218);
        QCOMPARE(interval_after[501], 718);
        QCOMPARE(interval_after[550], 101);
        // The labels show the last row.
        QCOMPARE(r.text("lblT"), QStringLiteral("経過時間(s) = 360.01"));
        QCOMPARE(r.text("lblY"), QStringLiteral("高度a(km) = 862.693"));
        QCOMPARE(r.text("lblA"), QStringLiteral("高度b(km) = 866.967"));
        QCOMPARE(r.text("lblX"), QStringLiteral("距離(km) = 248.826"));
        QCOMPARE(r.text("lblV"), QStringLiteral("速度(km/s) = 9.513"));
        QCOMPARE(r.text("lblE"), QStringLiteral("方位角(度) = 25.08"));
        QCOMPARE(r.text("lblEL"), QStringLiteral("仰角(度) = 83.82"));
        // After the last row only the whole-flight marker stays on the picture.
        QVERIFY(!sat2->visible());
        QVERIFY(sat1->visible());
        // The top of a 5 px marker centred 270 px above the origin: 280 - 270 - 2.
        QCOMPARE(sat1->top(), 280 - 270 - 2.0); // the highest point, 270 px up
        QCOMPARE(sat1->left(), 280 - r.st.distance(551) * r.st.ReplayScale - 2);

        // After the end, start replays from the first row again.
        QTest::mouseClick(r.get<QPushButton>("cmdStart"), Qt::LeftButton);
        // After the end, start runs the replay again from the beginning.
        QVERIFY(r.window.timer().isActive());
        r.window.tick();
        QCOMPARE(r.window.current_row(), 1);
        QVERIFY(sat2->visible());
    }

    // Lets the real timer run the replay from start to finish in the event loop.
    void timerDrivesTheReplayToItsEnd() {
        QTemporaryDir dir;
        // Equal times give waits of 0: the replay still goes on to the end.
        const QString path =
            write_file(dir, header() + data_row(0.01, 0.001) + data_row(0.01, 0.002) + data_row(0.02, 0.003));
        Rig r;
        QVERIFY(r.window.load(path));
        r.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r.window));
        // Enter presses start, the default button.
        QTest::keyClick(&r.window, Qt::Key_Return); // Enter presses the default button
        QVERIFY(r.window.timer().isActive());
        // Polls, letting the event loop run, until the last row stops the timer. The two rows at
        // 0.01 s get a wait of 0, which is shown as 1 ms.
        QTRY_VERIFY(!r.window.timer().isActive());
        // All three rows were shown, the two with the same time included.
        QCOMPARE(r.window.current_row(), 3);
        // The last row's height, 0.003 km, is printed to three places.
        QCOMPARE(r.text("lblY"), QStringLiteral("高度a(km) = 0.003"));
    }

    // A header with no rows loads without a message and draws the Earth.
    void headerAloneShowsThePlotAndStartDoesNothing() {
        QTemporaryDir dir;
        Rig r;
        QVERIFY(r.window.load(write_file(dir, header())));
        QVERIFY(r.messages.shown.empty());
        // With no height or distance to divide by, the scale falls back to the near-field scale.
        QCOMPARE(r.st.ReplayScale, kNearScale);
        QCOMPARE(r.window.picture().composed().pixelColor(280, 290), QColor(128, 128, 128));
        QTest::mouseClick(r.get<QPushButton>("cmdStart"), Qt::LeftButton);
        // start finds nothing to replay: the timer does not run, and the labels and sat2 stay as
        // they were.
        QVERIFY(!r.window.timer().isActive());
        QVERIFY(r.text("lblT").isEmpty());
        QVERIFY(!r.get<ShapeWidget>("shaSAT2")->visible());
    }

    // close, pressed while the replay runs, hides the window and stops the timer.
    void closeEndsAtOnce() {
        Rig r;
        QVERIFY(r.window.load(kFixture));
        r.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r.window));
        QTest::mouseClick(r.get<QPushButton>("cmdStart"), Qt::LeftButton);
        QVERIFY(r.window.timer().isActive());
        QTest::mouseClick(r.get<QPushButton>("cmdClose"), Qt::LeftButton);
        QVERIFY(!r.window.isVisible());
        QVERIFY(!r.window.timer().isActive());
    }
};

// Builds the program's main, which creates the application and runs every test slot in turn.
QTEST_MAIN(FrmOrbitTest)
#include "frm_orbit_test.moc"
