#pragma once
// The one value of Pi of every program: the double nearest to pi, which is
// also what 4 * atan(1) gives to the last bit (held by a test), the value the
// figures of the simulator and the search were first computed with.
#include <numbers>

namespace ruvo {

inline constexpr double kPi = std::numbers::pi;

// Degrees to radians and back, written one way everywhere (deg / 180 * pi),
// so that every angle of every program turns into the same bits.
constexpr double rad(double deg) {
    return deg / 180 * kPi;
}
constexpr double deg(double rad) {
    return rad / kPi * 180;
}

} // namespace ruvo
