#pragma once
// The five rocket steppers of the thrust window: their values, bounds, key
// steps and tooltips, the click rule and the key rule. Shared by ruvo_sat's
// thrust window and by vexaro, each with its own state: the caller copies its
// five values into a Rocket, steps it, and copies it back.
#include "base/palette.h"
#include "base/ports.h"

#include <array>
#include <string>
#include <utility>

namespace ruvo::thrust {

// The rocket values the steppers edit.
struct Rocket {
    double Mass = 0;            // kg, lift-off mass
    double MassRatio = 0;       // mass after the burn / mass at launch
    double MassFlow = 0;        // kg/s
    double ExhaustVelocity = 0; // m/s
    double Elevation = 0;       // deg, launch elevation
};

enum class Slider : int { Mass = 0, MassRatio, MassFlow, ExhaustVelocity, Elevation };
constexpr int kSliderCount = 5;
constexpr std::array<Slider, kSliderCount> kSliders = {Slider::Mass, Slider::MassRatio, Slider::MassFlow,
                                                       Slider::ExhaustVelocity, Slider::Elevation};

double& value_of(Rocket& r, Slider s);
double value_of(const Rocket& r, Slider s);

// Stepper bounds. The mass flow has no fixed upper bound: its ceiling follows
// the mass and mass ratio (a burn of 60 s), see mass_flow_ceiling().
constexpr double kMassMin = 10000, kMassMax = 100000;       // kg
constexpr double kMassRatioMin = 0.05, kMassRatioMax = 0.5; // -
constexpr double kMassFlowFloor = 10;                       // kg/s, what 0 or less becomes
constexpr double kExhaustMin = 1000, kExhaustMax = 8000;    // m/s
constexpr double kElevationMin = 1, kElevationMax = 90;     // deg

// The largest mass flow the mass-flow stepper allows: the propellant burnt in
// 60 s, kg/s.
double mass_flow_ceiling(const Rocket& r);

// The change of the four step keys "+", "-", "*", "/" of a slider.
struct SliderSteps {
    std::array<double, 4> step;      // in the order + - * /
    std::array<const char*, 4> text; // the same as written in the tooltip
};
const SliderSteps& steps_of(Slider s);

// Slider colours: blue not selected, red selected (only the slider holding
// the keyboard focus can be red); the position mark is yellow.
constexpr Rgb kSliderBlue = rgb(0, 0, 255);
constexpr Rgb kSliderRed = rgb(255, 0, 0);
constexpr Rgb kSliderMark = rgb(255, 255, 0);

// A click on a slider: a blue one becomes selected (red, with the focus);
// a selected one hands the focus to the window's default button, and losing
// the focus turns it blue.
enum class ClickAction { Select, FocusAway };
ClickAction slider_click(Rgb back_color);

// The typed character `key` on slider `s`: "+", "-", "*" and "/" step the
// value (any other character changes nothing), then the slider's own bounds
// are applied. Mass and mass ratio are refused, with the error message and
// the value from before the key put back, when the burn would last one second
// or less (MassFlow >= propellant mass). Returns true when the chart is to be
// redrawn, false after a refusal. A character beyond ASCII comes as '\0'.
bool step_key(Rocket& r, Slider s, char key, Messages& messages);

// The values at the left and right ends of a slider's travel: its bounds;
// for the mass flow 0 to the ceiling of the smallest mass ratio, so that
// the mark moves when the mass changes.
std::pair<double, double> slider_span(const Rocket& r, Slider s);

// A drag of slider `s` to `fraction` of its travel (0 the left end, 1 the
// right end, beyond them the ends): the value there, rounded to the
// slider's "+" step (100 kg, 0.01, 10 kg/s, 50 m/s, 1 degree), then the
// bounds of step_key. A place where the burn would last one second or less
// is not taken, without a message (a drag passes many places): false, the
// value as it was. True when the chart is to be redrawn.
bool drag_to(Rocket& r, Slider s, double fraction);

// Texts of a slider row (UTF-8): the caption left of it, the slider's tooltip
// with its keys, and the tooltip of the value label.
std::string slider_caption(Slider s);
std::string slider_tooltip(Slider s);
std::string value_tooltip(Slider s);

} // namespace ruvo::thrust
