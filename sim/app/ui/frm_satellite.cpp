#include "frm_satellite.h"

#include "base/twips.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "splash_layout.h"

namespace ruvo::sim {

FrmSatellite::FrmSatellite(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Ruvo SAT (terra)"));
    const QRect r = splash::interior(6600, 5160, 3030, 4200);
    move(r.topLeft());
    setFixedSize(r.size());
    picSatellite_ = new PictureWidget(r.width(), r.height(), this);
    picSatellite_->set_back_color(Qt::black);
    picSatellite_->set_background(QImage(QStringLiteral(":/splash/splash_earth.png")));

    // The count-down marker: a white square outline until its last second.
    shaCDWN_ = new ShapeWidget(ShapeWidget::Kind::Square, picSatellite_);
    shaCDWN_->set_border_color(qbcolor(15));
    shaCDWN_->set_solid_fill(false);
    shaCDWN_->move(twips_px(240), twips_px(3660));
    shaCDWN_->resize(twips_px(135), twips_px(135));
}

} // namespace ruvo::sim
