// vexaro: the rocket jet experiment, a search of rocket settings for the
// highest climb during the burn.
#include "frm_thrust.h"

#include "thrustlab/command_line.h"
#include "thrustlab/lab_state.h"

#include "base/ui/qt_ports.h"
#include "base/working_folder.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vexaro"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(ruvo::lab::kVersionMajor)
                                            .arg(ruvo::lab::kVersionMinor)
                                            .arg(ruvo::lab::kVersionRevision));
    // The manual vexaro.txt is read here; Multi Task copies inherit the folder.
    ruvo::QtMessages messages;
    ruvo::enter_working_folder(&messages);

    ruvo::lab::LabState state;
    ruvo::lab::set_constants(state);
    ruvo::QtLauncher launcher;
    const QString command = ruvo::lab::command_text(QApplication::arguments().mid(1));
    if (ruvo::lab::read_command_line(state, command, messages) == ruvo::lab::StartMode::Refused) return 2;

    ruvo::lab::FrmThrust window(state, messages, launcher);
    messages.set_parent(&window);
    window.show();
    // Started for one elevation (a command line or a Multi Task copy): search at once.
    if (state.ElevationFrom == state.ElevationTo)
        QTimer::singleShot(0, &window, &ruvo::lab::FrmThrust::jet_clicked);
    return app.exec();
}
