// ruvo_sat: the simulator.
#include "base/ui/qt_ports.h"
#include "base/working_folder.h"
#include "sim/app/ui/start.h"
#include "sim/flight/ui/run_commit.h"
#include "sim/flight/ui/trace_layout.h"
#include "sim/globe/mesh.h"
#include "sim/globe/ui/view_button.h"
#include "sim/params/ui/frm_parameter.h"
#include "sim/thrust/ui/open_thrust.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Presets, mesh, orb_data.csv and dim.csv are read and written here.
    ruvo::enter_working_folder();
    // The parameter window is the program: quit (or closing it) ends it, even
    // while a hidden window is still around.
    app.setQuitOnLastWindowClosed(false);

    ruvo::sim::SimState state;
    ruvo::sim::Screen screen;
    ruvo::QtLauncher launcher;
    ruvo::sim::Start start(state, screen, launcher);
    // The globe's mesh, read once at the first drawing, for every globe picture.
    ruvo::sim::GlobeMesh mesh;
    // OK of the parameter window: the run commit and its trace window.
    std::unique_ptr<ruvo::flight::RunCommit> run_commit;
    // view of the parameter window: the view point window.
    std::unique_ptr<ruvo::sim::ViewButton> view_button;

    // ---- The hidden windows with drawing pictures (view point, trace, 3D
    // zoom, satellite view): create them here, bind their pictures into
    // `screen`, and give their interior sizes. Until they exist, the designed
    // sizes stand in.
    start.create_hidden_windows = [] {
        ruvo::sim::PictureSizes z = ruvo::sim::Start::placeholder_sizes();
        // The trace, 3D zoom and satellite-view windows are made at each OK,
        // with these interior sizes.
        ruvo::flight::add_trace_picture_sizes(z);
        // The view point window is made at each view, with this picture size.
        z.vpoint_w = ruvo::sim::FrmVPoint::kPictureSize;
        return z;
    };

    // ---- The windows the parameter window opens: hook them here.
    start.wire_parameter_window = [&](ruvo::sim::FrmParameter& frm) {
        frm.on_quit = [&app] { app.quit(); };
        run_commit = std::make_unique<ruvo::flight::RunCommit>(state, screen, mesh, frm, launcher); // OK
        view_button = std::make_unique<ruvo::sim::ViewButton>(frm, state, mesh, screen);            // view
        ruvo::thrust::connect_thrust_window(frm); // the thrust window (thrust)
    };

    start.Main();
    return app.exec();
}
