#pragma once
// The way from the parameter window into the thrust window and back: its
// thrust button opens the window, the window's redraws run its acceleration
// model, OK writes the five fields, and OK, cancel or the frame's close
// enable view, reset, OK and thrust again.
#include <functional>

namespace ruvo::params {
class FrmParameter;
}

namespace ruvo::thrust {
class FrmThrust;
}

namespace ruvo::record {
struct RunRecord;
}

namespace ruvo::app {

using KeepRun = std::function<void(record::RunRecord&)>;

// Opens a fresh thrust window over the parameter window's shared state, its
// message boxes going where the parameter window's go; its jet experiments
// recorded into `keep_run` when given.
thrust::FrmThrust* open_thrust_window(params::FrmParameter& parameter, KeepRun keep_run = {});

// Hooks open_thrust_window() to the parameter window's thrust button.
void connect_thrust_window(params::FrmParameter& parameter, KeepRun keep_run = {});

} // namespace ruvo::app
