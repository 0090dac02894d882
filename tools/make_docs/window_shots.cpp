#include "window_shots.h"

#include "base/testing/recorders.h"
#include "base/textcode.h"
#include "replay/replay_state.h"
#include "replay/ui/frm_orbit.h"
#include "sim/app/ui/frm_launch.h"
#include "sim/app/ui/frm_satellite.h"
#include "sim/app/wiring/simulator.h"
#include "sim/flight/ui/frm_3dzoom.h"
#include "sim/flight/ui/frm_satview.h"
#include "sim/params/ui/frm_parameter.h"
#include "sim/record/ui/frm_record.h"
#include "sim/thrust/ui/frm_thrust.h"
#include "sim/update/version.h"
#include "thrustlab/lab_state.h"
#include "thrustlab/ui/frm_thrust.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ruvo::docs {

namespace {

// The 実験記録 window's width for its picture, px.
constexpr int kRecordShotWidth = 640;

// A grab in a simple window frame: a caption bar with the window's title.
// Drawn at kShotScale pixels to one of the window.
QImage framed(QWidget* w) {
    QCoreApplication::processEvents();
    // The window rendered at kShotScale: its texts and lines drawn at that
    // scale, its pictures enlarged.
    QImage inside(w->size() * kShotScale, QImage::Format_RGB32);
    inside.fill(w->palette().window().color());
    {
        QPainter wp(&inside);
        wp.setRenderHint(QPainter::SmoothPixmapTransform);
        wp.scale(kShotScale, kShotScale);
        w->render(&wp);
    }
    const int dpr = kShotScale;
    const int border = int(3 * dpr), caption = int(22 * dpr);
    QImage out(inside.width() + 2 * border, inside.height() + caption + 2 * border, QImage::Format_RGB32);
    out.fill(QColor(0x8a, 0x9b, 0xb8));
    QPainter p(&out);
    QLinearGradient g(0, 0, out.width(), 0);
    g.setColorAt(0, QColor(0x2c, 0x4f, 0x8c));
    g.setColorAt(1, QColor(0x6f, 0x8f, 0xc6));
    p.fillRect(QRect(border, border, inside.width(), caption), g);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(int(13 * dpr));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(border + int(6 * dpr), border, inside.width() - int(12 * dpr), caption),
               Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle());
    p.drawImage(border, border + caption, inside);
    p.end();
    return out;
}

template <typename T> T* top_level() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w)) return t;
    return nullptr;
}

// The simulator as main() builds it: constants, the hidden windows' sizes,
// the parameter window with its defaults, its buttons hooked up.
struct Simulator {
    explicit Simulator(const QString& assets, const QString& folder)
        : simulator(QDir(assets).filePath(QStringLiteral("planets2.csv"))), parameter(simulator.state) {
        sim::set_screen_geometry(simulator.state, app::hidden_window_sizes());
        parameter.set_messages(&messages);
        parameter.load_presets(QDir(assets).filePath(QStringLiteral("orbit_p7.csv")));
        parameter.init();
        // The runs flown for the pictures go to a log of the temporary folder.
        simulator.log_path = QDir(folder).filePath(record::kLogFileName);
        wiring = std::make_unique<app::ParameterWiring>(simulator, parameter, launcher, &messages);
        wiring->run_commit().set_trajectory_path(QDir(folder).filePath(QStringLiteral("orb_data.csv")));
    }
    app::Simulator simulator;
    testing::RecordingMessages messages;
    testing::RecordingLauncher launcher;
    params::FrmParameter parameter;
    std::unique_ptr<app::ParameterWiring> wiring;
};

} // namespace

bool grab_windows(const QString& assets, QHash<QString, QImage>& shots, QHash<QString, QString>& tables,
                  QString& error) {
    QTemporaryDir folder;
    {
        Simulator sim(assets, folder.path());
        sim.parameter.show();
        shots["parameter"] = framed(&sim.parameter);

        // The splash, as the start shows it, a few ticks in.
        {
            app::FrmLaunch launch;
            app::FrmSatellite satellite;
            launch.set_marker(satellite.count_down_marker());
            launch.set_satellite_text(QStringLiteral("Velistra satellite ") +
                                      QString::number(update::kVersionMajor) + u'.' +
                                      QString::number(update::kVersionMinor));
            launch.show();
            satellite.show();
            shots["splash"] = framed(&launch);
            shots["splash_satellite"] = framed(&satellite);
        }

        // AZ and EL: the self-closing indicators.
        sim.parameter.ui().cmdAzimuth->click();
        if (auto* az = sim.parameter.frmAzimuth()) shots["azimuth"] = framed(az);
        sim.parameter.ui().cmdElevation->click();
        if (auto* el = sim.parameter.frmElevation()) shots["elevation"] = framed(el);
        delete sim.parameter.frmAzimuth();
        delete sim.parameter.frmElevation();

        // view: the view point window.
        sim.parameter.ui().cmdConfirm->click();
        if (globe::FrmVPoint* vp = sim.wiring->view_button().window()) {
            shots["vpoint"] = framed(vp);
            vp->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // thrust: the thrust window over the default rocket.
        sim.parameter.ui().cmdThrust->click();
        if (auto* th = top_level<thrust::FrmThrust>()) {
            shots["thrust"] = framed(th);
            th->ui().cmdCancel->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // OK: the default run with the trajectory file and the radio range,
        // flown through burnout to mid-coast with both extra views open.
        sim.parameter.ui().cmdOK->click();
        flight::FrmTrace* t = sim.wiring->run_commit().trace();
        if (!t) {
            error = QStringLiteral("OK opened no trace window");
            return false;
        }
        t->ui().chkOrbitData->setChecked(true);
        t->ui().chkRange->setChecked(true);
        t->start_clicked();
        for (int i = 0; i < 4; ++i)
            t->count_down_tick();
        for (int i = 0; i < 100000 && sim.simulator.state.BurnOver == 0; ++i)
            t->trace_tick();
        t->ui().cmd3DZoom->click();
        t->ui().cmdSatView->click();
        for (int i = 0; i < 240 && t; ++i)
            t->trace_tick();
        if (!sim.wiring->run_commit().trace()) {
            error = QStringLiteral("the default run ended before mid-coast");
            return false;
        }
        shots["trace"] = framed(t);
        shots["satview"] = framed(t->sat_view());
        t->ui().cmdClose->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Two more runs at elevations 80 and 90 degrees, to burnout and 300
        // coast ticks, then 実験記録 with the three ticked, on its energy chart.
        for (const char* elevation : {"80", "90"}) {
            sim.parameter.ui().txtElevation->setText(QString::fromLatin1(elevation));
            sim.parameter.ui().cmdOK->click();
            flight::FrmTrace* run = sim.wiring->run_commit().trace();
            if (!run) {
                error = QStringLiteral("OK opened no trace window for elevation ") + elevation;
                return false;
            }
            run->start_clicked();
            for (int i = 0; i < 4; ++i)
                run->count_down_tick();
            for (int i = 0; i < 100000 && sim.simulator.state.BurnOver == 0; ++i)
                run->trace_tick();
            for (int i = 0; i < 300 && sim.wiring->run_commit().trace(); ++i)
                run->trace_tick();
            if (sim.wiring->run_commit().trace()) run->ui().cmdClose->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        sim.parameter.ui().txtElevation->setText(QStringLiteral("85"));
        sim.parameter.ui().cmdRecord->click();
        sim.wiring->record_book().wait();
        record::FrmRecord* log = sim.wiring->record_book().window();
        if (!log || log->ui().table->rowCount() != 3) {
            error = QStringLiteral("実験記録 does not show the three runs");
            return false;
        }
        log->tick_all(true);
        sim.wiring->record_book().wait();
        // About the width of the page's column, so that its texts print at
        // the size they have on the screen; the table scrolls sideways.
        log->resize(kRecordShotWidth, log->height() * 6 / 7);
        log->ui().tabs->setCurrentIndex(
            static_cast<int>(std::find(record::FrmRecord::kTabs.begin(), record::FrmRecord::kTabs.end(),
                                       record::ChartKind::Energy) -
                             record::FrmRecord::kTabs.begin()));
        shots["record"] = framed(log);
        log->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // 3D zoom: a fourth default run (after the log's picture, which shows
        // three), flown on to where the satellite is on the near side of the
        // zoom's globe, so that its radio range (drawn on the near side only)
        // shows, as the manual's caption says.
        sim.parameter.ui().cmdOK->click();
        flight::FrmTrace* z = sim.wiring->run_commit().trace();
        if (!z) {
            error = QStringLiteral("OK opened no trace window for the 3D zoom");
            return false;
        }
        z->ui().chkRange->setChecked(true);
        z->start_clicked();
        for (int i = 0; i < 4; ++i)
            z->count_down_tick();
        for (int i = 0; i < 100000 && sim.simulator.state.BurnOver == 0; ++i)
            z->trace_tick();
        z->ui().cmd3DZoom->click();
        const auto& view = sim.simulator.state.ViewPos;
        for (int i = 0; i < 4000 && sim.wiring->run_commit().trace() &&
                        (i < 240 || view[2] < 0.5 * std::hypot(view[0], view[1], view[2]));
             ++i)
            z->trace_tick();
        if (!sim.wiring->run_commit().trace()) {
            error = QStringLiteral("the run for the 3D zoom ended before its satellite faced the viewer");
            return false;
        }
        shots["zoom"] = framed(z->zoom());
        z->ui().cmdClose->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sim.parameter.hide();
        QStringList shown;
        for (const auto& m : sim.messages.shown)
            shown << m.text.toHtmlEscaped();
        tables["run_messages"] = QStringLiteral("<pre>") + shown.join(u'\n') + QStringLiteral("</pre>");
    }

    // The head of the trajectory file: the header and the first rows.
    {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("orb_data.csv")));
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("the run wrote no trajectory file");
            return false;
        }
        const QStringList lines = decode_text(file.readAll()).split(QStringLiteral("\r\n"));
        QStringList head;
        for (int i = 0; i < lines.size() && i < 4; ++i) {
            // Each row in two halves, so that it fits the page.
            const QStringList fields = lines[i].split(u',');
            head << fields.mid(0, 7).join(u',').toHtmlEscaped()
                 << QStringLiteral("    ") + fields.mid(7).join(u',').toHtmlEscaped();
        }
        tables["trajectory_head"] = QStringLiteral("<pre>") + head.join(u'\n') + QStringLiteral("</pre>");
    }

    // ruvo_obt replaying the file the run wrote, half way through.
    {
        replay::ReplayState st;
        testing::RecordingMessages messages;
        replay::FrmOrbit window(st, messages);
        if (!window.load(QDir(folder.path()).filePath(QStringLiteral("orb_data.csv")))) {
            error = QStringLiteral("ruvo_obt could not read the run's trajectory file");
            return false;
        }
        window.show();
        for (int i = 0; i < 300; ++i)
            window.tick();
        shots["replay"] = framed(&window);
    }

    // vexaro as it opens.
    {
        lab::LabState st;
        lab::set_constants(st);
        st.Mass = 20000, st.ElevationFrom = 80, st.ElevationTo = 90;
        testing::RecordingMessages messages;
        testing::RecordingLauncher launcher;
        lab::FrmThrust window(st, messages, launcher);
        window.show();
        shots["vexaro"] = framed(&window);
    }
    return true;
}

} // namespace ruvo::docs
