/*
 * Drives the thrust window through Qt Test over a Harness that holds the simulator state and
 * records the messages and the hooks the window calls: acceleration updates, the field texts
 * written back on OK, closing, and the jet experiment. Tests click, type, press arrow keys and
 * drag on the slider boxes, then check the state values, the value labels, the chart readings, the
 * slider colours and the messages. OK, Cancel, the window frame, Enter and Escape are checked for
 * what they write back, restore and close. The jet tests run the engine's experiment either at
 * once or in slices from the event loop, and check that it leaves the launch values unchanged.
 */
#include "base/testing/recorders.h"
#include "base/testing/value_box_checks.h"
#include "sim/flight/jet.h"
#include "sim/flight/presenter.h"
#include "sim/thrust/ui/frm_thrust.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace ruvo;
using namespace ruvo::thrust;

namespace {

// The window over a default rocket, with recorders for what it reaches.
struct Harness {
    // The window edits this state directly, so tests read the rocket values from it after each key
    // or drag.
    sim::SimState state;
    testing::RecordingMessages messages;
    int accelerations = 0;
    int closed = 0;
    // Stays empty until OK writes the texts back; the cancel tests check that it is still empty.
    std::optional<RocketFieldTexts> written;
    // Run by the jet hook when set, so a test can inspect the window while the experiment is under
    // way.
    std::function<void()> jet;
    // A QPointer becomes null when the window deletes itself, which lets the OK and cancel tests
    // wait for that with QTRY_VERIFY.
    QPointer<FrmThrust> w;

    // The default rocket burns 20000 × (1 − 0.1) = 18000 kg at 50 kg/s, which takes 360 s. With
    // jet_hook false no jet hook is set, so the window runs the engine's own experiment.
    explicit Harness(const Rocket& r = Rocket{20000, 0.1, 50, 5550, 85}, bool jet_hook = true) {
        // The default launch site and direction.
        state.LaunchLat = 35;
        state.LaunchLon = 137;
        state.Azimuth = 30;
        store_rocket(state, r);
        ThrustHooks hooks;
        // Counts every call and recomputes both accelerations from the state, so tests use the
        // count as the number of chart redraws.
        hooks.accelerationset = [this] {
            ++accelerations;
            state.ThrustAccel = thrust_acceleration(rocket_of(state));
            state.GravityAccel =
                gravity_acceleration(sim::kSurfaceGravity, sim::kEarthRadius, state.Altitude);
        };
        hooks.write_back = [this](const RocketFieldTexts& t) { written = t; };
        hooks.closed = [this] { ++closed; };
        if (jet_hook) {
            hooks.jet_experiment = [this] {
                if (jet) jet();
            };
        }
        w = new FrmThrust(state, messages, hooks);
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
    }
    // Deleting a null pointer does nothing, so this also holds after the window has already
    // deleted itself.
    ~Harness() { delete w.data(); }

    void click(Slider s) { QTest::mouseClick(w->ui().slider(s), Qt::LeftButton, {}, QPoint(60, 7)); }
    void type(Slider s, const char* keys) {
        // Each character is sent as a separate key click to the slider box.
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(w->ui().slider(s), *k);
    }
    QString value_text(Slider s) const { return w->ui().value_label(s)->text(); }
};

} // namespace

class FrmThrustTest : public QObject {
    Q_OBJECT
  private slots:
    // The widest values the boxes can get show whole, with the value in the
    // tool tip: the heaviest rocket with the longest burn, and with the
    // strongest thrust.
    void value_boxes_show_the_widest_values_data() {
        // Each row of this table runs the test below once, with that flow and the text expected in
        // one of the boxes.
        QTest::addColumn<double>("flow");
        QTest::addColumn<QString>("widest");
        // With 100000 kg, a mass ratio of 0.05 and 0.1 kg/s, the burn is 100000 × 0.95 / 0.1 =
        // 950000 s.
        QTest::newRow("burn of 950000 s") << 0.1 << QStringLiteral("950000.0");
        QTest::newRow("thrust of 23964 m/s2") << 94999.0 << QStringLiteral("23964.3");
    }
    void value_boxes_show_the_widest_values() {
        QFETCH(double, flow);
        QFETCH(QString, widest);
        Harness h(Rocket{100000, 0.05, flow, 8000, 90});
        QLabel* boxes[] = {h.w->ui().value_label(Slider::Mass),
                           h.w->ui().value_label(Slider::MassRatio),
                           h.w->ui().value_label(Slider::MassFlow),
                           h.w->ui().value_label(Slider::ExhaustVelocity),
                           h.w->ui().value_label(Slider::Elevation),
                           h.w->ui().chart.lblAT,
                           h.w->ui().chart.lblAG,
                           h.w->ui().chart.lblET};
        QStringList texts;
        for (QLabel* b : boxes) {
            texts << b->text();
            // Each box must show its whole text, with nothing cut off.
            QVERIFY2(testing::cut_text(*b).isEmpty(), qPrintable(testing::cut_text(*b)));
            // The tooltip starts with the shown text followed by a line break.
            QVERIFY2(b->toolTip().startsWith(b->text() + u'\n'), qPrintable(b->toolTip()));
        }
        QVERIFY2(texts.contains(widest), qPrintable(texts.join(u' ')));
        QCOMPARE(h.w->ui().value_label(Slider::Mass)->text(), QStringLiteral("100000.0"));
    }

    void loading_saves_and_draws() {
        Harness h(Rocket{19000, 0.2, 70, 6000, 60});
        // Loading the window stores the rocket it was given as the committed launch values.
        QCOMPARE(h.state.committed.Mass, 19000.0);
        QCOMPARE(h.state.committed.MassRatio, 0.2);
        QCOMPARE(h.state.committed.MassFlow, 70.0);
        QCOMPARE(h.state.committed.ExhaustVelocity, 6000.0);
        QCOMPARE(h.state.committed.Elevation, 60.0);
        QCOMPARE(h.value_text(Slider::Mass), QStringLiteral("19000.0"));
        // The mass ratio is shown with two decimals; the other values are shown with one.
        QCOMPARE(h.value_text(Slider::MassRatio), QStringLiteral("0.20"));
        // 19000 × (1 − 0.2) / 70 = 217.14 s, shown as 217.1.
        QCOMPARE(h.w->ui().chart.lblET->text(), QStringLiteral("217.1"));
        // Loading calls the acceleration hook once.
        QCOMPARE(h.accelerations, 1);
        QCOMPARE(h.w->windowTitle(), QStringLiteral("Ruvo SAT (thrust)"));
        for (Slider s : kSliders)
            QCOMPARE(h.w->ui().slider(s)->back_color(), kSliderBlue);
        QCOMPARE(h.w->ui().slider(Slider::Mass)->toolTip(),
                 QStringLiteral("ｸﾘｯｸ(赤色に変化)、ｷｰ操作 ⇒ \"+\"=100, \"-\"=-100, \"*\"=1000, \"/\"=-1000"));
    }

    void default_rocket_readings() {
        Harness h;
        QCOMPARE(h.w->ui().chart.lblAT->text(), QStringLiteral("13.8"));
        QCOMPARE(h.w->ui().chart.lblAG->text(), QStringLiteral("9.8"));
        // The burn time is 18000 kg / 50 kg/s = 360 s.
        QCOMPARE(h.w->ui().chart.lblET->text(), QStringLiteral("360.0"));
        // The chart is drawn: the middle of the diagonals of charts 0 and 1.
        const QImage img = h.w->ui().chart.picThrust->drawing();
        QCOMPARE(img.pixelColor(16 + 60, 128 - 60), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(152 + 60, 128 - 60), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(16 + 30, 128 - 30), QColor(255, 0, 0));
    }

    void click_selects_and_deselects() {
        Harness h;
        h.click(Slider::Elevation);
        QCOMPARE(h.w->ui().slider(Slider::Elevation)->back_color(), kSliderRed);
        // Selecting a slider also gives it the keyboard focus, so it receives the step keys that
        // follow.
        QVERIFY(h.w->ui().slider(Slider::Elevation)->hasFocus());
        // Another slider takes the selection: the first one turns blue.
        h.click(Slider::Mass);
        QCOMPARE(h.w->ui().slider(Slider::Mass)->back_color(), kSliderRed);
        QCOMPARE(h.w->ui().slider(Slider::Elevation)->back_color(), kSliderBlue);
        // A click on the red slider hands the focus to OK and turns it blue.
        h.click(Slider::Mass);
        QCOMPARE(h.w->ui().slider(Slider::Mass)->back_color(), kSliderBlue);
        QVERIFY(h.w->ui().cmdOK->hasFocus());
    }

    void keys_step_and_the_chart_follows() {
        Harness h;
        h.click(Slider::Elevation);
        const double marker_before = h.w->ui().chart.shaEL->left();
        const int redraws = h.accelerations;
        h.type(Slider::Elevation, "*");
        // "*" adds 10 to 85, giving 95, which is clamped to the 90° maximum.
        QCOMPARE(h.state.Elevation, 90.0);
        QCOMPARE(h.value_text(Slider::Elevation), QStringLiteral("90.0"));
        QVERIFY(h.w->ui().chart.shaEL->left() > marker_before);
        QCOMPARE(h.w->ui().chart.lblAT->text(), QStringLiteral("13.9"));
        // Each accepted key triggers exactly one redraw.
        QCOMPARE(h.accelerations, redraws + 1);

        h.click(Slider::MassFlow);
        // "/" takes 50 to −50 and "-" takes 10 to 0; both results are 0 or less, so each becomes
        // the 10 kg/s floor.
        h.type(Slider::MassFlow, "/-");
        QCOMPARE(h.state.MassFlow, 10.0);
        QCOMPARE(h.value_text(Slider::MassFlow), QStringLiteral("10.0"));
        // 18000 kg / 10 kg/s = 1800 s.
        QCOMPARE(h.w->ui().chart.lblET->text(), QStringLiteral("1800.0"));

        // Three ceilings: 300 kg/s for 20000 kg and a ratio of 0.1.
        h.type(Slider::MassFlow, "***+");
        QCOMPARE(h.state.MassFlow, 300.0);
        // 18000 kg / 300 kg/s = 60 s, the shortest burn the mass-flow slider allows.
        QCOMPARE(h.w->ui().chart.lblET->text(), QStringLiteral("60.0"));
        // Clamping the mass flow is not a refusal and shows no message.
        QVERIFY(h.messages.shown.empty());
    }

    void refused_mass_step_keeps_the_display() {
        // A flow of 17000 kg/s puts the burn close to one second, so a small drop in mass is
        // refused.
        Harness h(Rocket{20000, 0.1, 17000, 5550, 85});
        h.click(Slider::Mass);
        // The propellant is 19000 × 0.9 = 17100 kg, above the 17000 kg/s flow, so this step is
        // taken.
        h.type(Slider::Mass, "/");
        QCOMPARE(h.state.Mass, 19000.0);
        QCOMPARE(h.value_text(Slider::Mass), QStringLiteral("19000.0"));
        const int redraws = h.accelerations;
        // The propellant is 18900 × 0.9 = 17010 kg, still above 17000, so this step is taken.
        h.type(Slider::Mass, "-");
        QCOMPARE(h.state.Mass, 18900.0);
        QCOMPARE(h.value_text(Slider::Mass), QStringLiteral("18900.0"));
        // The propellant would be 18800 × 0.9 = 16920 kg, not above 17000, so the step is refused
        // and 18900 is put back.
        h.type(Slider::Mass, "-");
        QCOMPARE(h.state.Mass, 18900.0);
        // Only the accepted step redrew; the refused one did not.
        QCOMPARE(h.accelerations, redraws + 1);
        QCOMPARE(h.messages.shown.size(), size_t(1));
        QCOMPARE(h.messages.shown[0].text, QStringLiteral("質量が不正です。"));
        QCOMPARE(h.messages.shown[0].title, QStringLiteral("error"));
        QCOMPARE(h.messages.shown[0].icon, MsgIcon::Critical);
    }

    void other_key_clamps_and_redraws() {
        // An elevation above the 90° maximum is loaded and shown unclamped.
        Harness h(Rocket{20000, 0.1, 50, 5550, 95});
        QCOMPARE(h.value_text(Slider::Elevation), QStringLiteral("95.0"));
        h.click(Slider::Elevation);
        // A character that is not a step key changes nothing, but the bounds still apply and clamp
        // the value to 90.
        h.type(Slider::Elevation, "a");
        QCOMPARE(h.state.Elevation, 90.0);
        QCOMPARE(h.value_text(Slider::Elevation), QStringLiteral("90.0"));
    }

    // The key codes the slider boxes read as the four step keys.
    void arrowsAndPagesStandForTheFourKeys() {
        QCOMPARE(key_of_key_code(Qt::Key_Right), '+');
        QCOMPARE(key_of_key_code(Qt::Key_Up), '+');
        QCOMPARE(key_of_key_code(Qt::Key_Left), '-');
        QCOMPARE(key_of_key_code(Qt::Key_Down), '-');
        QCOMPARE(key_of_key_code(Qt::Key_PageUp), '*');
        QCOMPARE(key_of_key_code(Qt::Key_PageDown), '/');
        // Keys with no step mapping give '\0', which steps nothing.
        QCOMPARE(key_of_key_code(Qt::Key_Home), '\0');
        QCOMPARE(key_of_key_code(Qt::Key_Return), '\0');
    }

    // The arrows and Page Up / Down step as + - * /, and a drag moves the
    // value to the pointer; the chart follows both.
    void arrowsPagesAndDragsStepTheSlider() {
        Harness h;
        SliderBox* el = h.w->ui().slider(Slider::Elevation);
        h.click(Slider::Elevation);
        const struct {
            Qt::Key key;
            double expected;
        } keys[] = {{Qt::Key_Right, 86},  {Qt::Key_Up, 87},       {Qt::Key_Left, 86}, {Qt::Key_Down, 85},
                    {Qt::Key_PageUp, 90}, {Qt::Key_PageDown, 80}, {Qt::Key_Home, 80}};
        for (const auto& k : keys) {
            QTest::keyClick(el, k.key);
            QCOMPARE(h.state.Elevation, k.expected);
        }
        QCOMPARE(h.value_text(Slider::Elevation), QStringLiteral("80.0"));

        SliderBox* mass = h.w->ui().slider(Slider::Mass);
        const int mark = int(mass->mark().width());
        QTest::mousePress(mass, Qt::LeftButton, {}, QPoint(5, 7));
        // Moves to half a mark's width from the right edge, where the mark reaches the right end
        // of its travel, giving the largest mass.
        QMouseEvent move(QEvent::MouseMove, QPointF(mass->QWidget::width() - mark / 2.0, 7),
                         mass->mapToGlobal(QPointF(0, 0)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mass, &move);
        QCOMPARE(h.state.Mass, 100000.0);
        QCOMPARE(h.value_text(Slider::Mass), QStringLiteral("100000.0"));
        // A drag selects the slider, turning it red.
        QCOMPARE(mass->back_color(), kSliderRed);
        // The mark's left edge lies within 1 px of the right end of the travel.
        QVERIFY(qAbs(mass->mark().left() - (mass->QWidget::width() - mark)) <= 1);
    }

    void ok_writes_back_and_keeps_unrounded_values() {
        Harness h;
        h.click(Slider::MassRatio);
        // Three "+" steps give 0.1 + 0.01 + 0.01 + 0.01; the text is rounded to 0.13, while the
        // state keeps the unrounded sum.
        h.type(Slider::MassRatio, "+++");
        h.click(Slider::Mass);
        h.type(Slider::Mass, "+");
        QTest::mouseClick(h.w->ui().cmdOK, Qt::LeftButton);
        QVERIFY(h.written.has_value());
        QCOMPARE(h.written->mass, "20100.0");
        QCOMPARE(h.written->mass_ratio, "0.13");
        QCOMPARE(h.written->mass_flow, "50.0");
        QCOMPARE(h.written->exhaust_velocity, "5550.0");
        QCOMPARE(h.written->elevation, "85.0");
        QCOMPARE(h.state.MassRatio, 0.1 + 0.01 + 0.01 + 0.01);
        QCOMPARE(h.closed, 1);
        // After OK the window deletes itself, so the QPointer turns null.
        QTRY_VERIFY(h.w.isNull()); // unloaded
    }

    void cancel_and_close_restore() {
        for (bool by_frame : {false, true}) {
            Harness h;
            h.click(Slider::ExhaustVelocity);
            // 5550 + 500 + 500 = 6550 m/s.
            h.type(Slider::ExhaustVelocity, "**");
            h.click(Slider::Mass);
            h.type(Slider::Mass, "*");
            QCOMPARE(h.state.ExhaustVelocity, 6550.0);
            const int accelerations = h.accelerations;
            if (by_frame)
                h.w->close();
            else
                QTest::mouseClick(h.w->ui().cmdCancel, Qt::LeftButton);
            // Cancel and closing by the frame both put the committed values back.
            QCOMPARE(h.state.Mass, 20000.0);
            QCOMPARE(h.state.ExhaustVelocity, 5550.0);
            // The restore redraws once more, so the acceleration is back at the default rocket's
            // figure.
            QCOMPARE(h.accelerations, accelerations + 1);
            QVERIFY(h.state.ThrustAccel > 13.75 && h.state.ThrustAccel < 13.85);
            QVERIFY(!h.written.has_value());
            QCOMPARE(h.closed, 1);
            QTRY_VERIFY(h.w.isNull());
        }
    }

    void enter_on_a_slider_presses_ok() {
        Harness h;
        h.click(Slider::Elevation);
        h.type(Slider::Elevation, "-");
        // Return on a slider box presses OK, committing 85 − 1 = 84.
        QTest::keyClick(h.w->ui().slider(Slider::Elevation), Qt::Key_Return);
        QVERIFY(h.written.has_value());
        QCOMPARE(h.written->elevation, "84.0");
        QCOMPARE(h.state.Elevation, 84.0);
        QCOMPARE(h.closed, 1);
    }

    void escape_does_not_close() {
        Harness h;
        h.click(Slider::Mass);
        QTest::keyClick(h.w->ui().slider(Slider::Mass), Qt::Key_Escape);
        // Escape leaves the window open and calls no closed hook.
        QVERIFY(h.w->isVisible());
        QCOMPARE(h.closed, 0);
    }

    void jet_reports_the_default_rocket_and_changes_nothing() {
        Harness h(Rocket{20000, 0.1, 50, 5550, 85}, false); // the engine's experiment
        h.click(Slider::Mass);
        QTest::mouseClick(h.w->ui().cmdJet, Qt::LeftButton);
        QCOMPARE(h.messages.shown.size(), size_t(1));
        const auto& report = h.messages.shown[0];
        QCOMPARE(report.title, QStringLiteral("information"));
        QCOMPARE(report.icon, MsgIcon::Information);
        const QStringList lines = report.text.split(QStringLiteral("\r\n"));
        // The report has 13 lines joined by "\r\n".
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[0], QStringLiteral("# 噴射結果 #"));
        QCOMPARE(lines[1], QStringLiteral("   到達速度(km/s)=9.513"));
        QCOMPARE(lines[2], QStringLiteral("   到達高度(km)=867.0"));
        QCOMPARE(lines[3], QStringLiteral("   噴射時間(s)=360.0"));
        QCOMPARE(lines[6], QStringLiteral("# 軌道要素 by 仰角=85.6 #"));
        QCOMPARE(lines[7], QStringLiteral("   離心率=0.99830"));
        // The values, the sliders and the labels are those from before.
        QCOMPARE(h.state.Mass, 20000.0);
        QCOMPARE(h.state.MassRatio, 0.1);
        QCOMPARE(h.state.MassFlow, 50.0);
        QCOMPARE(h.state.ExhaustVelocity, 5550.0);
        QCOMPARE(h.state.Elevation, 85.0);
        QCOMPARE(h.state.Altitude, 0.0);
        QCOMPARE(h.state.Velocity, 0.0);
        QCOMPARE(h.value_text(Slider::Mass), QStringLiteral("20000.0"));
        QCOMPARE(h.w->ui().chart.lblET->text(), QStringLiteral("360.0"));
        QVERIFY(h.w->ui().cmdJet->isEnabled() && h.w->ui().cmdCancel->isEnabled() &&
                h.w->ui().cmdOK->isEnabled());
        // A step after the experiment starts from the same values.
        h.click(Slider::Mass);
        // The next step starts from 20000, not from any value the experiment reached.
        h.type(Slider::Mass, "+");
        QCOMPARE(h.state.Mass, 20100.0);
    }

    void jet_disables_the_three_commands_meanwhile() {
        Harness h;
        int runs = 0;
        // Runs inside the jet hook, while the window is still handling the click.
        h.jet = [&] {
            ++runs;
            QVERIFY(!h.w->ui().cmdJet->isEnabled());
            QVERIFY(!h.w->ui().cmdCancel->isEnabled());
            QVERIFY(!h.w->ui().cmdOK->isEnabled());
        };
        QTest::mouseClick(h.w->ui().cmdJet, Qt::LeftButton);
        QCOMPARE(runs, 1);
        // All three commands are enabled again once the hook returns.
        QVERIFY(h.w->ui().cmdJet->isEnabled());
        QVERIFY(h.w->ui().cmdCancel->isEnabled());
        QVERIFY(h.w->ui().cmdOK->isEnabled());
    }

    // A burn of 1e204 s (a flow of 1e-200 in orbit) once spun the window's
    // thread: now the click returns at once, the windows stay usable, and
    // cancel stops the experiment without a word.
    void long_jet_experiment_never_blocks_and_cancel_stops_it() {
        Harness h(Rocket{20000, 0.1, 50, 5550, 1}, false);
        h.state.Altitude = 300;
        h.state.Velocity = 7.73;
        // Set after the window has loaded, so no slider bound applies, and the burn would last
        // about 1e204 s.
        h.state.MassFlow = 1e-200;
        QTest::mouseClick(h.w->ui().cmdJet, Qt::LeftButton);
        // The click has returned while the experiment is still running.
        QVERIFY(h.w->jet_running());
        QVERIFY(!h.w->ui().cmdJet->isEnabled() && !h.w->ui().cmdOK->isEnabled());
        // Cancel stays enabled so that it can stop the experiment.
        QVERIFY(h.w->ui().cmdCancel->isEnabled());
        QVERIFY(!h.w->ui().slider(Slider::Mass)->isEnabled());
        // Waiting lets further slices run; the experiment still has not finished.
        QTest::qWait(50); // slices run from the event loop meanwhile
        QVERIFY(h.w->jet_running());
        QCOMPARE(h.state.Mass, 20000.0); // the experiment flies a copy
        // The first cancel only stops the experiment; the window stays open and no message is
        // shown.
        QTest::mouseClick(h.w->ui().cmdCancel, Qt::LeftButton);
        QVERIFY(!h.w->jet_running());
        QVERIFY(h.w->isVisible());
        QCOMPARE(h.closed, 0);
        QVERIFY(h.messages.shown.empty());
        QCOMPARE(h.state.MassFlow, 1e-200);
        QCOMPARE(h.state.Velocity, 7.73);
        QVERIFY(h.w->ui().cmdJet->isEnabled() && h.w->ui().cmdOK->isEnabled());
        QVERIFY(h.w->ui().slider(Slider::Mass)->isEnabled());
        // A second cancel is the window's own.
        QTest::mouseClick(h.w->ui().cmdCancel, Qt::LeftButton);
        QCOMPARE(h.closed, 1);
    }

    // A flight longer than a slice reports from the event loop, the same
    // report as in one piece; the step cap ends one that would go on.
    void sliced_jet_experiment_reports_or_hits_the_cap() {
        {
            // From orbit, 8 kg/s: 2250 s of burn, 225001 steps, more than a slice.
            Harness h(Rocket{20000, 0.1, 8, 5550, 1}, false);
            h.state.Altitude = 300;
            h.state.Velocity = 7.73;
            QTest::mouseClick(h.w->ui().cmdJet, Qt::LeftButton);
            QVERIFY(h.w->jet_running());
            QTRY_VERIFY(!h.w->jet_running());
            // The reference flight runs the same experiment in one piece on a copy of the state
            // the sliced run left.
            sim::SimState whole = h.state;
            testing::RecordingMessages m;
            flight::show_jet_end(flight::jet_experiment(whole), m);
            QCOMPARE(h.messages.shown.size(), m.shown.size());
            QCOMPARE(h.messages.shown.back().text, m.shown.back().text);
            // The sliced run leaves the same flight time in the state as the one-piece run.
            QCOMPARE(h.state.FlightTime, whole.FlightTime); // the flight state it left
        }
        {
            Harness h(Rocket{20000, 0.1, 50, 5550, 1}, false);
            h.state.Altitude = 300;
            h.state.Velocity = 7.73;
            h.state.MassFlow = 1e-200;
            // Caps the flight at three slices of steps, so the cap ends the experiment long before
            // the burn would.
            h.state.MaxBurnSteps = 3 * FrmThrust::kJetSlice;
            QTest::mouseClick(h.w->ui().cmdJet, Qt::LeftButton);
            QTRY_VERIFY(!h.w->jet_running());
            QCOMPARE(h.messages.shown.size(), size_t(1));
            // The only message is the step-limit notice for exactly that cap.
            QCOMPARE(h.messages.shown[0].text.toStdString(),
                     flight::step_limit_notice(3 * FrmThrust::kJetSlice).text);
            QCOMPARE(h.state.MassFlow, 1e-200);
        }
    }
};

// Makes the application and runs each private slot of FrmThrustTest as a test.
QTEST_MAIN(FrmThrustTest)
#include "frm_thrust_test.moc"
