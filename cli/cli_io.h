#pragma once
// What a command of `ruvo` writes to: standard output and standard error as
// streams (tests pass string streams), and the Messages port by printing.
#include "base/ports.h"

#include <QString>

#include <ostream>

namespace ruvo::cli {

struct CliIo {
    std::ostream& out;
    std::ostream& err;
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
    void show(const QString& text, MsgIcon icon, const QString& title) override;

  private:
    std::ostream& to_;
    std::ostream* failures_;
};

// A text as UTF-8, CR LF turned into plain line ends.
std::string terminal_text(const QString& text);

} // namespace ruvo::cli
