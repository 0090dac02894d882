#pragma once
// The coast elevations the trace window offers (its optEL buttons) and
// `ruvo fly --coast-elevation` takes, deg, in the buttons' order.
#include <array>

namespace ruvo::sim {

inline constexpr std::array<int, 5> kCoastElevations{0, 5, 10, 15, 20};

} // namespace ruvo::sim
