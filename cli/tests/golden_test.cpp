// Whole outputs of the command line held byte for byte: what ruvo jet, ruvo
// fly (text and JSON) and ruvo search print, and the trajectory file ruvo fly
// writes, for the default launch and launches that reach the other ends of a
// flight (an open orbit, a collision in the coast, a launch from altitude).
//
// Any change to the engine, its presenter or the file writer that moves one
// printed digit or one byte fails here, naming the case. After a change that
// is meant to move them, RUVO_GOLDEN_UPDATE=1 rewrites the expected files;
// the diff of tests/golden/ then shows every moved figure for review.
#include "cli/commands.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <sstream>

namespace ruvo::cli {
namespace {

struct GoldenCase {
    const char* name;
    QStringList args; // "{data}" stands for the trajectory file in a fresh folder
};

const QString kGoldenDir = QStringLiteral(RUVO_SOURCE_DIR "/cli/tests/golden/");

QByteArray read_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing: ") + path.toUtf8() + ")";
}

void check_or_update(const QString& path, const QByteArray& got, const char* name) {
    if (qEnvironmentVariableIsSet("RUVO_GOLDEN_UPDATE")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(got);
        return;
    }
    const QByteArray want = read_bytes(path);
    if (want == got) return;
    // The first line that differs, so that the failure names the moved figure.
    const QList<QByteArray> w = want.split('\n'), g = got.split('\n');
    qsizetype i = 0;
    while (i < w.size() && i < g.size() && w[i] == g[i])
        ++i;
    ADD_FAILURE() << name << ": " << path.toStdString() << " differs at line " << i + 1
                  << "\n  expected: " << (i < w.size() ? w[i].toStdString() : "(end)")
                  << "\n  got:      " << (i < g.size() ? g[i].toStdString() : "(end)");
}

TEST(Golden, OutputsAndTrajectoryFilesAreUnchanged) {
    const QStringList tanegashima{"--latitude", "30.4", "--longitude", "131",
                                  "--azimuth",  "90",   "--elevation", "80"};
    const QStringList hyperbola{"--exhaust",   "8000", "--ratio",   "0.05",
                                "--elevation", "30",   "--azimuth", "100"};
    const GoldenCase cases[] = {
        {"jet_default", {"jet"}},
        {"jet_tanegashima", QStringList{"jet"} + tanegashima},
        {"jet_hyperbola", QStringList{"jet"} + hyperbola},
        {"fly_default_json", {"fly", "--coast-ticks", "300", "--json", "--data", "{data}"}},
        {"fly_default_text", {"fly", "--coast-ticks", "50"}},
        {"fly_tanegashima", QStringList{"fly"} + tanegashima +
                                QStringList{"--coast-elevation", "burnout", "--coast-ticks", "200", "--json",
                                            "--data", "{data}"}},
        {"fly_hyperbola",
         QStringList{"fly"} + hyperbola +
             QStringList{"--coast-elevation", "10", "--coast-ticks", "100", "--json", "--data", "{data}"}},
        {"fly_southwest",
         {"fly", "--latitude", "-33", "--longitude", "-70", "--azimuth", "200", "--elevation", "60", "--mass",
          "60000", "--flow", "300", "--coast-elevation", "20", "--coast-ticks", "3000"}},
        {"fly_collision",
         {"fly",    "--latitude",    "5",      "--longitude", "-52",       "--elevation", "88",
          "--mass", "90000",         "--flow", "400",         "--exhaust", "2500",        "--ratio",
          "0.3",    "--coast-ticks", "2000",   "--json",      "--data",    "{data}"}},
        {"fly_altitude",
         {"fly", "--altitude", "300", "--velocity", "7.5", "--elevation", "5", "--azimuth", "0",
          "--coast-ticks", "300", "--json"}},
        {"search_default", {"search", "--threads", "2"}},
        {"search_30000", {"search", "--mass", "30000", "--from", "84", "--to", "86", "--threads", "2"}},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString data = dir.filePath(QStringLiteral("orb_data.csv"));
        QStringList args = c.args;
        const bool writes_data = args.contains(QStringLiteral("{data}"));
        args.replaceInStrings(QStringLiteral("{data}"), data);

        std::ostringstream out, err;
        CliIo io{out, err};
        const int status = run_cli(args, io);
        const QByteArray got = "status " + QByteArray::number(status) + "\n--- stdout\n" +
                               QByteArray::fromStdString(out.str()) + "--- stderr\n" +
                               QByteArray::fromStdString(err.str());
        const QString base = kGoldenDir + QString::fromLatin1(c.name);
        check_or_update(base + QStringLiteral(".out"), got, c.name);
        if (writes_data) check_or_update(base + QStringLiteral(".csv"), read_bytes(data), c.name);
    }
}

} // namespace
} // namespace ruvo::cli
