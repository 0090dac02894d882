#pragma once
// The trajectory file orb_data.csv: the powered flight, one row per step for
// the first 500 steps, then one row per trace tick up to burnout. Shift_JIS,
// CR LF, every field a quoted formatted number; read by the replay program.
//
// Usage (the trace tick does the writing; the window opens and closes):
//   start button, box ticked:  file.open(messages)        header, row count 0
//   after every powered step:  file.write_step_row(state)  only the first 500
//   after every powered tick:  file.write_tick_row(state)  then flushed
//   burnout / collision / close: file.close()              harmless when not open
//
// A file that cannot be created or written does not stop the flight: the user
// is told once, and the flight goes on without the file.
#include "base/ports.h"
#include "sim/state/sim_state.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace ruvo::flight {

class TrajectoryFile {
  public:
    static constexpr int kStepRows = 500;
    static QString default_path() { return QStringLiteral("orb_data.csv"); }

    explicit TrajectoryFile(QString path = default_path());
    ~TrajectoryFile();
    TrajectoryFile(const TrajectoryFile&) = delete;
    TrajectoryFile& operator=(const TrajectoryFile&) = delete;

    // Creates the file anew (replacing an older one) and writes the header.
    // False, after one message, when it cannot be created.
    bool open(Messages& messages);
    bool is_open() const { return file_.isOpen(); }
    void close();

    // Per-step row: the first kStepRows calls after open() write a row whose
    // time is the row number / 100 in single precision; later calls nothing.
    void write_step_row(const sim::SimState& s);
    // Per-tick row with the time FlightTime; the file is flushed after it, so
    // it is complete up to the last finished tick.
    void write_tick_row(const sim::SimState& s);

    int row_count() const { return row_count_; } // per-step rows written, 0..500
    int data_rows() const { return data_rows_; } // all rows after the header
    const QString& path() const { return path_; }

    // The header line and one data row, as bytes of the file.
    static QByteArray header();
    static QByteArray row(double time, const sim::SimState& s);

  private:
    void write(const QByteArray& bytes); // a data row; counted when written
    void fail();

    QString path_;
    QFile file_;
    Messages* messages_ = nullptr;
    int row_count_ = 0;
    int data_rows_ = 0;
    bool failed_ = false; // told the user once; nothing more is written
};

} // namespace ruvo::flight
