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
    ui_.shaElevation->move(16, 56);
    ui_.shaElevation->resize(97, 97);
    ui_.linElevation1 = new LineWidget(ui_.picElevation, {112, 56}, {112, 152}, indicator::kBlue);
    ui_.linElevation2 = new LineWidget(ui_.picElevation, {112, 104}, {160, 104}, indicator::kBlue);
    indicator::blue_label(ui_.picElevation, QStringLiteral("0°"), 112, 46);
    indicator::blue_label(ui_.picElevation, QStringLiteral("90°"), 176, 104);

    ui_.tmrElevation = new QTimer(this);
    ui_.tmrElevation->setInterval(indicator::kIntervalMs);
    ui_.tmrElevation->setSingleShot(true);
    connect(ui_.tmrElevation, &QTimer::timeout, this, &FrmElevation::tick);
}

void FrmElevation::draw(double elevation) {
    const QPointF from = ui_.linElevation2->from(), to = ui_.linElevation2->to();
    const double len = std::hypot(to.x() - from.x(), to.y() - from.y());
    const Needle n = elevation_needle(from.x(), from.y(), len, elevation);
    ui_.picElevation->clear();
    ui_.picElevation->set_fill_color(indicator::kNeedle);
    ui_.picElevation->filled_circle(n.x0, n.y0, 2, indicator::kNeedle);
    ui_.picElevation->line(n.x0, n.y0, n.x1, n.y1, indicator::kNeedle);
    // Pressing EL again shows the new needle for a full three seconds.
    ui_.tmrElevation->start();
}

void FrmElevation::tick() {
    ui_.tmrElevation->stop();
    close();
}

} // namespace ruvo::params
