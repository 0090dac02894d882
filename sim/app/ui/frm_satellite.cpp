/*
 * Builds the second splash window: an Earth picture whose size comes from design twips less the
 * window frame. On it sits a square outline marker, which the first splash window's timer moves
 * and, in its last second, fills light red.
 */
#include "frm_satellite.h"

#include "base/twips.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "splash_layout.h"

namespace ruvo::app {

FrmSatellite::FrmSatellite(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Ruvo SAT (terra)"));
    const QRect r = splash::interior(6600, 5160, 3030, 4200);
    move(r.topLeft());
    setFixedSize(r.size());
    ui_.picSatellite = new PictureWidget(r.width(), r.height(), this);
    ui_.picSatellite->set_back_color(Qt::black);
    ui_.picSatellite->set_background(QImage(QStringLiteral(":/splash/splash_earth.png")));

    // The count-down marker: a white square outline until its last second.
    ui_.shaCDWN = new ShapeWidget(ShapeWidget::Kind::Square, ui_.picSatellite);
    ui_.shaCDWN->set_border_color(qbcolor(15));
    ui_.shaCDWN->set_solid_fill(false);
    ui_.shaCDWN->move(twips_px(240), twips_px(3660));
    ui_.shaCDWN->resize(twips_px(135), twips_px(135));
}

} // namespace ruvo::app
