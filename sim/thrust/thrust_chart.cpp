#include "thrust_chart.h"

#include "base/numfmt.h"
#include "base/pi.h"
#include "base/twips_px.h"
#include "sim/geometry/angles.h"

#include <cmath>

namespace ruvo::thrust {

namespace {

constexpr Rgb kCurve = rgb(255, 0, 0);
constexpr Rgb kGravity = rgb(0, 0, 255);

// One chart: its origin and its scales.
struct Axes {
    double x0, y0, L;
    double x_min, x_max;
    double y_base, y_bottom, y_top;

    double px(double x) const { return x0 + (x - x_min) / (x_max - x_min) * L; }
    double py(double y) const { return y0 - (y - y_base) / (y_top - y_bottom) * L; }
};

void dot(Picture& p, double x, double y) {
    // A setting that no stepper allows (no burn) would give no finite scale.
    if (std::isfinite(x) && std::isfinite(y)) p.pset(x, y, kCurve);
}

void gravity_line(Picture* p, const Axes& a, double g) {
    if (!p) return;
    const double y = a.py(g);
    if (std::isfinite(y)) p->line(a.x0, y, a.x0 + a.L, y, kGravity);
}

// A marker sits with its centre on the point, one pixel lower.
void place_marker(Shape* s, double px, double py) {
    if (s) s->move(px - s->width() / 2, py - s->height() / 2 + 1);
}

} // namespace

ChartGeometry standard_geometry() {
    ChartGeometry g;
    constexpr double k = kTwipsPerPixel;
    for (size_t i = 0; i < 3; ++i) {
        g.x0[i] = twips::kLinV[i][0] / k;
        g.y0[i] = twips::kLinH[i][1] / k;
    }
    g.L = (twips::kLinH[0][2] - twips::kLinV[0][0]) / k;
    g.T = (twips::kSliderWidth - twips::kMarkWidth) / k;
    return g;
}

double q_max() {
    return std::log(1 / (1 - 0.95 / 60));
}

double first_second_q(const Rocket& r) {
    return std::log(r.Mass / (r.Mass - r.MassFlow));
}

double thrust_acceleration(const Rocket& r) {
    return r.ExhaustVelocity * first_second_q(r) * std::sin(geo::rad(r.Elevation));
}

double gravity_acceleration(double SurfaceGravity, double EarthRadius, double Altitude) {
    const double k = EarthRadius / (EarthRadius + Altitude);
    return SurfaceGravity * (k * k);
}

double burn_time(const Rocket& r) {
    return r.Mass * (1 - r.MassRatio) / r.MassFlow;
}

const ChartAreaTexts& chart_area_texts() {
    static const ChartAreaTexts texts{"赤線：ロケットの推力加速度(m/s^2)、青線：地球の重力加速度(m/"
                                      "s^2)、赤○：現在の設定値による推力加速度(m/s^2)",
                                      {"質量比", "排気速度", "仰角"},
                                      "加速度",
                                      "噴射時間",
                                      "ロケットの推力加速度(m/s^2)",
                                      "地球の重力加速度(m/s^2)",
                                      "ロケットの噴射時間(秒)"};
    return texts;
}

double mark_left(const Rocket& r, Slider s, double travel) {
    const auto [lo, hi] = slider_span(r, s);
    return (value_of(r, s) - lo) / (hi - lo) * travel;
}

ChartReadout draw_thrust_chart(const ChartInputs& in, const ChartGeometry& g, const ChartControls& c) {
    const Rocket& r = in.rocket;
    const double Ve = r.ExhaustVelocity;
    const double q = first_second_q(r);
    const double qm = q_max();
    const double sinE = std::sin(rad(r.Elevation));
    Picture* pic = c.picThrust;

    if (pic) pic->clear();

    // Chart 0: the mass ratio of one second. The curve is the diagonal.
    const Axes a0{g.x0[0], g.y0[0], g.L, 0, qm, 0, 0, Ve * qm * sinE};
    if (pic) {
        for (double x = 0; x <= qm; x += 0.00005)
            dot(*pic, a0.px(x), a0.py(Ve * x * sinE));
    }
    place_marker(c.shaMR, a0.px(q), a0.py(Ve * q * sinE));
    gravity_line(pic, a0, in.SurfaceGravity);

    // Chart 1: the exhaust velocity, again a diagonal; its gravity line is
    // measured from the value at 1000 m/s, so it may lie below the axis.
    const Axes a1{g.x0[1],
                  g.y0[1],
                  g.L,
                  kExhaustMin,
                  kExhaustMax,
                  kExhaustMin * q * sinE,
                  kExhaustMin * q * sinE,
                  kExhaustMax * q * sinE};
    if (pic) {
        for (double x = kExhaustMin; x <= kExhaustMax; x += 20)
            dot(*pic, a1.px(x), a1.py(x * q * sinE));
    }
    place_marker(c.shaEV, a1.px(Ve), a1.py(Ve * q * sinE));
    gravity_line(pic, a1, in.SurfaceGravity);

    // Chart 2: the elevation. Scaled by the span between 1 and 90 degrees but
    // measured from zero, so the curve sits a little above the axis and ends a
    // little above the top.
    const Axes a2{g.x0[2],
                  g.y0[2],
                  g.L,
                  kElevationMin,
                  kElevationMax,
                  0,
                  Ve * q * std::sin(rad(kElevationMin)),
                  Ve * q * std::sin(rad(kElevationMax))};
    if (pic) {
        for (double x = kElevationMin; x <= kElevationMax; x += 0.3)
            dot(*pic, a2.px(x), a2.py(Ve * q * std::sin(rad(x))));
    }
    place_marker(c.shaEL, a2.px(r.Elevation), a2.py(Ve * q * sinE));
    gravity_line(pic, a2, in.SurfaceGravity);

    ChartReadout out;
    out.values = {format_number(r.Mass, "0.0"), format_number(r.MassRatio, "0.00"),
                  format_number(r.MassFlow, "0.0"), format_number(r.ExhaustVelocity, "0.0"),
                  format_number(r.Elevation, "0.0")};

    for (Slider s : kSliders) {
        Shape* mark = c.marks[static_cast<size_t>(s)];
        if (mark) mark->move(mark_left(r, s, g.T), 0);
    }

    out.at = format_number(in.ThrustAccel, "0.0");
    out.ag = format_number(in.GravityAccel, "0.0");
    out.et = format_number(burn_time(r), "0.0");
    return out;
}

} // namespace ruvo::thrust
