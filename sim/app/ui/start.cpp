#include "start.h"

#include "base/twips.h"
#include "base/ui/shape_widget.h"
#include "base/ui/window_places.h"
#include "frm_launch.h"
#include "frm_satellite.h"
#include "sim/params/preset_file.h"
#include "sim/params/ui/frm_parameter.h"
#include "sim/update/tarvek.h"
#include "sim/update/version.h"

#include <QDir>
#include <QLabel>
#include <QTimer>

namespace ruvo::app {

Start::Start(sim::SimState& state, sim::Screen& screen, Launcher& launcher, Messages* messages,
             const QString& folder)
    : state_(state), screen_(screen), launcher_(launcher), messages_(messages), folder_(folder) {
    frmParameter_ = std::make_unique<params::FrmParameter>(state_);
    if (messages_) frmParameter_->set_messages(messages_);
}

Start::~Start() {
    delete frmLaunch_.data();
    delete frmSatellite_.data();
}

sim::PictureSizes Start::placeholder_sizes() {
    sim::PictureSizes z;
    z.vpoint_w = twips_px(3015);                            // frmVPoint.picVPoint
    z.pic3d_w = twips_px(4575);                             // frmTrace.pic3D
    z.pic2d_w = twips_px(4455), z.pic2d_h = twips_px(3375); // frmTrace.pic2D
    z.map_w = twips_px(9135), z.map_h = twips_px(4575);     // frmTrace.picMap
    z.zoom_w = twips_px(3015);                              // frm3DZoom.pic3DZoom
    z.satview_w = twips_px(3015);                           // frmSatView.picSatView
    return z;
}

void Start::Main() {
    // 1. The index downloader, not waited for. When it cannot be started the
    // start goes on; the update check then finds no index and says so.
    launcher_.start(QStringLiteral("pelkin"), QStringList{update::kIndexFile}, WindowState::MinimizedFocus);

    // 2.-3. The presets into the parameter window's list (a missing
    // file lists none, with the warning, and the start goes on).
    if (wire_parameter_window) wire_parameter_window(*frmParameter_);
    frmParameter_->load_presets(QDir(folder_).filePath(params::kPresetFile));

    // 4.-6. Constants, screen geometry from the hidden windows, GlobeRadius and GeoRadius.
    sim::set_screen_geometry(state_, create_hidden_windows ? create_hidden_windows() : placeholder_sizes());

    // 7. The defaults.
    frmParameter_->init();

    // 8.-10. The splash.
    frmLaunch_ = new FrmLaunch();
    frmSatellite_ = new FrmSatellite();
    frmLaunch_->setAttribute(Qt::WA_DeleteOnClose);
    frmSatellite_->setAttribute(Qt::WA_DeleteOnClose);
    frmLaunch_->set_satellite_text(QStringLiteral("Velistra satellite ") +
                                   QString::number(update::kVersionMajor) + u'.' +
                                   QString::number(update::kVersionMinor));
    frmLaunch_->set_marker(frmSatellite_->count_down_marker());
    frmLaunch_->on_close_splash = [this] {
        if (frmLaunch_) frmLaunch_->close();
        if (frmSatellite_) frmSatellite_->close();
    };
    frmLaunch_->on_finished = [this] { end_splash(); };
    frmLaunch_->show();
    frmSatellite_->show();
    frmLaunch_->start_count_down();
}

void Start::end_splash() {
    std::int16_t result = 0; // not looked at
    update::Tarvek(0, update::kProgramKey, result, frmParameter_->messages(), folder_);
    // At the top left of the screen's free area: the windows it opens go
    // beside it.
    place_at_top_left(*frmParameter_, cascade_slot);
    frmParameter_->show();
}

} // namespace ruvo::app
