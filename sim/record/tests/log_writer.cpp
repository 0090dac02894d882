// A program that keeps runs into an experiment log, for the test of several
// programs keeping at once: log_writer LOG COUNT TAG keeps COUNT small runs
// named "TAG 0" ... one keep (one transaction) each, and fails at the first
// keep that fails.
#include "record_fixture.h"
#include "sim/record/experiment_log.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    using namespace ruvo::record;
    ExperimentLog log(QString::fromLocal8Bit(argv[1]));
    const int count = QByteArray(argv[2]).toInt();
    for (int i = 0; i < count; ++i) {
        RunRecord run =
            testing::small_run(0, QStringLiteral("%1 %2").arg(QString::fromLocal8Bit(argv[3])).arg(i));
        const LogResult r = log.put(run);
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", r.notice.toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
