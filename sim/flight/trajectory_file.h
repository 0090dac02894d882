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
//
// Safety of the file:
// - A link planted under the name (soft or hard) is replaced by a new file,
//   never written through; a pipe, a device or a folder there is not written.
// - One writer at a time: the file is held under an advisory lock (flock)
//   from open() to close(), and a second writer of the same file, in this
//   program or another (a second window, `ruvo fly --data`), is refused with
//   its own message. Readers take no lock: the replay reads the file as it
//   grows.
// - The rows of a tick are written together at its end; when a write fails
//   (a full disk) the file is cut back to its last complete row, so it never
//   ends inside a row.
#include "base/files.h"
#include "base/ports.h"
#include "sim/flight/row_writer.h"
#include "sim/flight/trajectory_rows.h"
#include "sim/state/sim_state.h"

#include <QByteArray>
#include <QString>

namespace ruvo::flight {

class TrajectoryFile : public RowWriter {
  public:
    static constexpr int kStepRows = kTrajectoryStepRows;
    static QString default_path() { return QStringLiteral("orb_data.csv"); }

    explicit TrajectoryFile(QString path = default_path());
    ~TrajectoryFile() override;
    TrajectoryFile(const TrajectoryFile&) = delete;
    TrajectoryFile& operator=(const TrajectoryFile&) = delete;

    // Creates the file anew (replacing an older one) and writes the header.
    // False, after one message, when it cannot be created or another writer
    // holds it.
    bool open(Messages& messages);
    bool is_open() const { return file_.is_open(); }
    // Writes the rows not yet written, then closes and unlocks the file. A
    // failed write is told like any other.
    void close() override;

    // Per-step row: the first kStepRows calls after open() write a row whose
    // time is the row number / 100 in single precision; later calls nothing.
    void write_step_row(const sim::SimState& s) override;
    // Per-tick row with the time FlightTime; the tick's rows are written after
    // it, so the file is complete up to the last finished tick.
    void write_tick_row(const sim::SimState& s) override;

    int row_count() const { return row_count_; } // per-step rows written, 0..500
    int data_rows() const { return data_rows_; } // all rows after the header, as many as the file holds
    const QString& path() const { return path_; }

    // The header line and one data row, as bytes of the file: those of
    // trajectory_header() and trajectory_row().
    static QByteArray header();
    static QByteArray row(double time, const sim::SimState& s);

    // The messages of a file that cannot be written, and of one that another
    // writer holds.
    static QString cannot_write_text(const QString& path);
    static QString in_use_text(const QString& path);

  private:
    void write(const QByteArray& bytes); // a data row; counted when taken
    bool flush();                        // writes the pending rows; false after a failure
    void fail(int rows_kept);            // cuts the file to its whole rows, closes it, tells once
    void close_quietly();

    QString path_;
    FileHandle file_;
    Messages* messages_ = nullptr;
    QByteArray pending_;   // rows of the current tick, not yet written
    qint64 written_ = 0;   // bytes in the file, all of them whole rows
    int rows_written_ = 0; // data rows in the file
    int row_count_ = 0;
    int data_rows_ = 0;
    bool failed_ = false; // told the user once; nothing more is written
};

} // namespace ruvo::flight
