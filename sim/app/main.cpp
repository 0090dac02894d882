// ruvo_sat: the simulator.
#include "base/ui/qt_ports.h"
#include "sim/app/start.h"
#include "sim/params/frm_parameter.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The parameter window is the program: quit (or closing it) ends it, even
    // while a hidden window is still around.
    app.setQuitOnLastWindowClosed(false);

    ruvo::sim::SimState state;
    ruvo::sim::Screen screen;
    ruvo::QtLauncher launcher;
    ruvo::sim::Start start(state, screen, launcher);

    // ---- The hidden windows with drawing pictures (view point, trace, 3D
    // zoom, satellite view): create them here, bind their pictures into
    // `screen`, and give their interior sizes. Until they exist, the designed
    // sizes stand in.
    start.create_hidden_windows = [] { return ruvo::sim::Start::placeholder_sizes(); };

    // ---- The windows the parameter window opens: hook them here.
    start.wire_parameter_window = [&](ruvo::sim::FrmParameter& frm) {
        frm.on_quit = [&app] { app.quit(); };
        // frm.on_ok = ...;      the trace window (OK)
        // frm.on_view = ...;    the view point window (view)
        // frm.on_thrust = ...;  the thrust window (thrust)
    };

    start.Main();
    return app.exec();
}
