#pragma once
// What a command of `ruvo` writes to: standard output and standard error as
// streams (tests pass string streams), the Messages port by printing, and
// the charts of `ruvo plot` through a writer that the program passes in (the
// commands draw nothing themselves).
#include "base/ports.h"

#include <QSize>
#include <QString>

#include <ostream>
#include <vector>

namespace ruvo::record {
struct RunRecord;
}

namespace ruvo::cli {

// Draws the experiment log's charts into a file: in the program the Qt
// Charts of the 実験記録 window (cli/ui/chart_file_writer.h), in tests a
// recorder.
class ChartWriter {
  public:
    virtual ~ChartWriter() = default;
    // Writes the chart `chart` (a --chart name: "all", "altitude", "speed",
    // "energy", "profile" or "track") of `runs`, overlaid, at `size` pixels to
    // `path`, a PNG or an SVG by its suffix. False with the reason in `why`.
    virtual bool write(const QString& chart, const std::vector<record::RunRecord>& runs, QSize size,
                       const QString& path, QString& why) = 0;
    // The smallest picture of the chart `chart` that write() draws at the
    // size asked, pixels.
    virtual QSize minimum_size(const QString& chart) const = 0;
};

struct CliIo {
    std::ostream& out;
    std::ostream& err;
    ChartWriter* charts = nullptr; // none: `ruvo plot` cannot draw
};

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1; // the run went through but something asked for was not done
constexpr int kExitUsage = 2;  // a refused value or an unknown option: nothing run, nothing written

// Prints each message's text on its own line(s), CR LF turned into line ends.
// A failure (critical icon: the flight's state stopped being finite, the step
// cap) goes to `failures` when given.
class PrintMessages : public Messages {
  public:
    explicit PrintMessages(std::ostream& to, std::ostream* failures = nullptr)
        : to_(to), failures_(failures) {}

  protected:
    void show_box(const std::string& text, MsgIcon icon, const std::string& title) override;

  private:
    std::ostream& to_;
    std::ostream* failures_;
};

// A text as UTF-8, CR LF turned into plain line ends.
std::string terminal_text(const QString& text);
// A name (of a run, from a log anyone may have written) as UTF-8 for one
// line of a terminal: control characters, which could move the cursor,
// recolour or clear the terminal, and the marks that turn the direction of
// text are shown as escapes (\x1b, \t, \u202e) instead.
std::string terminal_name(const QString& name);

} // namespace ruvo::cli
