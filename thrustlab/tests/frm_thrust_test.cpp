// vexaro's window offscreen: its controls, a search with a result, one
// without lift-off, cancel, quit, Multi Task, help and version.
#include "thrustlab/ui/frm_thrust.h"

#include "thrustlab/report.h"

#include "base/testing/planted_files.h"
#include "base/testing/recorders.h"
#include "base/testing/value_box_checks.h"
#include "base/textcode.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ruvo;
using namespace ruvo::lab;
using thrust::Slider;

namespace {

// Records the boxes, and whether the report file was there while one was open.
class BoxMessages : public testing::RecordingMessages {
  public:
    // Path of the report file to look for each time a box opens; while it is empty the check is
    // skipped and false is recorded.
    QString watched;
    // One entry per box, in the order the boxes were shown; entry 0 is read after a search to show
    // that the report file did not yet exist when the result box appeared.
    std::vector<bool> file_there;
    // Runs while a box is open (a modal box's own event loop goes on meanwhile).
    std::function<void(const QString& title)> while_open;

  protected:
    // The file is checked before the box is recorded, and only then is `while_open` called with
    // the title. Because a modal box keeps its own event loop running, the callback can wait there
    // and watch a search go on behind the box.
    void show_box(const std::string& text, MsgIcon icon, const std::string& title) override {
        file_there.push_back(!watched.isEmpty() && QFile::exists(watched));
        RecordingMessages::show_box(text, icon, title);
        if (while_open) while_open(QString::fromStdString(title));
    }
};

// Builds a window over a state holding the program's constants and the given mass and elevation
// range. `window` is declared last, so it is destroyed before the state, the messages and the
// launcher it was constructed with.
struct Fixture {
    LabState state;
    BoxMessages messages;
    testing::RecordingLauncher launcher;
    // Counts the calls to `end_program`. The hook stands in for ending, so quit and Multi Task can
    // be checked without the process exiting.
    int ended = 0;
    std::vector<QString> opened;
    // What `open_document` reports back. Set it to false to make help show its failure box.
    bool open_result = true;
    std::unique_ptr<FrmThrust> window;

    // `shape` can edit the SearchSetup before the search starts. Cutting the grid to a prefix
    // keeps a search short: with one elevation the outermost loop is the mass ratio, and 31 * 36
    // is the whole 0.05 slice. That is mass flows 10 to 310 (310 * 60 <= 19000), each with 36
    // exhaust velocities from 1000 to 8000.
    Fixture(double mass, double from, double to, std::function<void(SearchSetup&)> shape = {}) {
        set_constants(state);
        state.Mass = mass;
        state.ElevationFrom = from;
        state.ElevationTo = to;
        LabHooks hooks;
        hooks.end_program = [this] { ++ended; };
        hooks.open_document = [this](const QString& p) {
            opened.push_back(p);
            return open_result;
        };
        hooks.shape_setup = std::move(shape);
        hooks.poll_ms = 5;
        window = std::make_unique<FrmThrust>(state, messages, launcher, hooks);
    }
    // A spy counts only the emissions that come after it is made, so call this while the search is
    // still running. `wait` runs the event loop, so the window's polling goes on until
    // `search_ended` is emitted or `ms` has passed.
    bool wait_end(int ms = 60000) {
        QSignalSpy spy(window.get(), &FrmThrust::search_ended);
        return spy.count() > 0 || spy.wait(ms);
    }
    // Returns the text of the value label beside slider `s`, which is the value as the window
    // shows it.
    QString value(Slider s) const { return window->ui().value_label(s)->text(); }
};

} // namespace

class FrmThrustLabTest : public QObject {
    Q_OBJECT
    QTemporaryDir temp_;
    // Builds a path inside the temporary directory, which is where the window writes its reports
    // once `initTestCase` has pointed TEMP there.
    QString report(const char* name) const { return QDir(temp_.path()).filePath(QString::fromLatin1(name)); }

  private slots:
    void initTestCase() {
        QVERIFY(temp_.isValid());
        // Reports are written under TEMP, so they land in the temporary directory and are removed
        // along with it.
        qputenv("TEMP", temp_.path().toLocal8Bit());
    }

    // At load only the mass slider can be moved. The burn time shown agrees with 20000 * (1 -
    // 0.10) / 50 = 360 s.
    void controls_at_load() {
        Fixture f(20000, 80, 90);
        FrmThrust& w = *f.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("ﾛｹｯﾄ噴射実験ｼﾐｭﾚｰｼｮﾝ"));
        QCOMPARE(w.size(), QSize(298, 488));
        QCOMPARE(w.ui().cmdJet->text(), QStringLiteral("jet exp"));
        QVERIFY(w.ui().cmdJet->isDefault());
        QCOMPARE(w.ui().cmdJet->toolTip(), QStringLiteral("噴射実験ｼﾐｭﾚｰｼｮﾝ"));
        QVERIFY(!w.ui().cmdCancel->isEnabled());
        QCOMPARE(w.ui().cmdQuit->toolTip(), QStringLiteral("終了"));
        QCOMPARE(w.ui().cmdHelp->toolTip(), QStringLiteral("使用説明書"));
        QCOMPARE(w.ui().cmdVersion->toolTip(), QStringLiteral("版番"));
        QCOMPARE(w.ui().chkMT->text(), QStringLiteral("Multi Task"));
        QVERIFY(!w.ui().chkMT->isChecked());
        QCOMPARE(w.ui().picStatus->toolTip(), QStringLiteral("進捗状況"));
        QCOMPARE(w.ui().picStatus->geometry(), QRect(16, 312, 265, 9));
        // The window-background colour of the system (that of text fields), not the button face.
        QCOMPARE(w.ui().picStatus->composed().pixelColor(0, 0), w.palette().color(QPalette::Base));
        // The value, then what the box holds.
        QCOMPARE(w.ui().value_label(Slider::MassRatio)->toolTip(), QStringLiteral("0.10\n0.05～0.15"));
        QVERIFY(w.ui().slider(Slider::Mass)->isEnabled());
        for (Slider s : {Slider::MassRatio, Slider::MassFlow, Slider::ExhaustVelocity, Slider::Elevation})
            QVERIFY(!w.ui().slider(s)->isEnabled());
        // The load's rocket with this program's own gravity.
        QCOMPARE(f.value(Slider::Mass), QStringLiteral("20000.0"));
        QCOMPARE(f.value(Slider::MassRatio), QStringLiteral("0.10"));
        QCOMPARE(f.value(Slider::MassFlow), QStringLiteral("50.0"));
        QCOMPARE(f.value(Slider::ExhaustVelocity), QStringLiteral("5550.0"));
        QCOMPARE(f.value(Slider::Elevation), QStringLiteral("85.0"));
        QCOMPARE(w.ui().chart.lblAT->text(), QStringLiteral("13.8"));
        QCOMPARE(w.ui().chart.lblAG->text(), QStringLiteral("9.8"));
        QCOMPARE(w.ui().chart.lblET->text(), QStringLiteral("360.0"));
    }

    void search_shows_the_winner_then_writes_the_file() {
        // The slice of mass ratio 0.05 of elevation 85 holds its winner.
        Fixture f(20000, 85, 85, [](SearchSetup& u) { u.grid.resize(31 * 36); });
        // The report's name carries the elevation range, here 85 to 85.
        const QString path = report("###_vexaro_85_85.txt");
        QFile::remove(path);
        f.messages.watched = path;
        // This starts the search. While it runs, jet exp is disabled and cancel is enabled.
        f.window->jet_clicked();
        QVERIFY(f.window->searching());
        QVERIFY(!f.window->ui().cmdJet->isEnabled());
        QVERIFY(f.window->ui().cmdCancel->isEnabled());
        QVERIFY(f.wait_end());

        QCOMPARE(f.messages.shown.size(), size_t(1));
        const testing::Message& box = f.messages.shown[0];
        QCOMPARE(box.title, QStringLiteral("information"));
        QCOMPARE(box.icon, MsgIcon::Information);
        // The report's 21 lines, then where the file is.
        QStringList lines = box.text.split(u'\n');
        // The box holds the report's 21 lines, an empty line and the report file's path, 23 lines
        // in all.
        QCOMPARE(lines.size(), 23);
        QCOMPARE(lines[21], QString());
        QCOMPARE(lines[22], QStringLiteral("報告ファイル: ") + path);
        lines = lines.mid(0, 21);
        QCOMPARE(lines[0], QStringLiteral("# ﾏﾙﾁﾀｽｸ処理(85-85) #"));
        QCOMPARE(lines[13], QStringLiteral("   到達高度(km)=2408.7"));
        // The box appeared before the file was written.
        QVERIFY(!f.messages.file_there[0]); // written only after the box was closed

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file holds the same 21 lines as the box, in the form given by `report_file_bytes`.
        // That form ends each line with CRLF, and the whole file ends with a blank line.
        QCOMPARE(bytes, report_file_bytes(lines));
        QVERIFY(bytes.endsWith("0.920%\r\n\r\n"));

        // The sliders show the winning rocket.
        QCOMPARE(f.value(Slider::Mass), QStringLiteral("20000.0"));
        // The winner is the third mass flow (30) with the last exhaust velocity (8000), which is
        // combination 2 * 36 + 36 = 108. Its record's progress is 108 / 11736 = 0.920%, the figure
        // at the end of the file.
        QCOMPARE(f.value(Slider::MassRatio), QStringLiteral("0.05"));
        QCOMPARE(f.value(Slider::MassFlow), QStringLiteral("30.0"));
        QCOMPARE(f.value(Slider::ExhaustVelocity), QStringLiteral("8000.0"));
        QCOMPARE(f.value(Slider::Elevation), QStringLiteral("85.0"));
        QVERIFY(f.window->ui().cmdJet->isEnabled());
        QVERIFY(!f.window->ui().cmdCancel->isEnabled());
        // The bar counts finished flights, not the winner: 1116 flown / 11736 = 9.509%. The
        // estimate is ((20000 * 0.95 / 60 - 10) / 10 + 1) * 11 * 36 * 0.935886 for a single
        // elevation.
        QCOMPARE(f.window->ui().picStatus->toolTip(),
                 QStringLiteral("9.509%")); // 1116 of an estimate of 11736
    }

    // At elevation 4 no flight stays above the ground for a step. The result is the no-lift-off
    // box and no report file, and the sliders keep their values from before the search.
    void no_lift_off() {
        Fixture f(20000, 4, 4);
        const QString path = report("###_vexaro_4_4.txt");
        QFile::remove(path);
        f.window->jet_clicked();
        QVERIFY(f.wait_end());
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].text, QStringLiteral("離陸不可!!!"));
        QCOMPARE(f.messages.shown[0].title, QStringLiteral("information"));
        QVERIFY(!QFile::exists(path));
        // Every combination flown: the bar is full.
        QCOMPARE(f.window->ui().picStatus->toolTip(), QStringLiteral("100.000%"));
        const QImage bar = f.window->ui().picStatus->composed();
        QCOMPARE(bar.pixelColor(bar.width() - 1, bar.height() - 1), QColor(255, 0, 0));
        // The values from before the search.
        QCOMPARE(f.value(Slider::MassRatio), QStringLiteral("0.10"));
        QCOMPARE(f.value(Slider::ExhaustVelocity), QStringLiteral("5550.0"));
    }

    // Cancelling disables cancel at once, but jet exp stays disabled until the flights in progress
    // end. The second click below therefore starts nothing.
    void cancel_shows_nothing_and_keeps_the_values() {
        Fixture f(20000, 80, 90);
        const QString path = report("###_vexaro_80_90.txt");
        QFile::remove(path);
        f.window->jet_clicked();
        f.window->cancel_clicked();
        QVERIFY(!f.window->ui().cmdCancel->isEnabled());
        // Until the flights in progress have ended, no second search can start.
        QVERIFY(!f.window->ui().cmdJet->isEnabled());
        f.window->jet_clicked();
        QVERIFY(f.wait_end());
        // A cancelled search opens no box, writes no file and leaves both the state and the
        // sliders as they were.
        QVERIFY(f.messages.shown.empty());
        QVERIFY(!QFile::exists(path));
        QVERIFY(f.window->ui().cmdJet->isEnabled());
        QVERIFY(!f.window->searching());
        QCOMPARE(f.state.Mass, 20000.0);
        QCOMPARE(f.value(Slider::MassFlow), QStringLiteral("50.0"));
    }

    // Each '*' on the mass slider raises the mass by 1000 (five take 20000 to 25000 below). Here
    // two are typed during the search, yet both the report and the state keep 20000.
    void mass_steps_during_a_search_do_not_change_it() {
        Fixture f(20000, 85, 85, [](SearchSetup& u) { u.grid.resize(31 * 36); });
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->jet_clicked();
        QTest::mouseClick(f.window->ui().slider(Slider::Mass), Qt::LeftButton);
        QTest::keyClicks(f.window->ui().slider(Slider::Mass), QStringLiteral("**"));
        QVERIFY(f.wait_end());
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(f.messages.shown[0].text.contains(QStringLiteral("   質量(kg)=20000.0")));
        QCOMPARE(f.state.Mass, 20000.0);
    }

    // Return on the selected mass slider starts the search. Enter during the search does nothing,
    // because jet exp is disabled. After the search, Return on the focused version button opens
    // the version box and starts no search.
    void enter_presses_the_default_button() {
        // From the selected mass slider Enter starts the search; on a focused
        // button it presses that button.
        Fixture f(20000, 4, 4);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTest::mouseClick(f.window->ui().slider(Slider::Mass), Qt::LeftButton);
        QTest::keyClick(f.window->ui().slider(Slider::Mass), Qt::Key_Return);
        QVERIFY(f.window->searching());
        QTest::keyClick(f.window->ui().slider(Slider::Mass), Qt::Key_Enter); // jet exp is off now
        QVERIFY(f.wait_end());
        QCOMPARE(f.messages.shown.size(), size_t(1));
        f.window->ui().cmdVersion->setFocus();
        QTest::keyClick(f.window->ui().cmdVersion, Qt::Key_Return);
        QCOMPARE(f.messages.shown.size(), size_t(2));
        QCOMPARE(f.messages.shown[1].title, QStringLiteral("version"));
        QVERIFY(!f.window->searching());
    }

    // The first click selects the mass slider (red, focused). A second click deselects it (blue)
    // and moves the focus to quit, without ending the program.
    void second_click_on_the_mass_slider_hands_the_focus_to_quit() {
        Fixture f(20000, 80, 90);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->activateWindow();
        thrust::SliderBox* mass = f.window->ui().slider(Slider::Mass);
        QTest::mouseClick(mass, Qt::LeftButton);
        QCOMPARE(mass->back_color(), thrust::kSliderRed);
        QVERIFY(mass->hasFocus());
        QTest::mouseClick(mass, Qt::LeftButton);
        QCOMPARE(mass->back_color(), thrust::kSliderBlue);
        QVERIFY(f.window->ui().cmdQuit->hasFocus());
        QCOMPARE(f.ended, 0); // the focus only: quit is not pressed
    }

    // Quit during a search ends at once: it does not wait for the workers and opens no box.
    void quit_ends_at_once() {
        Fixture f(20000, 80, 90);
        f.window->jet_clicked();
        QTest::mouseClick(f.window->ui().cmdQuit, Qt::LeftButton);
        QCOMPARE(f.ended, 1);
        QVERIFY(!f.window->searching());
        QVERIFY(f.messages.shown.empty());
    }

    // With Multi Task ticked and a range of elevations, the window starts one copy per elevation
    // from 80 to 90. Each copy gets the mass as a whole number and its single elevation. The
    // window then ends without searching itself.
    void multi_task_starts_eleven_copies_and_ends() {
        Fixture f(20000, 80, 90);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTest::mouseClick(f.window->ui().slider(Slider::Mass), Qt::LeftButton);
        QTest::keyClicks(f.window->ui().slider(Slider::Mass), QStringLiteral("*****"));
        QCOMPARE(f.value(Slider::Mass), QStringLiteral("25000.0"));
        f.window->ui().chkMT->setChecked(true);
        QTest::mouseClick(f.window->ui().cmdJet, Qt::LeftButton);
        QCOMPARE(f.launcher.started.size(), size_t(11));
        for (int i = 0; i < 11; ++i) {
            QCOMPARE(f.launcher.started[i].program, QStringLiteral("vexaro"));
            QCOMPARE(f.launcher.started[i].args, QStringList({"25000", QString::number(80 + i)}));
        }
        QCOMPARE(f.ended, 1);
        QVERIFY(!f.window->searching());
        QVERIFY(f.messages.shown.empty());
    }

    // With a single elevation, ticking Multi Task starts no copies and the search runs in this
    // window.
    void multi_task_ticked_for_one_elevation_searches() {
        Fixture f(20000, 4, 4);
        f.window->ui().chkMT->setChecked(true);
        f.window->jet_clicked();
        QVERIFY(f.launcher.started.empty());
        QCOMPARE(f.ended, 0);
        QVERIFY(f.wait_end());
    }

    // A copy that cannot start is reported in one box, and the program still ends.
    void copies_that_cannot_start_are_told() {
        Fixture f(20000, 80, 90);
        f.launcher.result = false;
        f.window->ui().chkMT->setChecked(true);
        f.window->jet_clicked();
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.ended, 1);
    }

    void unwritable_report_is_told() {
        const QByteArray old = qgetenv("TEMP");
        // TEMP is pointed at a directory that does not exist, so the report cannot be written.
        qputenv("TEMP", QDir(temp_.path()).filePath("missing").toLocal8Bit());
        // 36 * 3 covers the first three mass flows with all their exhaust velocities, a short
        // search that still has a winner.
        Fixture f(20000, 85, 85, [](SearchSetup& u) { u.grid.resize(36 * 3); });
        f.window->jet_clicked();
        QVERIFY(f.wait_end());
        // TEMP is restored right after the wait, before the comparisons, so a failing comparison
        // does not leave later tests writing to the missing directory.
        qputenv("TEMP", old);
        // Two boxes appear: the result first, then the error about the file.
        QCOMPARE(f.messages.shown.size(), size_t(2));
        QCOMPARE(f.messages.shown[1].title, QStringLiteral("error"));
        QVERIFY(f.messages.shown[1].text.startsWith(QStringLiteral("報告ファイルを書き込めませんでした。")));
    }

    void version_box() {
        Fixture f(20000, 80, 90);
        QTest::mouseClick(f.window->ui().cmdVersion, Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].title, QStringLiteral("version"));
        QCOMPARE(f.messages.shown[0].icon, MsgIcon::Information);
        const QStringList lines = f.messages.shown[0].text.split(u'\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("vexaro 1.10"));
    }

    // The version box holds the search where it stands: while it is open no
    // flight starts, the bar stands still and no result box opens. Once it is
    // closed the search goes on to the same report, or can be cancelled.
    void version_box_pauses_the_search_data() {
        // The same paused search is run twice: once left to reach its result, once cancelled after
        // the box is closed.
        QTest::addColumn<bool>("cancel_after");
        QTest::newRow("runs on to the result") << false;
        QTest::newRow("cancelled after the box") << true;
    }
    void version_box_pauses_the_search() {
        QFETCH(bool, cancel_after);
        // The whole 80-90 range: long enough that the box opens well before
        // its end, however fast the machine.
        const QString path = report("###_vexaro_80_90.txt");
        // The report of the same search without a pause.
        QByteArray plain;
        {
            // The reference run: the bytes of the report from the same search with no pause.
            Fixture f(20000, 80, 90);
            QFile::remove(path);
            f.window->jet_clicked();
            QVERIFY(f.wait_end());
            QCOMPARE(f.messages.shown.size(), size_t(1));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            plain = file.readAll();
            QVERIFY(!plain.isEmpty());
        }
        QFile::remove(path);

        Fixture f(20000, 80, 90);
        std::int64_t before = -1, after = -1;
        bool done_while_open = true;
        QString bar_before, bar_after;
        // This runs inside the version box's loop, and boxes with any other title are ignored. It
        // waits until the finished count holds still for 300 ms, for at most 100 rounds, then
        // takes the count and the bar 400 ms apart. The values -3 and -2 differ, so the comparison
        // fails if the run has gone.
        f.messages.while_open = [&](const QString& title) {
            if (title != QStringLiteral("version")) return;
            // Let the flights in progress end: the count stands still for
            // 300 ms (a flight of this search is some 0.1 s at the longest,
            // under the sanitizers). Then watch for a while.
            std::int64_t seen = -1;
            for (int i = 0; i < 100 && f.window->run(); ++i) {
                const std::int64_t now = f.window->run()->finished_count();
                if (now == seen) break;
                seen = now;
                QTest::qWait(300);
            }
            before = f.window->run() ? f.window->run()->finished_count() : -3;
            bar_before = f.window->ui().picStatus->toolTip();
            QTest::qWait(400);
            after = f.window->run() ? f.window->run()->finished_count() : -2;
            bar_after = f.window->ui().picStatus->toolTip();
            done_while_open = !f.window->run() || f.window->run()->done();
        };
        // By the time `version_clicked` returns, the box has been closed and the callback has run.
        f.window->jet_clicked();
        f.window->version_clicked();
        QCOMPARE(f.messages.shown.size(), size_t(1)); // no result box over the version box
        QVERIFY(f.window->searching());
        QCOMPARE(after, before);
        // The pause came before the last flight, so the search was really held and had not already
        // ended.
        QVERIFY(before < f.window->run()->total());
        QVERIFY(!done_while_open);
        QCOMPARE(bar_after, bar_before);
        QVERIFY(f.window->ui().cmdCancel->isEnabled());

        // After the pause, cancelling still works: no result box, no file, and the slider values
        // are kept.
        if (cancel_after) {
            f.window->cancel_clicked();
            QVERIFY(f.wait_end());
            QCOMPARE(f.messages.shown.size(), size_t(1));
            QVERIFY(!QFile::exists(path));
            QCOMPARE(f.value(Slider::MassFlow), QStringLiteral("50.0"));
            return;
        }
        QVERIFY(f.wait_end());
        QCOMPARE(f.messages.shown.size(), size_t(2));
        QCOMPARE(f.messages.shown[1].title, QStringLiteral("information"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // After the pause the search gives the same report, byte for byte, as the run without one.
        QCOMPARE(file.readAll(), plain);
    }

    // The heaviest rocket with the strongest thrust: every box shows whole.
    void value_boxes_show_the_widest_values() {
        // The largest mass, flow, exhaust velocity and elevation give the longest texts each box
        // must hold. `thrustset` redraws the boxes from the state.
        Fixture f(100000, 80, 90);
        f.state.MassRatio = 0.05;
        f.state.MassFlow = 94999;
        f.state.ExhaustVelocity = 8000;
        f.state.Elevation = 90;
        f.window->thrustset();
        FrmThrust& w = *f.window;
        QCOMPARE(w.ui().chart.lblAT->text(), QStringLiteral("23964.3"));
        QLabel* boxes[] = {w.ui().value_label(Slider::Mass),
                           w.ui().value_label(Slider::MassRatio),
                           w.ui().value_label(Slider::MassFlow),
                           w.ui().value_label(Slider::ExhaustVelocity),
                           w.ui().value_label(Slider::Elevation),
                           w.ui().chart.lblAT,
                           w.ui().chart.lblAG,
                           w.ui().chart.lblET};
        for (QLabel* b : boxes) {
            // Nothing may be cut off, and each tooltip begins with the value and a newline, as the
            // mass ratio's tooltip did at load.
            QVERIFY2(testing::cut_text(*b).isEmpty(), qPrintable(testing::cut_text(*b)));
            QVERIFY2(b->toolTip().startsWith(b->text() + u'\n'), qPrintable(b->toolTip()));
        }
    }

    void help_opens_the_manual() {
        QTemporaryDir here;
        const QString old = QDir::currentPath();
        QDir::setCurrent(here.path());
        {
            // Only an empty file is needed: help opens whatever `vexaro.txt` is in the current
            // directory, by its absolute path.
            QFile manual("vexaro.txt");
            QVERIFY(manual.open(QIODevice::WriteOnly));
        }
        Fixture f(20000, 80, 90);
        QTest::mouseClick(f.window->ui().cmdHelp, Qt::LeftButton);
        QCOMPARE(f.opened.size(), size_t(1));
        QCOMPARE(f.opened[0], QDir(here.path()).filePath("vexaro.txt"));
        QVERIFY(f.messages.shown.empty());
        // When the viewer reports failure, help shows a box titled help.
        f.open_result = false;
        QTest::mouseClick(f.window->ui().cmdHelp, Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].title, QStringLiteral("help"));
        QDir::setCurrent(old);
    }

    // A pipe, a device or a huge file in the manual's place is not handed to
    // the viewer: the message of a manual that cannot be opened, at once.
    void help_refuses_what_is_no_manual() {
        QTemporaryDir here;
        const QString old = QDir::currentPath();
        QDir::setCurrent(here.path());
        // Each planted kind takes the manual's place in turn. The viewer is never called, and the
        // fixed message appears at once.
        for (ruvo::testing::Planted p : ruvo::testing::kAllPlanted) {
            QVERIFY2(ruvo::testing::plant(p, here.filePath("vexaro.txt")), ruvo::testing::planted_name(p));
            Fixture f(20000, 80, 90);
            QTest::mouseClick(f.window->ui().cmdHelp, Qt::LeftButton);
            QVERIFY2(f.opened.empty(), ruvo::testing::planted_name(p));
            QCOMPARE(f.messages.shown.size(), size_t(1));
            QCOMPARE(f.messages.shown[0].text, QStringLiteral("使用説明書 vexaro.txt を開けませんでした。"));
        }
        QDir::setCurrent(old);
    }
};

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is defined in this file.
QTEST_MAIN(FrmThrustLabTest)
#include "frm_thrust_test.moc"
