// ruvo_obt: replays the powered ascent the simulator wrote to orb_data.csv in
// the working folder, or a trajectory file named on its command line
// (`ruvo_obt FILE`) or dropped on its window.
#include "orbit_file.h"
#include "replay/ui/frm_orbit.h"

#include "base/ui/program_start.h"
#include "base/ui/qt_ports.h"
#include "base/ui/window_places.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A file named on the command line is found from where the program was started.
    const QString start_folder = QDir::currentPath();
    ruvo::QtMessages messages;
    // Qt's own texts in Japanese; the folder ruvo_sat writes orb_data.csv into.
    const QString working_folder = ruvo::begin_windowed_program(app, &messages);
    ruvo::replay::ReplayState state;
    ruvo::replay::FrmOrbit window(state, messages);
    const QString file =
        ruvo::replay::orbit_file_to_replay(QApplication::arguments().mid(1), start_folder, working_folder);
    if (!window.load(file)) return 1;
    // Started from the trace window's orbit button: in the corner where it
    // covers the least of the simulator's windows (the satellite view's
    // close button stays in sight); a second replay a step up and left.
    ruvo::place_at_bottom_right(window, ruvo::claim_cascade_slot(QStringLiteral("ruvo_obt")));
    window.show();
    return app.exec();
}
