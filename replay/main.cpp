// ruvo_obt: replays the powered ascent the simulator wrote to orb_data.csv in
// the working folder.
#include "orbit_file.h"
#include "replay/ui/frm_orbit.h"

#include "base/ui/qt_ports.h"
#include "base/working_folder.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The folder ruvo_sat writes orb_data.csv into.
    ruvo::QtMessages messages;
    ruvo::enter_working_folder(&messages);
    ruvo::replay::ReplayState state;
    ruvo::replay::FrmOrbit window(state, messages);
    if (!window.load(ruvo::replay::kOrbitFileName)) return 1;
    window.show();
    return app.exec();
}
