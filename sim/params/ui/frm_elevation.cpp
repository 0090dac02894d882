#include "frm_elevation.h"

#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "indicator_window.h"
#include "sim/params/indicators.h"

#include <QTimer>

#include <cmath>

namespace ruvo::sim {

FrmElevation::FrmElevation(QWidget* parent) : QWidget(parent) {
    picElevation_ = indicator::set_up(this, QStringLiteral("Ruvo SAT (elevation)"));
    // The Earth, touching the horizon line at the launch site (112, 104).
    shaElevation_ = new ShapeWidget(ShapeWidget::Kind::Circle, picElevation_);
    shaElevation_->set_border_color(indicator::kBlue);
    shaElevation_->set_fill_color(indicator::kBlue);
    shaElevation_->set_solid_fill(true);
    shaElevation_->move(16, 56);
    shaElevation_->resize(97, 97);
    linElevation1_ = new LineWidget(picElevation_, {112, 56}, {112, 152}, indicator::kBlue);
    linElevation2_ = new LineWidget(picElevation_, {112, 104}, {160, 104}, indicator::kBlue);
    indicator::blue_label(picElevation_, QStringLiteral("0°"), 112, 46);
    indicator::blue_label(picElevation_, QStringLiteral("90°"), 176, 104);

    tmrElevation_ = new QTimer(this);
    tmrElevation_->setInterval(indicator::kIntervalMs);
    tmrElevation_->setSingleShot(true);
    connect(tmrElevation_, &QTimer::timeout, this, &FrmElevation::tick);
}

void FrmElevation::draw(double elevation, double pi) {
    const QPointF from = linElevation2_->from(), to = linElevation2_->to();
    const double len = std::hypot(to.x() - from.x(), to.y() - from.y());
    const Needle n = elevation_needle(from.x(), from.y(), len, elevation, pi);
    picElevation_->clear();
    picElevation_->set_fill_color(indicator::kNeedle);
    picElevation_->filled_circle(n.x0, n.y0, 2, indicator::kNeedle);
    picElevation_->line(n.x0, n.y0, n.x1, n.y1, indicator::kNeedle);
    // Pressing EL again shows the new needle for a full three seconds.
    tmrElevation_->start();
}

void FrmElevation::tick() {
    tmrElevation_->stop();
    close();
}

} // namespace ruvo::sim
