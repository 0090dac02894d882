#include "frm_azimuth.h"

#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "indicator_window.h"
#include "sim/params/indicators.h"

#include <QTimer>

namespace ruvo::sim {

namespace {
constexpr int kRing = 137; // px, diameter of the compass ring
}

FrmAzimuth::FrmAzimuth(QWidget* parent) : QWidget(parent) {
    picAzimuth_ = indicator::set_up(this, QStringLiteral("Ruvo SAT (azimuth)"));
    const int c = indicator::kPicture / 2;
    shaAzimuth_ = new ShapeWidget(ShapeWidget::Kind::Circle, picAzimuth_);
    shaAzimuth_->set_border_width(2);
    shaAzimuth_->set_border_color(indicator::kBlue);
    shaAzimuth_->move((indicator::kPicture - kRing) / 2.0, (indicator::kPicture - kRing) / 2.0);
    shaAzimuth_->resize(kRing, kRing);
    const int off = kRing / 2 + 14; // letters just outside the ring
    indicator::blue_label(picAzimuth_, QStringLiteral("N"), c, c - off);
    indicator::blue_label(picAzimuth_, QStringLiteral("E"), c + off, c);
    indicator::blue_label(picAzimuth_, QStringLiteral("S"), c, c + off);
    indicator::blue_label(picAzimuth_, QStringLiteral("W"), c - off, c);

    tmrAzimuth_ = new QTimer(this);
    tmrAzimuth_->setInterval(indicator::kIntervalMs);
    tmrAzimuth_->setSingleShot(true);
    connect(tmrAzimuth_, &QTimer::timeout, this, &FrmAzimuth::tick);
}

void FrmAzimuth::draw(double azimuth, double pi) {
    const double m = picAzimuth_->width() / 2.0;
    const double r = shaAzimuth_->width() / 2.0;
    const Needle n = azimuth_needle(m, r, azimuth, pi);
    picAzimuth_->clear();
    picAzimuth_->set_fill_color(indicator::kNeedle);
    picAzimuth_->filled_circle(n.x0, n.y0, 2, indicator::kNeedle);
    picAzimuth_->line(n.x0, n.y0, n.x1, n.y1, indicator::kNeedle);
    // Pressing AZ again shows the new needle for a full three seconds.
    tmrAzimuth_->start();
}

void FrmAzimuth::tick() {
    tmrAzimuth_->stop();
    close();
}

} // namespace ruvo::sim
