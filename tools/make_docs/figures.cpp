#include "figures.h"

#include "base/pi.h"
#include "sim/record/ui/run_charts.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace ruvo::docs {

namespace {

QFont font(double px, bool bold = false) {
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(int(px));
    f.setBold(bold);
    return f;
}

QImage canvas(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

const QColor kEarth(0x9c, 0xc3, 0xe6), kEarthEdge(0x2c, 0x5a, 0x8c), kInk(0x22, 0x22, 0x22),
    kAccent(0xc0, 0x39, 0x2b), kGreen(0x3c, 0x8d, 0x2f), kBlue(0x1f, 0x4e, 0xb4);

void arrow(QPainter& p, QPointF a, QPointF b, const QColor& c, double w = 3) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    const double ang = std::atan2(b.y() - a.y(), b.x() - a.x());
    const double s = 6 * w;
    QPolygonF head;
    head << b << b - QPointF(s * std::cos(ang - 0.4), s * std::sin(ang - 0.4))
         << b - QPointF(s * std::cos(ang + 0.4), s * std::sin(ang + 0.4));
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

// A text at `at`, on a pale backing of its own size, so that a line drawn
// under it does not cross its strokes.
void label(QPainter& p, QPointF at, const QString& text, const QColor& c = kInk, double px = 24,
           bool bold = false, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    p.setFont(font(px, bold));
    QRectF r(at.x(), at.y() - 40, 600, 80);
    if (align & Qt::AlignHCenter) r.moveLeft(at.x() - 300);
    if (align & Qt::AlignRight) r.moveLeft(at.x() - 600);
    const QRectF ink = p.boundingRect(r, int(align), text).adjusted(-4, -1, 4, 1);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawRoundedRect(ink, 4, 4);
    p.restore();
    p.setPen(c);
    p.drawText(r, int(align), text);
}

// A satellite at altitude h over a circle of the Earth: the tangent lines,
// the angle alpha at the centre and the covered cap in colour.
QImage range_cap(const EngineFacts& f) {
    QImage img = canvas(1200, 760);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double R = 290; // px for EarthRadius
    const double scale = R / f.earth_radius;
    const QPointF c(470, 430);
    const double r = (f.earth_radius + f.range_altitude) * scale;
    const double a = rad(f.range_alpha);
    p.setBrush(kEarth);
    p.setPen(QPen(kEarthEdge, 3));
    p.drawEllipse(c, R, R);
    // The cap: the arc within alpha of the sub-satellite point (straight up).
    p.setPen(QPen(kAccent, 12, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), int((90 - f.range_alpha) * 16),
              int(2 * f.range_alpha * 16));
    const QPointF sat(c.x(), c.y() - r);
    const QPointF t1(c.x() - R * std::sin(a), c.y() - R * std::cos(a));
    const QPointF t2(c.x() + R * std::sin(a), c.y() - R * std::cos(a));
    p.setPen(QPen(kInk, 2, Qt::DashLine));
    p.drawLine(sat, t1 + (t1 - sat) * 0.35);
    p.drawLine(sat, t2 + (t2 - sat) * 0.35);
    p.setPen(QPen(kInk, 2));
    p.drawLine(c, sat);
    p.drawLine(c, t2);
    // Right angle at the tangent point.
    const QPointF u = (c - t2) / R * 18, v = (sat - t2) / std::hypot(sat.x() - t2.x(), sat.y() - t2.y()) * 18;
    p.drawPolyline(QPolygonF{t2 + u, t2 + u + v, t2 + v});
    // Alpha at the centre.
    p.setPen(QPen(kBlue, 3));
    p.drawArc(QRectF(c.x() - 70, c.y() - 70, 140, 140), int((90 - f.range_alpha) * 16),
              int(f.range_alpha * 16));
    label(p, c + QPointF(14, -95), QStringLiteral("α"), kBlue, 32, true);
    // The satellite.
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(sat, 10, 10);
    label(p, sat + QPointF(18, -6), QStringLiteral("衛星（高度 h）"), kInk, 26, true);
    label(p, (c + t2) / 2 + QPointF(12, 18), QStringLiteral("R"), kInk, 28, true);
    label(p, (c + sat) / 2 + QPointF(-40, 40), QStringLiteral("r"), kInk, 28, true);
    label(p, c + QPointF(-20, 20), QStringLiteral("地球の中心"), kInk, 22);
    p.setBrush(kInk);
    p.drawEllipse(c, 5, 5);
    // Legend.
    p.setPen(QPen(kAccent, 12));
    p.drawLine(QPointF(850, 560), QPointF(900, 560));
    label(p, {915, 560}, QStringLiteral("電波の届く範囲"), kInk, 24);
    p.setPen(QPen(kInk, 2, Qt::DashLine));
    p.drawLine(QPointF(850, 610), QPointF(900, 610));
    label(p, {915, 610}, QStringLiteral("地平線への視線"), kInk, 24);
    label(p, {850, 680}, QStringLiteral("cos α = R ÷ r"), kInk, 28, true);
    return img;
}

QImage launch_frame() {
    QImage img = canvas(1200, 760);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // An oblique view of the launch frame: X east to the right, Y north into
    // the page (drawn up-right), Z up.
    const QPointF o(470, 520);
    const QPointF ex(360, 0), ey(200, -150), ez(0, -400);
    // The ground plane.
    QPolygonF ground{o - ex * 0.8 - ey * 0.9, o + ex * 1.1 - ey * 0.9, o + ex * 1.1 + ey * 1.2,
                     o - ex * 0.8 + ey * 1.2};
    p.setBrush(QColor(0xe4, 0xef, 0xd8));
    p.setPen(QPen(QColor(0xa6, 0xbf, 0x8c), 2));
    p.drawPolygon(ground);
    arrow(p, o, o + ex, kInk);
    arrow(p, o, o + ey, kInk);
    arrow(p, o, o + ez, kInk);
    label(p, o + ex + QPointF(10, 20), QStringLiteral("+X　東"), kInk, 28, true);
    label(p, o + ey + QPointF(10, -10), QStringLiteral("+Y　北"), kInk, 28, true);
    label(p, o + ez + QPointF(14, 0), QStringLiteral("+Z　天頂（真上）"), kInk, 28, true);
    // A launch direction: azimuth 30 from east toward north, elevation 55.
    const double az = rad(30), el = rad(55);
    const QPointF hor = (ex * std::cos(az) + ey * std::sin(az)) * 0.8;
    const QPointF dir = hor * std::cos(el) / 0.8 * 0.8 + ez * std::sin(el) * 0.8;
    p.setPen(QPen(kInk, 2, Qt::DashLine));
    p.drawLine(o, o + hor * std::cos(el));
    p.drawLine(o + hor * std::cos(el), o + dir);
    arrow(p, o, o + dir, kAccent, 5);
    label(p, o + dir + QPointF(14, -10), QStringLiteral("打ち上げ方向"), kAccent, 28, true);
    // Azimuth arc in the ground plane, elevation arc in the vertical plane.
    QPainterPath azp;
    for (int i = 0; i <= 30; ++i) {
        const double t = rad(i);
        const QPointF q = o + (ex * std::cos(t) + ey * std::sin(t)) * 0.35;
        i == 0 ? azp.moveTo(q) : azp.lineTo(q);
    }
    p.setPen(QPen(kBlue, 4));
    p.drawPath(azp);
    label(p, o + ex * 0.3 + QPointF(0, 32), QStringLiteral("方位角"), kBlue, 26, true);
    QPainterPath elp;
    for (int i = 0; i <= 55; ++i) {
        const double t = rad(i);
        const QPointF q = o + (hor / 0.8 * std::cos(t) + ez * std::sin(t)) * 0.25;
        i == 0 ? elp.moveTo(q) : elp.lineTo(q);
    }
    p.setPen(QPen(kGreen, 4));
    p.drawPath(elp);
    label(p, o + QPointF(105, -100), QStringLiteral("仰角"), kGreen, 26, true);
    label(p, o + QPointF(-30, 40), QStringLiteral("発射地点"), kInk, 24);
    return img;
}

// The orbit plane through the Earth's centre, tilted by i against the
// equator, with the ascending node: a schematic for the reader.
QImage inclination() {
    QImage img = canvas(1200, 760);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(560, 390);
    const double R = 250;
    p.setBrush(kEarth);
    p.setPen(QPen(kEarthEdge, 3));
    p.drawEllipse(c, R, R);
    // Equator (flattened ellipse) and the orbit (tilted ellipse).
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kEarthEdge, 2, Qt::DashLine));
    p.drawEllipse(c, R, R * 0.28);
    p.setPen(QPen(kInk, 2));
    p.drawEllipse(c, R * 1.55, R * 0.42);
    label(p, c + QPointF(R * 1.55 + 10, 0), QStringLiteral("赤道面"), kInk, 24, true);
    p.save();
    p.translate(c);
    p.rotate(-35);
    p.setPen(QPen(kAccent, 4));
    p.drawEllipse(QPointF(0, 0), R * 1.55, R * 0.42);
    p.restore();
    label(p, c + QPointF(180, -300), QStringLiteral("軌道面"), kAccent, 26, true);
    // Polar axis.
    arrow(p, c + QPointF(0, R + 40), c + QPointF(0, -R - 90), kInk, 3);
    label(p, c + QPointF(12, -R - 80), QStringLiteral("北極"), kInk, 24, true);
    // The nodes, where the orbit crosses the equator: the two ellipses are
    // the same one turned by 35 degrees, so they meet on the bisector, at
    // -17.5 degrees.
    const double A = R * 1.55, B = R * 0.42, t = rad(-17.5);
    const double rn =
        1 / std::sqrt(std::cos(t) * std::cos(t) / (A * A) + std::sin(t) * std::sin(t) / (B * B));
    const QPointF node(rn * std::cos(t), rn * std::sin(t));
    p.setBrush(kBlue);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c - node, 9, 9);
    p.drawEllipse(c + node, 9, 9);
    label(p, c - node + QPointF(-26, 26), QStringLiteral("昇交点"), kBlue, 22, true,
          Qt::AlignRight | Qt::AlignVCenter);
    label(p, c + node + QPointF(44, -26), QStringLiteral("降交点"), kBlue, 22, true);
    p.setPen(QPen(kGreen, 4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - 140, c.y() - 140, 280, 280), 0, 35 * 16);
    label(p, c + QPointF(150, -40), QStringLiteral("傾斜角 i"), kGreen, 26, true);
    return img;
}

QImage ground_track(const EngineFacts& f, const QString& assets) {
    QImage map(QDir(assets).filePath(QStringLiteral("worldmap.png")));
    const int W = 1200, H = 600;
    QImage img = canvas(W, H + 40);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (!map.isNull()) p.drawImage(QRect(0, 0, W, H), map);
    auto at = [&](QPointF lonlat) {
        return QPointF((lonlat.x() + 180) / 360 * W, (90 - lonlat.y()) / 180 * H);
    };
    // Grid.
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    for (int lon = -150; lon <= 150; lon += 30)
        p.drawLine(at({double(lon), 90}), at({double(lon), -90}));
    for (int lat = -60; lat <= 60; lat += 30)
        p.drawLine(at({-180, double(lat)}), at({180, double(lat)}));
    // The track, broken where it crosses the date line; each orbit in turn.
    const QColor colors[] = {QColor(255, 80, 60), QColor(255, 200, 40), QColor(120, 255, 120),
                             QColor(120, 220, 255)};
    int orbit = 0;
    for (size_t i = 1; i < f.ground_track.size(); ++i) {
        const QPointF a = f.ground_track[i - 1], b = f.ground_track[i];
        if (a.y() < 0 && b.y() >= 0) ++orbit;
        if (std::abs(a.x() - b.x()) > 180) continue;
        p.setPen(QPen(colors[orbit % 4], 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(a), at(b));
    }
    if (!f.ground_track.empty()) {
        p.setBrush(Qt::white);
        p.setPen(QPen(kInk, 2));
        p.drawEllipse(at(f.ground_track.front()), 8, 8);
    }
    p.setFont(font(20));
    p.setPen(kInk);
    // Longitudes under the map; the two ends kept inside the picture.
    for (int lon = -180; lon <= 180; lon += 60) {
        const double x = std::clamp(at({double(lon), -90}).x() - 40, 0.0, double(W - 80));
        const int align = lon == -180 ? Qt::AlignLeft : lon == 180 ? Qt::AlignRight : Qt::AlignHCenter;
        p.drawText(QRectF(x, H + 4, 80, 30), align | Qt::AlignVCenter,
                   QString::number(lon) + QStringLiteral("°"));
    }
    return img;
}

// The four conics of the engine's flights around one focus, the Earth, each
// scaled to the same perigee distance (perigee to the right) so that their
// shapes compare.
QImage conics(const EngineFacts& f) {
    QImage img = canvas(1200, 880);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double rp = 1.4; // perigee distance in Earth radii
    // The widest closed orbit fits between x = 60 and x = 1140.
    double span = 2 * rp;
    for (const Conic& cn : f.conics)
        if (cn.e < 1) span = std::max(span, rp + rp * (1 + cn.e) / (1 - cn.e));
    const double R = 1080 / span; // px per Earth radius
    const QPointF c(1140 - rp * R, 440);
    const QColor colors[] = {kBlue, kGreen, QColor(0xd3, 0x8b, 0x00), kAccent};
    p.setClipRect(QRect(0, 0, 1200, 880));
    int k = 0;
    for (const Conic& cn : f.conics) {
        QPainterPath path;
        bool started = false;
        const double limit = cn.e >= 1 ? std::acos(-1 / cn.e) - 1e-3 : kPi;
        for (int i = -3000; i <= 3000; ++i) {
            const double t = limit * i / 3000.0;
            const double r = rp * (1 + cn.e) / (1 + cn.e * std::cos(t)) * R;
            if (r > 4000) {
                started = false;
                continue;
            }
            const QPointF q = c + QPointF(r * std::cos(t), -r * std::sin(t));
            started ? path.lineTo(q) : path.moveTo(q);
            started = true;
        }
        p.setPen(QPen(colors[k % 4], 4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // The legend inside the widest ellipse, left of the Earth's orbits,
        // where no curve runs.
        label(p, {160, 370.0 + 38 * k}, QStringLiteral("%1（e = %2）").arg(cn.label, cn.e_text),
              colors[k % 4], 26, true);
        ++k;
    }
    p.setBrush(kEarth);
    p.setPen(QPen(kEarthEdge, 2));
    p.drawEllipse(c, R, R);
    label(p, c, QStringLiteral("地球"), kInk, 22, true, Qt::AlignHCenter | Qt::AlignVCenter);
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c + QPointF(rp * R, 0), 7, 7);
    label(p, c + QPointF(rp * R - 10, 34), QStringLiteral("近地点"), kInk, 22, true,
          Qt::AlignRight | Qt::AlignVCenter);
    return img;
}

// An ellipse with its parts named: a, b, p, perigee, apogee, focus.
QImage ellipse() {
    QImage img = canvas(1200, 700);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(560, 340);
    const double a = 420, e = 0.6, b = a * std::sqrt(1 - e * e);
    const QPointF focus = c + QPointF(a * e, 0);
    p.setPen(QPen(kBlue, 4));
    p.drawEllipse(c, a, b);
    p.setPen(QPen(kInk, 2, Qt::DashLine));
    p.drawLine(c - QPointF(a, 0), c + QPointF(a, 0));
    p.drawLine(c, c - QPointF(0, b));
    const double pl = a * (1 - e * e);
    p.setPen(QPen(kGreen, 3));
    p.drawLine(focus, focus - QPointF(0, pl));
    p.setBrush(kEarth);
    p.setPen(QPen(kEarthEdge, 2));
    p.drawEllipse(focus, 40, 40);
    label(p, focus + QPointF(-18, 0), QStringLiteral("地球"), kInk, 18, true);
    label(p, focus + QPointF(8, -pl / 2), QStringLiteral("半直弦 p"), kGreen, 24, true);
    label(p, c + QPointF(-a / 2 - 60, 24), QStringLiteral("長半径 a"), kInk, 24, true);
    label(p, c + QPointF(10, -b / 2), QStringLiteral("短半径 b"), kInk, 24, true);
    label(p, c + QPointF(a + 10, 40), QStringLiteral("近地点"), kAccent, 24, true);
    label(p, c + QPointF(-a - 10, 40), QStringLiteral("遠地点"), kAccent, 24, true,
          Qt::AlignRight | Qt::AlignVCenter);
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c + QPointF(a, 0), 8, 8);
    p.drawEllipse(c - QPointF(a, 0), 8, 8);
    // A satellite at true anomaly 120 degrees with r and theta.
    const double th = rad(120);
    const double r = pl / (1 + e * std::cos(th));
    const QPointF sat = focus + QPointF(r * std::cos(th), -r * std::sin(th));
    p.setPen(QPen(kAccent, 2));
    p.drawLine(focus, sat);
    p.setBrush(kAccent);
    p.drawEllipse(sat, 9, 9);
    label(p, sat + QPointF(-30, -30), QStringLiteral("衛星"), kAccent, 24, true);
    label(p, (focus + sat) / 2 + QPointF(-40, 30), QStringLiteral("r"), kAccent, 26, true);
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(focus.x() - 70, focus.y() - 70, 140, 140), 0, 120 * 16);
    label(p, focus + QPointF(30, -90), QStringLiteral("真近点角 θ"), kInk, 22, true);
    return img;
}

// Altitude and speed of the default run against time, per trace tick.
QImage powered(const EngineFacts& f) {
    QImage img = canvas(1200, 700);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(110, 40, 960, 560);
    double tmax = 1, amax = 1, vmax = 1;
    for (const QPointF& q : f.powered_altitude)
        tmax = std::max(tmax, q.x()), amax = std::max(amax, q.y());
    for (const QPointF& q : f.powered_speed)
        vmax = std::max(vmax, q.y());
    amax = std::ceil(amax / 100) * 100;
    vmax = std::ceil(vmax);
    tmax = std::ceil(tmax / 60) * 60;
    p.setFont(font(20));
    for (int i = 0; i <= 6; ++i) {
        const double x = area.left() + area.width() * i / 6;
        p.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        p.setPen(kInk);
        p.drawText(QRectF(x - 40, area.bottom() + 6, 80, 26), Qt::AlignCenter, QString::number(tmax * i / 6));
    }
    for (int i = 0; i <= 5; ++i) {
        const double y = area.bottom() - area.height() * i / 5;
        p.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(kAccent);
        p.drawText(QRectF(area.left() - 100, y - 13, 90, 26), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(amax * i / 5));
        p.setPen(kBlue);
        p.drawText(QRectF(area.right() + 8, y - 13, 90, 26), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(vmax * i / 5));
    }
    p.setPen(QPen(kInk, 2));
    p.drawRect(area);
    auto plot = [&](const std::vector<QPointF>& pts, double ymax, const QColor& c) {
        QPainterPath path;
        for (const QPointF& q : pts) {
            const QPointF at(area.left() + q.x() / tmax * area.width(),
                             area.bottom() - q.y() / ymax * area.height());
            path.elementCount() == 0 ? path.moveTo(at) : path.lineTo(at);
        }
        p.setPen(QPen(c, 4));
        p.drawPath(path);
    };
    plot(f.powered_altitude, amax, kAccent);
    plot(f.powered_speed, vmax, kBlue);
    label(p, {area.left() + 20, area.top() + 30}, QStringLiteral("高度 (km)：左目盛り"), kAccent, 24, true);
    label(p, {area.left() + 20, area.top() + 66}, QStringLiteral("速さ (km/s)：右目盛り"), kBlue, 24, true);
    label(p, {area.center().x(), area.bottom() + 60}, QStringLiteral("打ち上げからの時間 (s)"), kInk, 22,
          false, Qt::AlignHCenter | Qt::AlignVCenter);
    return img;
}

// Delta-v in units of the exhaust velocity against the mass ratio after the
// burn r = m1/m0, as the parameter window takes it: ln(1/r).
QImage rocket_equation(const EngineFacts& f) {
    QImage img = canvas(1200, 640);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(110, 30, 960, 500);
    const double xmax = 1, ymax = 3.5;
    p.setFont(font(20));
    for (int i = 0; i <= 10; ++i) {
        const double x = area.left() + area.width() * i / 10;
        p.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        p.setPen(kInk);
        p.drawText(QRectF(x - 40, area.bottom() + 6, 80, 26), Qt::AlignCenter,
                   QString::number(xmax * i / 10, 'f', 1));
    }
    for (int i = 0; i <= 7; ++i) {
        const double y = area.bottom() - area.height() * i / 7;
        p.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(kInk);
        p.drawText(QRectF(area.left() - 100, y - 13, 90, 26), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(ymax * i / 7));
    }
    p.setPen(QPen(kInk, 2));
    p.drawRect(area);
    // From r where ln(1/r) leaves the chart to r = 1.
    const double r0 = std::exp(-ymax);
    QPainterPath path;
    for (int i = 0; i <= 600; ++i) {
        const double r = r0 + (xmax - r0) * i / 600.0;
        const QPointF q(area.left() + r / xmax * area.width(),
                        area.bottom() - std::log(1 / r) / ymax * area.height());
        i == 0 ? path.moveTo(q) : path.lineTo(q);
    }
    p.setPen(QPen(kBlue, 4));
    p.drawPath(path);
    const QPointF dot(area.left() + f.default_ratio / xmax * area.width(),
                      area.bottom() - f.default_dv_over_ve / ymax * area.height());
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(dot, 10, 10);
    label(p, dot + QPointF(22, 0), QStringLiteral("標準のロケット"), kAccent, 24, true);
    label(p, {area.center().x() - 40, area.top() + 40}, QStringLiteral("Δv ÷ 排気速度 = ln(1 ÷ r)"), kBlue,
          26, true);
    label(p, {area.center().x(), area.bottom() + 60}, QStringLiteral("噴射後質量比 r = m₁ ÷ m₀"), kInk, 22,
          false, Qt::AlignHCenter | Qt::AlignVCenter);
    return img;
}

} // namespace

// The experiment log's energy chart of the three elevations, drawn by the
// same charts as the 実験記録 window and `ruvo plot`. An empty image when it
// cannot be drawn, which the documents' build reports as a missing figure.
QImage energy_runs(const EngineFacts& facts) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("energy.png"));
    QString why; // the build names the figure; the chart's own reason adds nothing a reader needs
    if (!dir.isValid() || !record::write_chart(record::ChartKind::Energy, facts.elevation_runs, QImage(),
                                               QSize(720, 400), path, why))
        return {};
    return QImage(path);
}

QHash<QString, QImage> draw_figures(const EngineFacts& facts, const QString& assets) {
    QHash<QString, QImage> out;
    out["range_cap"] = range_cap(facts);
    out["launch_frame"] = launch_frame();
    out["inclination"] = inclination();
    out["ground_track"] = ground_track(facts, assets);
    out["conics"] = conics(facts);
    out["ellipse"] = ellipse();
    out["powered"] = powered(facts);
    out["rocket_equation"] = rocket_equation(facts);
    if (const QImage energy = energy_runs(facts); !energy.isNull()) out["energy_runs"] = energy;
    return out;
}

} // namespace ruvo::docs
