#pragma once
// The one value of Pi of every program: the double nearest to pi, which is
// also what 4 * atan(1) gives to the last bit (held by a test), the value the
// figures of the simulator and the search were first computed with.
#include <numbers>

namespace ruvo {

inline constexpr double kPi = std::numbers::pi;

} // namespace ruvo
