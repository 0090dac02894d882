// ruvo_obt: replays the powered ascent the simulator wrote to orb_data.csv in
// the current folder.
#include "frm_orbit.h"
#include "orbit_file.h"

#include "base/ui/qt_ports.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ruvo::replay::ReplayState state;
    ruvo::QtMessages messages;
    ruvo::replay::FrmOrbit window(state, messages);
    if (!window.load(ruvo::replay::kOrbitFileName)) return 1;
    window.show();
    return app.exec();
}
