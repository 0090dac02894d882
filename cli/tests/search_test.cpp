// ruvo search: its options, its refusals and the search without lift-off.
#include "cli/commands.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ruvo::cli {
namespace {

// One run of the dispatcher: its exit status and all it wrote to standard output and standard
// error.
struct Outcome {
    int status;
    std::string out, err;
};

// Puts "search" before the given words and captures both streams in memory, so neither stream is a
// terminal.
Outcome search(const QStringList& args) {
    std::ostringstream out, err;
    CliIo io{out, err};
    QStringList all{QStringLiteral("search")};
    all += args;
    const int status = run_cli(all, io);
    return {status, out.str(), err.str()};
}

TEST(SearchCommand, Refusals) {
    struct Case {
        QStringList args;
        std::string err; // the start of standard error
    };
    // With "abc" as the mass and 0 as the elevation, the mass is the one named. After "--mass",
    // "--threads" is taken as the missing value, not as an option of its own.
    const Case cases[] = {
        {{"--mass", "9000"}, "引数が不正です。(質量)"},
        {{"--mass", "abc", "--elevation", "0"}, "引数が不正です。(質量)"},
        {{"--elevation", "0"}, "引数が不正です。(仰角)"},
        {{"--elevation", "95"}, "引数が不正です。(仰角)"},
        {{"--from", "85", "--to", "91"}, "引数が不正です。(仰角)"},
        {{"--from", "86", "--to", "85"}, "引数が不正です。(仰角)"},
        {{"--from", "85"}, "ruvo search: --from と --to は組で指定します。"},
        {{"--elevation", "85", "--to", "86"},
         "ruvo search: --elevation と --from/--to は一緒には使えません。"},
        {{"--threads", "0"}, "ruvo search: --threads は 1 から 256 までの整数です。"},
        {{"--threads", "two"}, "ruvo search: --threads は 1 から 256 までの整数です。"},
        {{"--speed", "3"}, "ruvo search: 不明なオプションです: --speed"},
        {{"--mass", "--threads", "2"}, "ruvo search: --mass の値がありません。"},
    };
    for (const Case& c : cases) {
        const Outcome r = search(c.args);
        EXPECT_EQ(r.status, kExitUsage) << c.args.join(' ').toStdString();
        // rfind from position 0 looks only at the start, so it gives 0 just when standard error
        // begins with the expected text.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.args.join(' ').toStdString() << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args.join(' ').toStdString();
    }
}

TEST(SearchCommand, NoLiftOff) {
    // These numbers should end the search at once, with success and the no-lift-off line on
    // standard output.
    const Outcome r = search({"--mass", "20000", "--elevation", "4", "--threads", "2"});
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.out, "離陸不可!!!\n");
    EXPECT_EQ(r.err, "") << "no progress on a stream that is not a terminal";
}

TEST(SearchCommand, ListedInTheHelp) {
    std::ostringstream out, err;
    CliIo io{out, err};
    EXPECT_EQ(run_cli({"--help"}, io), kExitOk);
    EXPECT_NE(out.str().find("ruvo search [--mass KG]"), std::string::npos);
}

} // namespace
} // namespace ruvo::cli
