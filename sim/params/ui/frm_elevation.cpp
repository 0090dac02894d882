/*
 * Shows a launch elevation as a needle drawn over a fixed figure, then closes itself after a
 * three-second timer. The constructor builds the picture with a solid blue Earth circle, a
 * vertical line and a horizontal line through the launch site, and two degree labels. It also
 * makes a single-shot timer wired to tick(). draw() derives the needle from the horizontal line's
 * geometry, repaints it and restarts the timer, and tick() ends the display.
 */
#include "frm_elevation.h"

#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "indicator_window.h"
#include "sim/params/indicators.h"

#include <QTimer>

#include <cmath>

namespace ruvo::params {

FrmElevation::FrmElevation(QWidget* parent) : QWidget(parent) {
    ui_.picElevation = indicator::set_up(this, QStringLiteral("Ruvo SAT (elevation)"));
    // The Earth, touching the horizon line at the launch site (112, 104).
    ui_.shaElevation = new ShapeWidget(ShapeWidget::Kind::Circle, ui_.picElevation);
    ui_.shaElevation->set_border_color(indicator::kBlue);
    ui_.shaElevation->set_fill_color(indicator::kBlue);
    ui_.shaElevation->set_solid_fill(true);
    const ElevationFigure& f = kElevationFigure;
    ui_.shaElevation->move(f.earth_left, f.earth_top);
    ui_.shaElevation->resize(f.earth_size, f.earth_size);
    ui_.linElevation1 =
        new LineWidget(ui_.picElevation, {f.site_x, f.up_top}, {f.site_x, f.up_bottom}, indicator::kBlue);
    ui_.linElevation2 =
        new LineWidget(ui_.picElevation, {f.site_x, f.site_y}, {f.horizon_end, f.site_y}, indicator::kBlue);
    indicator::blue_label(ui_.picElevation, QStringLiteral("0°"), 112, 46);
    indicator::blue_label(ui_.picElevation, QStringLiteral("90°"), 176, 104);

    // The timer is a child of this window, so it is destroyed with it; single-shot means each
    // draw() leads to at most one tick().
    ui_.tmrElevation = new QTimer(this);
    ui_.tmrElevation->setInterval(indicator::kIntervalMs);
    ui_.tmrElevation->setSingleShot(true);
    connect(ui_.tmrElevation, &QTimer::timeout, this, &FrmElevation::tick);
}

void FrmElevation::draw(double elevation) {
    const QPointF from = ui_.linElevation2->from(), to = ui_.linElevation2->to();
    // The needle's length is measured from the horizontal line's own endpoints rather than taken
    // from a constant, so moving the line's end in the figure rescales the needle with it.
    const double len = std::hypot(to.x() - from.x(), to.y() - from.y());
    const Needle n = elevation_needle(from.x(), from.y(), len, elevation);
    // Clearing first leaves only the newest needle on the picture when draw() is called
    // repeatedly.
    ui_.picElevation->clear();
    ui_.picElevation->set_fill_color(indicator::kNeedle);
    ui_.picElevation->filled_circle(n.x0, n.y0, 2, indicator::kNeedle);
    ui_.picElevation->line(n.x0, n.y0, n.x1, n.y1, indicator::kNeedle);
    // Pressing EL again shows the new needle for a full three seconds.
    ui_.tmrElevation->start();
}

void FrmElevation::tick() {
    // tick() is public, so a direct call also cancels a pending timeout before the window closes.
    ui_.tmrElevation->stop();
    close();
}

} // namespace ruvo::params
