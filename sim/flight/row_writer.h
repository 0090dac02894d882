#pragma once
// Where a run's rows go while it flies: the trajectory file orb_data.csv on
// the desktop and on the command line (sim/flight/trajectory_file.h), nothing
// at all when its box is not ticked. The tick calls it only while the
// trace window's chkOrbitData is ticked.
#include "sim/state/sim_state.h"

namespace ruvo::flight {

class RowWriter {
  public:
    virtual ~RowWriter() = default;
    // After every powered step: a row for each of the first steps of the run.
    virtual void write_step_row(const sim::SimState& s) = 0;
    // After every powered tick: the tick's row, then the rows made complete.
    virtual void write_tick_row(const sim::SimState& s) = 0;
    // At burnout, at an end of the run and by the close button; harmless
    // when there is nothing to close.
    virtual void close() = 0;
};

} // namespace ruvo::flight
