// ruvo_sat: the simulator.
#include "base/ui/program_start.h"
#include "base/ui/qt_ports.h"
#include "base/ui/window_places.h"
#include "sim/app/ui/start.h"
#include "sim/app/wiring/simulator.h"
#include "sim/params/ui/frm_parameter.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt's own texts in Japanese; presets, mesh, orb_data.csv and dim.csv
    // are read and written in the working folder.
    ruvo::QtMessages folder_messages;
    ruvo::begin_windowed_program(app, &folder_messages);
    // The parameter window is the program: quit (or closing it) ends it, even
    // while a hidden window is still around.
    app.setQuitOnLastWindowClosed(false);

    ruvo::app::Simulator sim;
    ruvo::QtLauncher launcher;
    ruvo::app::Start start(sim.state, sim.screen, launcher);
    // The hidden windows with drawing pictures (view point, trace, 3D zoom,
    // satellite view) are made when they open; their interior sizes are known.
    start.create_hidden_windows = ruvo::app::hidden_window_sizes;
    // A second ruvo_sat of the same user puts its parameter window a step
    // down and to the right of the first one's, never exactly on it.
    start.cascade_slot = ruvo::claim_cascade_slot(QStringLiteral("ruvo_sat"));

    // The windows the parameter window opens, hooked to its buttons.
    std::unique_ptr<ruvo::app::ParameterWiring> wiring;
    start.wire_parameter_window = [&](ruvo::params::FrmParameter& frm) {
        frm.on_quit = [&app] { app.quit(); };
        wiring = std::make_unique<ruvo::app::ParameterWiring>(sim, frm, launcher);
    };

    start.Main();
    return app.exec();
}
