// The 実験記録 window over a log of a thousand full runs: ticking every run
// (全て選択) until the charts show. The log is read on its keeper's thread;
// the charts draw the first kMaxChartRuns ticked runs, thinned to the
// window's pixels, so that the time and the memory stay those of a few dozen
// runs however many are ticked. Goal: under a second, and the whole program
// under 300 MB (measured with /usr/bin/time -v on this benchmark).
//
// Measured on a 2-core machine shared with other builds (load 12): 1000
// runs ticked, 50 drawn on the tab of all five charts, 0.98 s until the
// charts show (0.39 s of it on the window's thread, making the charts); the
// whole program, the 1000 runs kept first included, at most 148 MB.
#include "base/testing/recorders.h"
#include "record_runs.h"
#include "sim/record/experiment_log.h"
#include "sim/record/log_keeper.h"
#include "sim/record/ui/frm_record.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

using namespace ruvo;

void TickAllRuns(benchmark::State& st) {
    QTemporaryDir dir;
    const QString path = dir.filePath(record::kLogFileName);
    {
        record::ExperimentLog log(path);
        if (!bench::fill_log(log, bench::full_run(), st.range(0))) {
            st.SkipWithError("the log could not be filled");
            return;
        }
    }
    record::LogKeeper keeper(path);
    testing::RecordingMessages messages;
    record::FrmRecord window(keeper, messages);
    window.show();
    window.reload();
    keeper.wait();
    for (auto _ : st) {
        window.tick_all(true);
        keeper.wait();
        QCoreApplication::processEvents();
        st.PauseTiming();
        window.tick_all(false);
        st.ResumeTiming();
    }
    st.counters["runs"] = static_cast<double>(window.runs().size());
}
BENCHMARK(TickAllRuns)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
