#pragma once
// The rows of the trajectory file orb_data.csv, the one place of its format:
// a header line, then one row per step for the first kTrajectoryStepRows
// steps and one row per trace tick up to burnout. Shift_JIS, CR LF, every
// field a quoted formatted number. The desktop writes them to disk
// (sim/flight/trajectory_file.h); TrajectoryRows keeps them in memory, for a
// front-end without files.
#include "sim/flight/row_writer.h"
#include "sim/state/sim_state.h"

#include <string>

namespace ruvo::flight {

// Rows of the first steps of a run, each timed by its number.
inline constexpr int kTrajectoryStepRows = 500;

// The header line, as bytes of the file (Shift_JIS, CR LF).
std::string trajectory_header();
// One data row at `time` (s): position, radius and altitude (km), latitude
// and longitude (deg), velocity and speed (km/s), azimuth and elevation
// (deg), as bytes of the file.
std::string trajectory_row(double time, const sim::SimState& s);

// The time of the next of the first kTrajectoryStepRows step rows, counted in
// `rows` (0 at the start of a run): the row number / 100 (s), figured in
// single precision. False, `rows` left, once they are all written.
bool next_step_row_time(int& rows, double& time);

// The whole file in memory: the header from the start, then the rows the run
// writes, the same bytes TrajectoryFile writes to disk. After close() no row
// is taken until reset(), as the file takes none once closed.
class TrajectoryRows : public RowWriter {
  public:
    TrajectoryRows();

    // A new file: the header alone.
    void reset();
    void write_step_row(const sim::SimState& s) override;
    void write_tick_row(const sim::SimState& s) override;
    void close() override { closed_ = true; }

    const std::string& bytes() const { return bytes_; }
    int row_count() const { return row_count_; } // step rows taken, 0..kTrajectoryStepRows
    int data_rows() const { return data_rows_; } // all rows after the header

  private:
    std::string bytes_;
    int row_count_ = 0;
    int data_rows_ = 0;
    bool closed_ = false;
};

} // namespace ruvo::flight
