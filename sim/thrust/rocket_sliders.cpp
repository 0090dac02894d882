#include "rocket_sliders.h"

#include <algorithm>
#include <cmath>

#include <qnamespace.h>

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
                messages->show(s == Slider::Mass ? QStringLiteral("質量が不正です。")
                                                 : QStringLiteral("噴射後質量比が不正です。"),
                               MsgIcon::Critical, QStringLiteral("error"));
            v = before;
            return false;
        }
        return true;
    }
    return true;
}

} // namespace

bool step_key(Rocket& r, Slider s, QChar key, Messages& messages) {
    double& v = value_of(r, s);
    const double before = v;
    const auto& steps = steps_of(s);
    for (int i = 0; i < 4; ++i) {
        // Steps are added unrounded; only the labels round.
        if (key == QLatin1Char(kKeys[i])) v += steps.step[static_cast<size_t>(i)];
    }
    return keep_in_bounds(r, s, before, &messages);
}

QChar key_of_key_code(int key) {
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        return QLatin1Char('+');
    case Qt::Key_Left:
    case Qt::Key_Down:
        return QLatin1Char('-');
    case Qt::Key_PageUp:
        return QLatin1Char('*');
    case Qt::Key_PageDown:
        return QLatin1Char('/');
    default:
        return QChar();
    }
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

QString slider_caption(Slider s) {
    switch (s) {
    case Slider::Mass:
        return QStringLiteral("質量（kg）");
    case Slider::MassRatio:
        return QStringLiteral("噴射後質量比");
    case Slider::MassFlow:
        return QStringLiteral("流量（kg/s）");
    case Slider::ExhaustVelocity:
        return QStringLiteral("排気速度（m/s）");
    case Slider::Elevation:
        break;
    }
    return QStringLiteral("仰角（度）");
}

QString slider_tooltip(Slider s) {
    QString text = QStringLiteral("ｸﾘｯｸ(赤色に変化)、ｷｰ操作 ⇒ ");
    const auto& steps = steps_of(s);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) text += QStringLiteral(", ");
        text += QLatin1Char('"');
        text += QLatin1Char(kKeys[i]);
        text += QStringLiteral("\"=");
        text += QLatin1String(steps.text[static_cast<size_t>(i)]);
    }
    return text;
}

QString value_tooltip(Slider s) {
    switch (s) {
    case Slider::Mass:
        return QStringLiteral("10000～100000kg");
    case Slider::MassRatio:
        return QStringLiteral("0.05～0.5");
    case Slider::MassFlow:
        return QStringLiteral("0超～質量x((1-噴射後質量比)/60)kg/s未満");
    case Slider::ExhaustVelocity:
        return QStringLiteral("1000～8000m/s");
    case Slider::Elevation:
        break;
    }
    return QStringLiteral("1～90度");
}

} // namespace ruvo::thrust
