#include "rocket_sliders.h"

#include <algorithm>
#include <cmath>

namespace ruvo::thrust {

double& value_of(Rocket& r, Slider s) {
    switch (s) {
    case Slider::Mass:
        return r.Mass;
    case Slider::MassRatio:
        return r.MassRatio;
    case Slider::MassFlow:
        return r.MassFlow;
    case Slider::ExhaustVelocity:
        return r.ExhaustVelocity;
    case Slider::Elevation:
        break;
    }
    return r.Elevation;
}

double value_of(const Rocket& r, Slider s) {
    return value_of(const_cast<Rocket&>(r), s);
}

double mass_flow_ceiling(const Rocket& r) {
    return r.Mass * (1 - r.MassRatio) / 60;
}

const SliderSteps& steps_of(Slider s) {
    static const SliderSteps table[kSliderCount] = {
        {{100, -100, 1000, -1000}, {"100", "-100", "1000", "-1000"}},
        {{0.01, -0.01, 0.1, -0.1}, {"0.01", "-0.01", "0.1", "-0.1"}},
        {{10, -10, 100, -100}, {"10", "-10", "100", "-100"}},
        {{50, -50, 500, -500}, {"50", "-50", "500", "-500"}},
        {{1, -1, 10, -10}, {"1", "-1", "10", "-10"}},
    };
    return table[static_cast<int>(s)];
}

ClickAction slider_click(Rgb back_color) {
    return back_color == kSliderBlue ? ClickAction::Select : ClickAction::FocusAway;
}

namespace {

constexpr char kKeys[4] = {'+', '-', '*', '/'};

double clamp_to(double v, double lo, double hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// The burn would last one second or less: the limit of the parameter window.
bool burn_too_short(const Rocket& r) {
    return r.MassFlow >= r.Mass * (1 - r.MassRatio);
}

} // namespace

namespace {

// The slider's bounds applied to its value; a mass or mass ratio that leaves a
// burn of one second or less is refused and `before` put back, with the
// error message when `messages` is given.
bool keep_in_bounds(Rocket& r, Slider s, double before, Messages* messages) {
    double& v = value_of(r, s);
    switch (s) {
    case Slider::Elevation:
        v = clamp_to(v, kElevationMin, kElevationMax);
        return true;
    case Slider::ExhaustVelocity:
        v = clamp_to(v, kExhaustMin, kExhaustMax);
        return true;
    case Slider::MassFlow:
        // The 60-second ceiling holds fractions too: the burn then lasts 60 s.
        if (v <= 0)
            v = kMassFlowFloor;
        else if (v > mass_flow_ceiling(r))
            v = mass_flow_ceiling(r);
        return true;
    case Slider::Mass:
    case Slider::MassRatio:
        v = s == Slider::Mass ? clamp_to(v, kMassMin, kMassMax) : clamp_to(v, kMassRatioMin, kMassRatioMax);
        if (burn_too_short(r)) {
            if (messages)
                messages->show(s == Slider::Mass ? "質量が不正です。" : "噴射後質量比が不正です。",
                               MsgIcon::Critical, "error");
            v = before;
            return false;
        }
        return true;
    }
    return true;
}

} // namespace

bool step_key(Rocket& r, Slider s, char key, Messages& messages) {
    double& v = value_of(r, s);
    const double before = v;
    const auto& steps = steps_of(s);
    for (int i = 0; i < 4; ++i) {
        // Steps are added unrounded; only the labels round.
        if (key == kKeys[i]) v += steps.step[static_cast<size_t>(i)];
    }
    return keep_in_bounds(r, s, before, &messages);
}

std::pair<double, double> slider_span(const Rocket& r, Slider s) {
    switch (s) {
    case Slider::Mass:
        return {kMassMin, kMassMax};
    case Slider::MassRatio:
        return {kMassRatioMin, kMassRatioMax};
    // The ceiling of the smallest mass ratio, so the mark reaches the right
    // end only at a mass ratio of 0.05 and moves when the mass changes.
    case Slider::MassFlow:
        return {0, r.Mass * 0.95 / 60};
    case Slider::ExhaustVelocity:
        return {kExhaustMin, kExhaustMax};
    case Slider::Elevation:
        return {kElevationMin, kElevationMax};
    }
    return {0, 1};
}

bool drag_to(Rocket& r, Slider s, double fraction) {
    const auto [lo, hi] = slider_span(r, s);
    const double step = steps_of(s).step[0];
    double& v = value_of(r, s);
    const double before = v;
    v = std::round((lo + std::clamp(fraction, 0.0, 1.0) * (hi - lo)) / step) * step;
    return keep_in_bounds(r, s, before, nullptr);
}

std::string slider_caption(Slider s) {
    switch (s) {
    case Slider::Mass:
        return "質量（kg）";
    case Slider::MassRatio:
        return "噴射後質量比";
    case Slider::MassFlow:
        return "流量（kg/s）";
    case Slider::ExhaustVelocity:
        return "排気速度（m/s）";
    case Slider::Elevation:
        break;
    }
    return "仰角（度）";
}

std::string slider_tooltip(Slider s) {
    std::string text = "ｸﾘｯｸ(赤色に変化)、ｷｰ操作 ⇒ ";
    const auto& steps = steps_of(s);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) text += ", ";
        text += '"';
        text += kKeys[i];
        text += "\"=";
        text += steps.text[static_cast<size_t>(i)];
    }
    return text;
}

std::string value_tooltip(Slider s) {
    switch (s) {
    case Slider::Mass:
        return "10000～100000kg";
    case Slider::MassRatio:
        return "0.05～0.5";
    case Slider::MassFlow:
        return "0超～質量x((1-噴射後質量比)/60)kg/s未満";
    case Slider::ExhaustVelocity:
        return "1000～8000m/s";
    case Slider::Elevation:
        break;
    }
    return "1～90度";
}

} // namespace ruvo::thrust
