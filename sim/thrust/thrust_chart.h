#pragma once
// The thrust chart: three small charts of the thrust acceleration against the
// mass ratio of one second of burn, the exhaust velocity and the elevation,
// each with its curve (red), a marker at the current setting and the gravity
// line (blue); the slider marks and the value, acceleration and burn-time
// labels. Drawn through the ports, so that ruvo_sat's thrust window and
// vexaro's window share it; each program supplies its own accelerations.
#include "base/ports.h"
#include "rocket_sliders.h"

#include <array>
#include <string>

namespace ruvo::thrust {

// Layout of the chart area and the slider rows, in twips (base/twips_px.h).
namespace twips {
// Axis lines of chart i: horizontal linH(i) and vertical linV(i), as
// {x1, y1, x2, y2} in the chart area.
constexpr std::array<std::array<int, 4>, 3> kLinH = {
    {{120, 1920, 2040, 1920}, {2160, 1920, 4080, 1920}, {120, 4080, 2040, 4080}}};
constexpr std::array<std::array<int, 4>, 3> kLinV = {
    {{240, 120, 240, 2040}, {2280, 120, 2280, 2040}, {240, 2280, 240, 4200}}};
constexpr int kSliderWidth = 1815, kSliderHeight = 210; // picMass and its row mates
constexpr int kMarkWidth = 135;                         // shaMass and its row mates
constexpr int kMarkLeft = 120;                          // design position of the marks
constexpr int kMarkerSize = 75;                         // shaMR, shaEV, shaEL
constexpr int kChartWidth = 4215, kChartHeight = 4455;  // picThrust, the chart area
} // namespace twips

// Where the charts lie in the chart area's pixels.
struct ChartGeometry {
    std::array<double, 3> x0{}; // origin of chart i: linV(i) x1
    std::array<double, 3> y0{}; // and linH(i) y1
    double L = 0;               // axis length: linH(0) x2 - linV(0) x1
    double T = 0;               // slider travel: slider width - mark width
};
// The geometry of the window layout above (120 px axes, 112 px travel).
ChartGeometry standard_geometry();

// The largest q = ln(M / (M - mdot)) the steppers allow: mass ratio 0.05,
// burn of 60 s.
double q_max();
// q of a rocket: ln of the mass ratio of the first second of burn.
double first_second_q(const Rocket& r);
// Ve * q * sin(E), m/s^2: the speed the first second of burn gives, of that
// its vertical part, taken as an acceleration.
double thrust_acceleration(const Rocket& r);
// g * (R / (R + altitude))^2, m/s^2.
double gravity_acceleration(double SurfaceGravity, double EarthRadius, double Altitude);
// M * (1 - MassRatio) / mdot, s.
double burn_time(const Rocket& r);

struct ChartInputs {
    Rocket rocket;
    double SurfaceGravity = 0; // m/s^2, height of the gravity lines
    double ThrustAccel = 0;    // m/s^2, shown in lblAT
    double GravityAccel = 0;   // m/s^2, shown in lblAG
};

// What the chart draws on and moves. Null entries are skipped.
struct ChartControls {
    Picture* picThrust = nullptr;
    Shape* shaMR = nullptr;
    Shape* shaEV = nullptr;
    Shape* shaEL = nullptr;
    // The slider marks shaMass .. shaElevation, moved horizontally in their
    // slider's pixels (top 0).
    std::array<Shape*, kSliderCount> marks{};
};

// The label texts of a redraw (UTF-8).
struct ChartReadout {
    std::array<std::string, kSliderCount> values; // lblMass(1) .. lblElevation(1)
    std::string at;                               // lblAT, thrust acceleration
    std::string ag;                               // lblAG, gravity acceleration
    std::string et;                               // lblET, burn time
};

// Clears and redraws the chart area, moves the three markers and the five
// slider marks, and gives the label texts.
ChartReadout draw_thrust_chart(const ChartInputs& in, const ChartGeometry& g, const ChartControls& c);

// The chart area's texts (UTF-8), for both programs' windows and the browser
// page: the picture's tooltip, the captions under the three horizontal axes,
// the two frames' titles and the tooltips of their three labels.
struct ChartAreaTexts {
    std::string picture_tip;
    std::array<std::string, 3> axes; // chart 0, 1, 2
    std::string acceleration_frame, burn_frame;
    std::string at_tip, ag_tip, et_tip; // lblAT, lblAG, lblET
};
const ChartAreaTexts& chart_area_texts();

// The left edge in pixels of a slider's mark for the value of slider s.
double mark_left(const Rocket& r, Slider s, double travel);

} // namespace ruvo::thrust
