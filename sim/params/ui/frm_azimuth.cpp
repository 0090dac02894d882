/*
 * Shows a small indicator window with a blue compass ring and the letters N, E, S and W around it.
 * Each draw call clears the picture, draws the azimuth needle from the centre to the ring and
 * restarts a single-shot timer. When the timer fires, tick stops it and closes the window.
 */
#include "frm_azimuth.h"

#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "indicator_window.h"
#include "sim/params/indicators.h"

#include <QTimer>

namespace ruvo::params {

FrmAzimuth::FrmAzimuth(QWidget* parent) : QWidget(parent) {
    ui_.picAzimuth = indicator::set_up(this, QStringLiteral("Ruvo SAT (azimuth)"));
    // c is the picture centre, and the ring of size kCompassRing is centred on it.
    const int c = indicator::kPicture / 2;
    ui_.shaAzimuth = new ShapeWidget(ShapeWidget::Kind::Circle, ui_.picAzimuth);
    ui_.shaAzimuth->set_border_width(2);
    ui_.shaAzimuth->set_border_color(indicator::kBlue);
    ui_.shaAzimuth->move((indicator::kPicture - kCompassRing) / 2.0,
                         (indicator::kPicture - kCompassRing) / 2.0);
    ui_.shaAzimuth->resize(kCompassRing, kCompassRing);
    const int off = kCompassRing / 2 + 14; // letters just outside the ring
    indicator::blue_label(ui_.picAzimuth, QStringLiteral("N"), c, c - off);
    indicator::blue_label(ui_.picAzimuth, QStringLiteral("E"), c + off, c);
    indicator::blue_label(ui_.picAzimuth, QStringLiteral("S"), c, c + off);
    indicator::blue_label(ui_.picAzimuth, QStringLiteral("W"), c - off, c);

    ui_.tmrAzimuth = new QTimer(this);
    ui_.tmrAzimuth->setInterval(indicator::kIntervalMs);
    ui_.tmrAzimuth->setSingleShot(true);
    connect(ui_.tmrAzimuth, &QTimer::timeout, this, &FrmAzimuth::tick);
}

void FrmAzimuth::draw(double azimuth) {
    // The pivot uses m on both axes, so the picture is treated as square. Using the ring's radius
    // r makes the needle end on the ring.
    const double m = ui_.picAzimuth->width() / 2.0;
    const double r = ui_.shaAzimuth->width() / 2.0;
    const Needle n = azimuth_needle(m, r, azimuth);
    // The picture is cleared first, so each call shows only the newest needle.
    ui_.picAzimuth->clear();
    ui_.picAzimuth->set_fill_color(indicator::kNeedle);
    ui_.picAzimuth->filled_circle(n.x0, n.y0, 2, indicator::kNeedle);
    ui_.picAzimuth->line(n.x0, n.y0, n.x1, n.y1, indicator::kNeedle);
    // Pressing AZ again shows the new needle for a full three seconds.
    ui_.tmrAzimuth->start();
}

void FrmAzimuth::tick() {
    ui_.tmrAzimuth->stop();
    close();
}

} // namespace ruvo::params
