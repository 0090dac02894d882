// vexaro: the rocket jet experiment, a search of rocket settings for the
// highest climb during the burn.
#include "frm_thrust.h"

#include "thrustlab/command_line.h"
#include "thrustlab/lab_state.h"

#include "base/ui/program_start.h"
#include "base/ui/qt_ports.h"
#include "base/ui/window_places.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vexaro"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(ruvo::lab::kVersionMajor)
                                            .arg(ruvo::lab::kVersionMinor)
                                            .arg(ruvo::lab::kVersionRevision));
    // Qt's own texts in Japanese; the manual vexaro.txt is read in the
    // working folder, which Multi Task copies inherit.
    ruvo::QtMessages messages;
    ruvo::begin_windowed_program(app, &messages);

    ruvo::lab::LabState state;
    ruvo::lab::set_constants(state);
    ruvo::QtLauncher launcher;
    const QString command = ruvo::lab::command_text(QApplication::arguments().mid(1));
    if (ruvo::lab::read_command_line(state, command, messages) == ruvo::lab::StartMode::Refused) return 2;

    ruvo::lab::FrmThrust window(state, messages, launcher);
    messages.set_parent(&window);
    // Copies side by side: the eleven of Multi Task cascade from the top
    // left, each title in sight, instead of piling up where the window
    // manager puts them.
    ruvo::place_at_top_left(window, ruvo::claim_cascade_slot(QStringLiteral("vexaro")));
    window.show();
    // Started for one elevation (a command line or a Multi Task copy): search at once.
    if (state.ElevationFrom == state.ElevationTo)
        QTimer::singleShot(0, &window, &ruvo::lab::FrmThrust::jet_clicked);
    return app.exec();
}
