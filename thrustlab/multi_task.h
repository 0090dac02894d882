#pragma once
// "Multi Task": the search of the eleven elevations 80 to 90 spread over
// eleven copies of this program, each started for one elevation.
#include "lab_state.h"

#include "base/ports.h"

namespace ruvo::lab {

// The program that copies are started as: found beside the running program first.
inline constexpr const char* kProgramName = "vexaro";

// True when "jet exp" hands the search to the copies: the box is ticked and
// the range spans more than one elevation.
inline bool multi_task_applies(const LabState& s, bool ticked) {
    return ticked && s.ElevationFrom != s.ElevationTo;
}

// Starts the eleven copies, "vexaro <mass> 80" to "vexaro <mass> 90" in
// ascending order, each as an argument list in a normal window, without
// waiting. Returns how many could be started; the caller ends the program
// either way (a copy that could not start is reported by the caller).
int start_copies(const LabState& s, Launcher& launcher);

} // namespace ruvo::lab
