// The thrust window opened from the parameter window's thrust button.
#include "base/testing/recorders.h"
#include "sim/app/wiring/open_thrust.h"
#include "sim/params/ui/frm_parameter.h"
#include "sim/thrust/ui/frm_thrust.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace ruvo;
using namespace ruvo::thrust;
using ruvo::app::connect_thrust_window;

namespace {

// Each test builds its own fixture: a parameter window over a private SimState, with its messages
// recorded rather than shown. The window is initialised first, then connect_thrust_window hooks
// the thrust button, and it is shown last so that visibility checks on the windows it opens mean
// something.
struct Fixture {
    Fixture() : parameter(state) {
        parameter.set_messages(&messages);
        parameter.init();
        connect_thrust_window(parameter);
        parameter.show();
    }
    // Looks the thrust window up as a child of the parameter window. It is null while none is open
    // and after one has been deleted, so the tests use it both as "did it open" and as "is it
    // gone".
    FrmThrust* thrust() const { return parameter.findChild<FrmThrust*>(); }
    void press_thrust() { QTest::mouseClick(parameter.ui().cmdThrust, Qt::LeftButton); }
    // The order is Confirm, Reset, OK, Thrust. Compare the result with kAllOn or kAllOff.
    std::array<bool, 4> four_enabled() const {
        return {parameter.ui().cmdConfirm->isEnabled(), parameter.ui().cmdReset->isEnabled(),
                parameter.ui().cmdOK->isEnabled(), parameter.ui().cmdThrust->isEnabled()};
    }
    // The click at (60, 7) gives the slider focus. Each character of keys is then sent to it as
    // its own key press, so "/-" is two presses: '/' then '-'.
    void step(Slider s, const char* keys) {
        QTest::mouseClick(thrust()->ui().slider(s), Qt::LeftButton, {}, QPoint(60, 7));
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(thrust()->ui().slider(s), *k);
    }

    // The declaration order matters: parameter is built from state and given &messages, so both
    // must be constructed before it.
    sim::SimState state;
    testing::RecordingMessages messages;
    params::FrmParameter parameter;
};

constexpr std::array<bool, 4> kAllOn = {true, true, true, true};
constexpr std::array<bool, 4> kAllOff = {false, false, false, false};

} // namespace

class OpenThrustTest : public QObject {
    Q_OBJECT
  private slots:
    // Only altitude "0.0" opens the window. When it opens, the four buttons are disabled, no
    // message is shown, and the window is a visible top-level window. A non-zero or unreadable
    // altitude shows exactly one message and leaves all four buttons enabled.
    void only_a_ground_launch_opens_it() {
        struct Case {
            const char* altitude;
            bool opens;
            const char* message;
        };
        const Case cases[] = {
            {"0.0", true, nullptr},
            {"0.5", false, "[高度≠0km]です。"},
            {"abc", false, "高度(位置)が不正です。"},
        };
        for (const auto& c : cases) {
            // Each case uses a fresh fixture, so a thrust window opened by one case cannot be seen
            // by the next.
            Fixture f;
            f.parameter.ui().txtAltitude->setText(QString::fromLatin1(c.altitude));
            f.press_thrust();
            QCOMPARE(f.thrust() != nullptr, c.opens);
            QCOMPARE(f.four_enabled(), c.opens ? kAllOff : kAllOn);
            if (c.message) {
                QCOMPARE(f.messages.shown.size(), size_t(1));
                QCOMPARE(f.messages.shown[0].text, QString::fromUtf8(c.message));
            } else {
                QVERIFY(f.messages.shown.empty());
                QVERIFY(f.thrust()->isVisible());
                QVERIFY(f.thrust()->isWindow());
            }
        }
    }

    // The thrust window starts from the state, not from the text fields: 30000 was typed without
    // OK, yet the window shows 20000.0. Each step also updates the parameter window's lblAT at
    // once, and it ends equal to the thrust window's own label.
    void steps_follow_on_the_parameter_window_and_ok_writes_back() {
        Fixture f;
        // A mass typed without OK does not reach the thrust window.
        f.parameter.ui().txtMass->setText(QStringLiteral("30000"));
        f.press_thrust();
        QCOMPARE(f.thrust()->ui().value_label(Slider::Mass)->text(), QStringLiteral("20000.0"));
        QCOMPARE(f.parameter.ui().lblAT->text(), QStringLiteral("13.8"));

        f.step(Slider::MassFlow, "+");   // 60 kg/s
        f.step(Slider::MassRatio, "+");  // 0.11
        f.step(Slider::Elevation, "/-"); // 74 deg
        f.step(Slider::ExhaustVelocity, "*");
        f.step(Slider::Mass, "+");
        QCOMPARE(f.parameter.ui().lblAT->text(), f.thrust()->ui().chart.lblAT->text());
        QCOMPARE(f.parameter.ui().lblAT->text(), QStringLiteral("17.4"));

        // OK writes every stepped value back into the parameter fields in their display format and
        // enables the four buttons again. The window is only deleted later, which is why
        // QTRY_VERIFY spins the event loop until thrust() turns null.
        QTest::mouseClick(f.thrust()->ui().cmdOK, Qt::LeftButton);
        QCOMPARE(f.parameter.ui().txtMass->text(), QStringLiteral("20100.0"));
        QCOMPARE(f.parameter.ui().txtMassRatio->text(), QStringLiteral("0.11"));
        QCOMPARE(f.parameter.ui().txtMassFlow->text(), QStringLiteral("60.0"));
        QCOMPARE(f.parameter.ui().txtExhaustVelocity->text(), QStringLiteral("6050.0"));
        QCOMPARE(f.parameter.ui().txtElevation->text(), QStringLiteral("74.0"));
        QCOMPARE(f.four_enabled(), kAllOn);
        QTRY_VERIFY(f.thrust() == nullptr);
        // The window opens again in its design state with the stepped values.
        f.press_thrust();
        // Reopening shows the written-back mass, and the Mass slider is back to kSliderBlue rather
        // than keeping any state from the last session.
        QCOMPARE(f.thrust()->ui().value_label(Slider::Mass)->text(), QStringLiteral("20100.0"));
        QCOMPARE(f.thrust()->ui().slider(Slider::Mass)->back_color(), kSliderBlue);
    }

    void cancel_and_close_restore_and_recompute() {
        // The same check runs for the Cancel button and for closing the window from its frame.
        for (bool by_frame : {false, true}) {
            Fixture f;
            f.press_thrust();
            // The elevation starts at 85. Since "/-" gave 74 and "//" gives 65, '/' takes off 10
            // and '-' takes off 1. The stepped value goes straight into the state, which is why
            // lblAT moves off 13.8.
            f.step(Slider::Elevation, "//");
            QCOMPARE(f.state.Elevation, 65.0);
            QVERIFY(f.parameter.ui().lblAT->text() != QStringLiteral("13.8"));
            if (by_frame)
                f.thrust()->close();
            else
                QTest::mouseClick(f.thrust()->ui().cmdCancel, Qt::LeftButton);
            // Either way of closing puts back the elevation in the state, the lblAT figure and the
            // elevation field text.
            QCOMPARE(f.state.Elevation, 85.0);
            QCOMPARE(f.parameter.ui().lblAT->text(), QStringLiteral("13.8"));
            QCOMPARE(f.parameter.ui().txtElevation->text(), QStringLiteral("85.0"));
            QCOMPARE(f.four_enabled(), kAllOn);
        }
    }

    // The jet report reaches the parameter window's messages as one message, with \r\n between
    // lines. It leaves the state's mass and the parameter window's lblAT as they were.
    void jet_report_goes_to_the_parameter_windows_messages() {
        Fixture f;
        f.press_thrust();
        QTest::mouseClick(f.thrust()->ui().cmdJet, Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(f.messages.shown[0].text.startsWith(
            QStringLiteral("# 噴射結果 #\r\n   到達速度(km/s)=9.513\r\n")));
        QCOMPARE(f.state.Mass, 20000.0);
        QCOMPARE(f.parameter.ui().lblAT->text(), QStringLiteral("13.8"));
    }
};

// QTEST_MAIN supplies main and the QApplication. The .moc include is needed because the Q_OBJECT
// test class is defined in this .cpp.
QTEST_MAIN(OpenThrustTest)
#include "open_thrust_test.moc"
