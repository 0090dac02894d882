// The parameter window, offscreen: its defaults, its buttons, its messages.
#include "base/testing/recorders.h"
#include "base/testing/value_box_checks.h"
#include "base/textcode.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "sim/params/ui/frm_azimuth.h"
#include "sim/params/ui/frm_elevation.h"
#include "sim/params/ui/frm_parameter.h"
#include "sim/update/documents.h"
#include "sim/update/tests/test_pdf.h"
#include "sim/update/ui/qt_document_opener.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace ruvo;
using namespace ruvo::params;
using namespace ruvo::sim;

namespace {

// Records every address asked for and answers with `result`, Opened unless a test changes it, so
// help and explan can be checked without starting a viewer.
struct RecordingOpener : update::DocumentOpener {
    update::OpenResult open(const QString& address) override {
        opened << address;
        return result;
    }
    QStringList opened;
    update::OpenResult result = update::OpenResult::Opened;
};

// A window on a fresh state with the constants and the defaults, its
// messages recorded.
struct Fixture {
    // The message recorder and the opener are attached before init, so init already runs with them
    // in place.
    Fixture() : window(state) {
        window.set_messages(&messages);
        window.set_document_opener(&opener);
        window.on_quit = [this] { ++quits; };
        window.init();
    }
    // Declaration order matters: state, messages and opener are built before the window, which is
    // handed them, and are destroyed after it.
    SimState state;
    testing::RecordingMessages messages;
    RecordingOpener opener;
    FrmParameter window;
    // Counts calls of on_quit, which both cmdQuit and closing the window from the title bar must
    // reach.
    int quits = 0;
};

// Reads the twenty entry texts in ParameterFields order (latitude, longitude, the eight values,
// then the view point), so the result compares directly with kDefaults.
QStringList texts(const FrmParameter& w) {
    QStringList out;
    for (int i = 0; i < 3; ++i)
        out << w.ui().txtLatitude[i]->text();
    for (int i = 0; i < 3; ++i)
        out << w.ui().txtLongitude[i]->text();
    out << w.ui().txtAltitude->text() << w.ui().txtVelocity->text() << w.ui().txtMass->text()
        << w.ui().txtMassRatio->text() << w.ui().txtMassFlow->text() << w.ui().txtExhaustVelocity->text()
        << w.ui().txtAzimuth->text() << w.ui().txtElevation->text();
    for (int i = 0; i < 3; ++i)
        out << w.ui().txtVLatitude[i]->text();
    for (int i = 0; i < 3; ++i)
        out << w.ui().txtVLongitude[i]->text();
    return out;
}

// The texts init writes, field for field as in the Init test of defaults_test.cpp.
const QStringList kDefaults = {"35",   "0",      "0",    "137",  "0",  "0", "0.0", "0.000", "20000.0", "0.10",
                               "50.0", "5550.0", "30.0", "85.0", "15", "0", "0",   "90",    "0",       "0"};

// Writes the content Shift-JIS encoded, under the name load_presets expects; calling it again in
// the same folder overwrites the file, which lets a test read a second list.
QString write_presets(const QTemporaryDir& dir, const QString& content) {
    const QString path = dir.filePath("orbit_p7.csv");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(encode_sjis(content));
    return path;
}

} // namespace

class FrmParameterTest : public QObject {
    Q_OBJECT
  private slots:
    void controls_and_captions() {
        Fixture f;
        FrmParameter& w = f.window;
        QCOMPARE(w.windowTitle(), QString("Ruvo SAT (parameter)"));
        QCOMPARE(w.ui().fraLocation->title(), QString("位置"));
        QCOMPARE(w.ui().fraStage1->title(), QString("変数"));
        QCOMPARE(w.ui().fraView->title(), QString("視点"));
        QCOMPARE(w.ui().txtLatitude[0]->toolTip(), QString("-90～90度"));
        QCOMPARE(w.ui().txtLongitude[0]->toolTip(), QString("-180～180度"));
        QCOMPARE(w.ui().txtLatitude[2]->toolTip(), QString("0～59秒"));
        QCOMPARE(w.ui().txtMassFlow->toolTip(), QString("0超～質量x(1-噴射後質量比)kg/s未満"));
        QCOMPARE(w.ui().cmdThrust->toolTip(), QString("推力加速度設定(高度=0kmのみ有効)"));
        QCOMPARE(w.ui().cmdConfirm->text(), QString("view"));
        QCOMPARE(w.ui().cmdConfirm->toolTip(), QString("視点の確認"));
        // The value, then what the box holds.
        QCOMPARE(w.ui().lblVE->toolTip(), QString("0.381\n地球の自転慣性速度(km/s)"));
        // As the default button, OK is what Enter in an entry field presses; see
        // ok_and_view_call_their_hooks.
        QVERIFY(w.ui().cmdOK->isDefault());
        QCOMPARE(w.ui().cmbOrbit->currentText(), QString("-----"));
        QVERIFY(w.ui().cmbOrbit->isEditable());
        QVERIFY(w.ui().txtMass->alignment() & Qt::AlignRight);
        QCOMPARE(w.ui().lblAT->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(w.ui().lblAG->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }

    // The three indicators come from the defaults: a spin speed of 0.381 km/s, a thrust of 13.8
    // and a gravity of 9.8 m/s².
    void defaults_and_indicators() {
        Fixture f;
        QCOMPARE(texts(f.window), kDefaults);
        QCOMPARE(f.window.ui().lblVE->text(), QString("0.381"));
        QCOMPARE(f.window.ui().lblAT->text(), QString("13.8"));
        QCOMPARE(f.window.ui().lblAG->text(), QString("9.8"));
    }

    // The single record is list entry 0, that is record 1: its altitude 300 is shown as "300.0"
    // and its mass 30000 is stored.
    void reset_with_a_preset_chosen() {
        Fixture f;
        QTemporaryDir dir;
        f.window.load_presets(write_presets(dir, "低軌道,10,0,0,20,0,0,300,7.8,30000,0.2,60,4000,90,1\r\n"));
        QVERIFY(f.messages.shown.empty());
        QCOMPARE(f.window.ui().cmbOrbit->toolTip(), QString("衛星軌道設定ﾊﾟﾗﾒｰﾀｰ(1件)"));
        f.window.ui().cmbOrbit->setCurrentIndex(0);
        emit f.window.ui().cmbOrbit->activated(0);
        QCOMPARE(f.window.ui().txtAltitude->text(), QString("300.0"));
        QCOMPARE(f.state.Mass, 30000.0);
        // Applying a preset leaves the indicators alone: the preset's rocket would give 4000 ·
        // ln(30000 / 29940) · sin 1° ≈ 0.14, yet the label still shows the default 13.8.
        QCOMPARE(f.window.ui().lblAT->text(), QString("13.8"));
        // A latitude stored by hand; Reset must bring back the default texts and the stored mass,
        // while the list keeps showing the chosen name.
        f.state.LaunchLat = 10;
        QTest::mouseClick(f.window.ui().cmdReset, Qt::LeftButton);
        QCOMPARE(texts(f.window), kDefaults);
        QCOMPARE(f.window.ui().cmbOrbit->currentText(), QString("低軌道"));
        QCOMPARE(f.state.Mass, 20000.0);
        QCOMPARE(f.window.ui().lblVE->text(), QString("0.381"));
    }

    // The window holds the table its list shows: a file read again replaces
    // both, and an entry applies the record of the file read last.
    void presets_read_again_replace_the_list_and_the_table() {
        Fixture f;
        QTemporaryDir dir;
        f.window.load_presets(write_presets(dir, "A,35,0,0,137,0,0,300,7.8,30000,0.2,60,4000,90,1\r\n"
                                                 "B,35,0,0,137,0,0,400,7.8,30000,0.2,60,4000,90,1\r\n"));
        QCOMPARE(f.window.ui().cmbOrbit->count(), 2);
        f.window.load_presets(write_presets(dir, "C,35,0,0,137,0,0,500,7.8,30000,0.2,60,4000,90,1\r\n"));
        QCOMPARE(f.window.presets().PresetCount, 1);
        QCOMPARE(f.window.ui().cmbOrbit->count(), 1);
        QCOMPARE(f.window.ui().cmbOrbit->itemText(0), QString("C"));
        // List entry 0 is record 1 of the file read last, C, with its altitude 500.
        f.window.apply_preset(0);
        QCOMPARE(f.window.ui().txtAltitude->text(), QString("500.0"));
        QCOMPARE(f.state.Altitude, 500.0);
        f.window.apply_preset(1); // B's entry is gone: nothing changes
        QCOMPARE(f.window.ui().txtAltitude->text(), QString("500.0"));
        QCOMPARE(f.state.Altitude, 500.0);
    }

    // The shipped names are longer than the closed box, and three begin with
    // 種子島から: a chosen name shows from where it differs from every other
    // (from its first character when that differs already), so that the
    // three can be told apart; the drop-down shows every name whole.
    void preset_names_show_from_their_beginning() {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // The shipped preset file from the source tree; the test needs at least eleven records,
        // since it chooses entry 10.
        f.window.load_presets(QStringLiteral(RUVO_SOURCE_DIR "/assets/orbit_p7.csv"));
        QComboBox* c = f.window.ui().cmbOrbit;
        QVERIFY(c->count() >= 10);
        QLineEdit* edit = c->lineEdit();
        const struct {
            int index;
            const char* shown_from; // the text at the box's left edge
        } chosen[] = {{1, "低軌道"}, {2, "極軌道"}, {3, "太陽同期軌道"}, {10, "地球脱出"}};
        for (const auto& p : chosen) {
            c->setCurrentIndex(p.index);
            emit c->activated(p.index);
            const QString name = c->itemText(p.index);
            QCOMPARE(edit->text(), name);
            // Checks that the name is wider than the box, so the check on where it is shown has
            // something to prove.
            QVERIFY2(edit->fontMetrics().horizontalAdvance(name) > edit->width(), qPrintable(name));
            // The text cursor stands before that text, at the line's left edge.
            QVERIFY2(name.mid(edit->cursorPosition()).startsWith(QString::fromUtf8(p.shown_from)),
                     qPrintable(name));
            // The cursor rectangle's left edge must be within 8 pixels of the box's edge, i.e. the
            // text has not been scrolled to its end.
            QVERIFY2(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 8, qPrintable(name));
        }
        c->showPopup();
        QAbstractItemView* v = c->view();
        QVERIFY(v->isVisible());
        for (int i = 0; i < c->count(); ++i) {
            const QString name = c->itemText(i);
            const int need = v->fontMetrics().horizontalAdvance(name);
            // Every name, plus 4 pixels of margin, fits the open drop-down's viewport.
            QVERIFY2(need + 4 <= v->viewport()->width(), qPrintable(name));
        }
        c->hidePopup();
    }

    // The strongest thrust the validation lets through shows whole.
    void acceleration_boxes_show_the_widest_values() {
        // The flow 94999 is just under mass · (1 − ratio) = 95000, the upper limit of
        // txtMassFlow's tooltip. At elevation 90 this gives 8000 · ln(100000 / 5001) ≈ 8000 ·
        // 2.9955 ≈ 23964.3, the widest value the test expects to see.
        Fixture f;
        f.state.Mass = 100000;
        f.state.MassRatio = 0.05;
        f.state.MassFlow = 94999;
        f.state.ExhaustVelocity = 8000;
        f.state.Elevation = 90;
        f.window.accelerationset();
        QCOMPARE(f.window.ui().lblAT->text(), QString("23964.3"));
        // cut_text must find no clipped text in any of the three boxes, and each tooltip starts
        // with the box's text and a line break, before what the box holds.
        for (QLabel* b : {f.window.ui().lblVE, f.window.ui().lblAT, f.window.ui().lblAG}) {
            QVERIFY2(testing::cut_text(*b).isEmpty(), qPrintable(testing::cut_text(*b)));
            QVERIFY2(b->toolTip().startsWith(b->text() + u'\n'), qPrintable(b->toolTip()));
        }
        QCOMPARE(f.window.ui().lblAT->toolTip(), QString("23964.3\nロケットの推力加速度(m/s^2)"));
    }

    // A missing file answers 53, shows one exclamation message titled "exclamation", and leaves an
    // empty list whose tooltip counts 0.
    void presets_missing_warns() {
        Fixture f;
        QTemporaryDir dir;
        QCOMPARE(f.window.load_presets(dir.filePath("orbit_p7.csv")), 53);
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].text, QString("衛星軌道設定ﾊﾟﾗﾒｰﾀｰがありません。"));
        QCOMPARE(f.messages.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(f.messages.shown[0].title, QString("exclamation"));
        QCOMPARE(f.window.ui().cmbOrbit->count(), 0);
        QCOMPARE(f.window.ui().cmbOrbit->toolTip(), QString("衛星軌道設定ﾊﾟﾗﾒｰﾀｰ(0件)"));
    }

    // Three altitudes for the thrust button: 0.0 opens the thrust window; 0.5 is refused with an
    // information message but stored; "abc" is refused as an error, and the altitude stays at the
    // 7 set before.
    void thrust_button_data() {
        QTest::addColumn<QString>("altitude");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("stored");
        QTest::newRow("0.0") << "0.0" << true << ""
                             << "" << 0.0;
        QTest::newRow("0.5") << "0.5" << false << "[高度≠0km]です。"
                             << "informationr" << 0.5;
        QTest::newRow("abc") << "abc" << false << "高度(位置)が不正です。"
                             << "error" << 7.0;
    }
    // The button stores only the altitude: the mass typed into txtMass never reaches the state, so
    // 12345 stays. While the thrust window is open, view, reset, OK and thrust are disabled, but
    // the azimuth and elevation buttons stay usable.
    void thrust_button() {
        QFETCH(QString, altitude);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(double, stored);
        Fixture f;
        int opened = 0;
        f.window.on_thrust = [&] { ++opened; };
        f.state.Altitude = 7;
        f.state.Mass = 12345; // the thrust window starts from the stored mass
        f.window.ui().txtMass->setText("99999");
        f.window.ui().txtAltitude->setText(altitude);
        QTest::mouseClick(f.window.ui().cmdThrust, Qt::LeftButton);
        QCOMPARE(opened, opens ? 1 : 0);
        QCOMPARE(f.state.Altitude, stored);
        QCOMPARE(f.state.Mass, 12345.0);
        if (opens) {
            QVERIFY(f.messages.shown.empty());
        } else {
            QCOMPARE(f.messages.shown.size(), size_t(1));
            QCOMPARE(f.messages.shown[0].text, message);
            QCOMPARE(f.messages.shown[0].title, title);
        }
        QCOMPARE(f.window.ui().cmdConfirm->isEnabled(), !opens);
        QCOMPARE(f.window.ui().cmdReset->isEnabled(), !opens);
        QCOMPARE(f.window.ui().cmdOK->isEnabled(), !opens);
        QCOMPARE(f.window.ui().cmdThrust->isEnabled(), !opens);
        QVERIFY(f.window.ui().cmdAzimuth->isEnabled());
        QVERIFY(f.window.ui().cmdElevation->isEnabled());
    }

    void ok_and_view_call_their_hooks() {
        Fixture f;
        int ok = 0, view = 0;
        // No on_ok hook is set yet, so the click must do nothing, and it must not fail either.
        QTest::mouseClick(f.window.ui().cmdOK, Qt::LeftButton); // nothing to open yet: nothing happens
        f.window.on_ok = [&] { ++ok; };
        f.window.on_view = [&] { ++view; };
        QTest::mouseClick(f.window.ui().cmdOK, Qt::LeftButton);
        QTest::mouseClick(f.window.ui().cmdConfirm, Qt::LeftButton);
        QCOMPARE(ok, 1);
        QCOMPARE(view, 1);
        // Enter in a field presses OK, the default button.
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.window.ui().txtMass->setFocus();
        QTest::keyClick(f.window.ui().txtMass, Qt::Key_Return);
        QCOMPARE(ok, 2);
        // While the view window holds the buttons, OK is disabled, so Enter in the field no longer
        // presses it and the count stays at 2.
        f.window.hold_buttons(ButtonHolder::View, true);
        QTest::keyClick(f.window.ui().txtMass, Qt::Key_Return);
        QCOMPARE(ok, 2);
        // Enter on a focused button presses that button.
        f.window.hold_buttons(ButtonHolder::View, false);
        f.window.ui().cmdConfirm->setFocus();
        QTest::keyClick(f.window.ui().cmdConfirm, Qt::Key_Return);
        QCOMPARE(view, 2);
        QCOMPARE(ok, 2);
    }

    // At elevation 30 the thrust is 13.892 · sin 30° ≈ 6.95, shown as "6.9", below the gravity of
    // 9.8. para_chk refuses with status 1 and one message, yet the label is updated first.
    void para_chk_updates_the_labels() {
        Fixture f;
        f.window.ui().txtElevation->setText("30");
        QCOMPARE(f.window.para_chk(), std::int16_t(1));
        QCOMPARE(f.window.ui().lblAT->text(), QString("6.9"));
        QCOMPARE(f.messages.shown.size(), size_t(1));
        f.window.ui().txtElevation->setText("85");
        // The elevation is valid again, so the run stops at the mass entry "x", with the mass's
        // own message.
        f.window.ui().txtMass->setText("x");
        QCOMPARE(f.window.para_chk(), std::int16_t(1));
        QCOMPARE(f.messages.shown.back().text, QString("質量が不正です。"));
    }

    // An azimuth of 400 is refused with a message and no window opens, but the refused value is
    // already in the state.
    void azimuth_indicator() {
        Fixture f;
        f.window.ui().txtAzimuth->setText("400");
        QTest::mouseClick(f.window.ui().cmdAzimuth, Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].text, QString("方位角が不正です。"));
        QCOMPARE(f.state.Azimuth, 400.0);
        QVERIFY(!f.window.frmAzimuth());

        f.window.ui().txtAzimuth->setText("90");
        QTest::mouseClick(f.window.ui().cmdAzimuth, Qt::LeftButton);
        FrmAzimuth* az = f.window.frmAzimuth();
        QVERIFY(az);
        QVERIFY(az->isVisible());
        QCOMPARE(az->windowTitle(), QString("Ruvo SAT (azimuth)"));
        // The window's timer runs with a 3000 ms interval; its tick closes the window.
        QCOMPARE(az->ui().tmrAzimuth->interval(), 3000);
        QVERIFY(az->ui().tmrAzimuth->isActive());
        // The needle points north: light red straight up from the centre.
        const QImage& img = az->ui().picAzimuth->drawing();
        QCOMPARE(img.pixelColor(100, 60), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(140, 100).alpha(), 0);
        // The tick closes (unloads) the window.
        QSignalSpy gone(az, &QObject::destroyed);
        // The window is deleted only once the posted DeferredDelete events are sent; after that,
        // frmAzimuth() must return null.
        az->tick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(gone.count(), 1);
        QVERIFY(!f.window.frmAzimuth());
    }

    // An elevation of 0.5 is refused the same way: an "error" message, the value stored, and no
    // window.
    void elevation_indicator() {
        Fixture f;
        f.window.ui().txtElevation->setText("0.5");
        QTest::mouseClick(f.window.ui().cmdElevation, Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QCOMPARE(f.messages.shown[0].text, QString("仰角が不正です。"));
        QCOMPARE(f.messages.shown[0].title, QString("error"));
        QCOMPARE(f.state.Elevation, 0.5);
        QVERIFY(!f.window.frmElevation());

        f.window.ui().txtElevation->setText("90");
        QTest::mouseClick(f.window.ui().cmdElevation, Qt::LeftButton);
        FrmElevation* el = f.window.frmElevation();
        QVERIFY(el);
        QCOMPARE(el->windowTitle(), QString("Ruvo SAT (elevation)"));
        // 90 degrees lies on the up line, from (112, 104) to (160, 104).
        QCOMPARE(el->ui().picElevation->drawing().pixelColor(150, 104), QColor(255, 0, 0));
        // Pressing again redraws in the same window.
        f.window.ui().txtElevation->setText("1");
        QTest::mouseClick(f.window.ui().cmdElevation, Qt::LeftButton);
        QCOMPARE(f.window.frmElevation(), el);
        QCOMPARE(el->ui().picElevation->drawing().pixelColor(150, 104).alpha(), 0);
        QCOMPARE(el->ui().picElevation->drawing().pixelColor(112, 80), QColor(255, 0, 0));
    }

    // help opens help_addresses() through the opener. Its context menu opens the manual again and
    // then the guide. explan asks for four documents, R_range first and rocket last, without a
    // message. version shows one information message whose first line is the program name and
    // version.
    void help_explan_version() {
        Fixture f;
        QTest::mouseClick(f.window.ui().cmdHelp, Qt::LeftButton);
        QCOMPARE(f.opener.opened, update::help_addresses());
        f.opener.opened.clear();
        // help's menu: the manual again, and the teacher's guide.
        QCOMPARE(f.window.ui().cmdHelp->contextMenuPolicy(), Qt::CustomContextMenu);
        f.window.ui().actManual->trigger();
        f.window.ui().actGuide->trigger();
        QCOMPARE(f.opener.opened, update::help_addresses() + update::guide_addresses());
        f.opener.opened.clear();
        QTest::mouseClick(f.window.ui().cmdExplan, Qt::LeftButton);
        QCOMPARE(f.opener.opened.size(), 4);
        QVERIFY(f.opener.opened.front().endsWith("R_range.pdf"));
        QVERIFY(f.opener.opened.back().endsWith("rocket.pdf"));
        QVERIFY(f.messages.shown.empty());
        QTest::mouseClick(f.window.ui().cmdVersion, Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(f.messages.shown[0].text.startsWith("Ruvo SAT (衛星軌道ｼﾐｭﾚｰｼｮﾝ) 2.80\r\n"));
        QCOMPARE(f.messages.shown[0].title, QString("version"));
        QCOMPARE(f.messages.shown[0].icon, MsgIcon::Information);
    }

    // explan with the program's own viewer over a documents folder: four
    // windows, R_range first and rocket last; a missing one is named.
    void explan_opens_four_viewers_in_order() {
        // Four small PDFs stand in the temporary folder, each titled after its name, and
        // RUVO_DOCUMENT_BASE points document lookup at that folder before the window is built.
        QTemporaryDir docs;
        const QStringList names{"R_range", "orbit2", "orbit", "rocket"};
        for (const QString& n : names)
            QVERIFY(testing::write_test_pdf(docs.filePath(n + ".pdf"), n + " title", {n}));
        qputenv("RUVO_DOCUMENT_BASE", docs.path().toUtf8());
        Fixture f;
        update::QtDocumentOpener viewer;
        f.window.set_document_opener(&viewer);
        QTest::mouseClick(f.window.ui().cmdExplan, Qt::LeftButton);
        QVERIFY(f.messages.shown.empty());
        QCOMPARE(viewer.windows().size(), 4);
        for (int i = 0; i < 4; ++i) {
            // QTRY_COMPARE polls, because a viewer's title is set only once its file has been
            // read.
            QTRY_COMPARE(viewer.windows()[i]->windowTitle(), names[i] + " title"); // once read
            QVERIFY(viewer.windows()[i]->isVisible());
        }
        for (auto* w : viewer.windows())
            w->close();
        // Closing the viewers must empty the opener's list; QTRY_VERIFY waits for that.
        QTRY_VERIFY(viewer.windows().isEmpty());

        // The manual is missing from this folder; orbit.pdf goes too.
        QVERIFY(QFile::remove(docs.filePath("orbit.pdf")));
        QTest::mouseClick(f.window.ui().cmdHelp, Qt::LeftButton);
        QTest::mouseClick(f.window.ui().cmdExplan, Qt::LeftButton);
        // One message for the missing manual (help) and one for the removed orbit.pdf (explan),
        // each with the full path it looked for; the other three documents still open.
        QCOMPARE(f.messages.shown.size(), size_t(2));
        QCOMPARE(f.messages.shown[0].text, QStringLiteral("文書が見つかりません。\r\n") +
                                               QDir(docs.path()).filePath("manual/ruvosat.pdf"));
        QCOMPARE(f.messages.shown[1].text,
                 QStringLiteral("文書が見つかりません。\r\n") + QDir(docs.path()).filePath("orbit.pdf"));
        QCOMPARE(viewer.windows().size(), 3);
        for (auto* w : viewer.windows())
            delete w;
        // The variable is unset again, so no later test inherits the temporary folder.
        qunsetenv("RUVO_DOCUMENT_BASE");
    }

    // Quit and the title bar's close each reach on_quit exactly once; separate fixtures keep the
    // two counts apart.
    void quit_and_title_bar_close_end_the_program() {
        Fixture f;
        QTest::mouseClick(f.window.ui().cmdQuit, Qt::LeftButton);
        QCOMPARE(f.quits, 1);
        Fixture g;
        g.window.show();
        g.window.close();
        QCOMPARE(g.quits, 1);
    }

    // A button is enabled only while no open child holds it: the end of one
    // child never enables what another still needs disabled.
    void buttons_follow_every_open_child() {
        using H = ButtonHolder;
        struct Step {
            H holder;
            bool hold;
            // view, reset, OK, thrust, AZ, EL enabled afterwards
            std::array<bool, 6> enabled;
        };
        struct Case {
            const char* what;
            std::vector<Step> steps;
        };
        // Each step gives the holder, whether it takes or releases the buttons, and the six
        // enabled states expected after it.
        const Case cases[] = {
            {"thrust alone",
             {{H::Thrust, true, {false, false, false, false, true, true}},
              {H::Thrust, false, {true, true, true, true, true, true}}}},
            // The view window closes while the thrust window is open: OK
            // stays disabled, so no run starts under an open thrust window.
            {"view, thrust, view closes",
             {{H::View, true, {false, false, false, true, true, true}},
              {H::Thrust, true, {false, false, false, false, true, true}},
              {H::View, false, {false, false, false, false, true, true}},
              {H::Thrust, false, {true, true, true, true, true, true}}}},
            // A child that closes in the middle of a run enables nothing.
            {"view open across a run",
             {{H::View, true, {false, false, false, true, true, true}},
              {H::Run, true, {false, false, false, false, false, false}},
              {H::View, false, {false, false, false, false, false, false}},
              {H::Run, false, {true, true, true, true, true, true}}}},
            // The end of a run leaves the thrust window's buttons disabled.
            {"thrust open across a run",
             {{H::Thrust, true, {false, false, false, false, true, true}},
              {H::Run, true, {false, false, false, false, false, false}},
              {H::Run, false, {false, false, false, false, true, true}},
              {H::Thrust, false, {true, true, true, true, true, true}}}},
        };
        // A fresh fixture for each case, so no hold is carried from one case into the next.
        for (const Case& c : cases) {
            Fixture f;
            for (const Step& st : c.steps) {
                f.window.hold_buttons(st.holder, st.hold);
                // Read in the order of Step::enabled: view, reset, OK, thrust, azimuth, elevation.
                const std::array<bool, 6> got = {
                    f.window.ui().cmdConfirm->isEnabled(), f.window.ui().cmdReset->isEnabled(),
                    f.window.ui().cmdOK->isEnabled(),      f.window.ui().cmdThrust->isEnabled(),
                    f.window.ui().cmdAzimuth->isEnabled(), f.window.ui().cmdElevation->isEnabled()};
                QVERIFY2(got == st.enabled, c.what);
            }
        }
    }
};

QTEST_MAIN(FrmParameterTest)
#include "frm_parameter_test.moc"
