// ruvo plot: the experiment log's charts of launches flown as `ruvo fly`
// flies them, or of runs saved in a log file.
#include "base/qt_text.h"
#include "commands.h"
#include "fly_flight.h"
#include "launch_options.h"
#include "log_files.h"
#include "sim/flight/presenter.h"
#include "sim/record/experiment_log.h"
#include "sim/record/recorder.h"

#include "base/files.h"

#include <QFileInfo>

#include <array>
#include <memory>
#include <sstream>

namespace ruvo::cli {

// Printed by usage_error under its "usage:" line. There are two forms: flights built from launch
// options, and runs drawn from a log file.
const char* const kPlotUsage =
    "       ruvo plot [the options of jet and --longitude DEG, each a comma list]\n"
    "                 [--coast-elevation 0|5|10|15|20|burnout] [--coast-ticks N]\n"
    "                 --out FILE [--chart NAME] [--size WxH]\n"
    "       ruvo plot --log FILE [--runs ID,ID...] --out FILE [--chart NAME] [--size WxH]\n";

const char* const kPlotHelp =
    "オプション (--name VALUE または --name=VALUE、負の数はそのまま値です):\n"
    "打上げの値は fly と同じです。--latitude から --exhaust と --longitude はカンマで区切った並び\n"
    "(例 --elevation 80,85,90) にでき、並びの値のすべての組合せを 1 回ずつ飛ばします (12 "
    "通りまで)。\n" RUVO_LAUNCH_OPTIONS_HELP
    "  --longitude DEG   打上げ地点の経度 (度、10進、西は負、-180～180)。既定値 {longitude}\n"
    "  --coast-elevation 0|5|10|15|20|burnout\n"
    "                    燃焼終了後の仰角 (度、トレース画面の軌道制御; burnout は燃焼終了時点の\n"
    "                    仰角)。既定値 0\n"
    "  --coast-ticks N   燃焼終了後に慣性飛行させるティック数 (1 ティック 7.18 s、0～100000)。\n"
    "                    既定値 1000 (約 2 時間。既定の打上げでは軌道のおよそ 4 分の 1)\n"
    "  --log FILE        打上げの代わりに、実験記録のファイル (ruvo_log.db、実験記録画面で保存した\n"
    "                    JSON、以前の ruvo_log.json) の記録を描きます。ファイルは読むだけです。\n"
    "                    打上げの値とは一緒に使えません。既定値 なし (打上げの値で飛ばす)\n"
    "  --runs ID,...     --log のファイルから描く記録の番号。既定値 すべての記録 (一度に描くのは\n"
    "                    50 件までで、それより多いときは初めの 50 件)\n"
    "  --chart NAME      all (5 つのグラフ)、altitude (高度)、speed (速度)、energy (比力学的エネルギー)、\n"
    "                    profile (高度と地上距離)、track (地上軌跡)。既定値 all\n"
    "  --size WxH        図の大きさ (ピクセル、幅も高さも 200～10000)。軸や凡例が入らないほど小さい\n"
    "                    大きさは、そのグラフの最小の大きさを添えて断ります (all は 5 つのグラフが\n"
    "                    並ぶので大きめです)。既定値 all は 1800x1100、ほかは 1000x650\n"
    "  --out FILE        書く図のファイル (.png か .svg)。読む --log のファイルには書きません。\n"
    "                    既定値 なし (必ず与えます)\n"
    "\n"
    "各打上げを fly と同じ刻みで飛ばし、記録して、重ねたグラフを書きます。打上げの名前は実験記録の\n"
    "初期の名前です。図を書けなかったとき、計算値が発散したとき、ステップ数が上限に達したときは\n"
    "終了コード 1 です。\n"
    "\n"
    "例: ruvo plot --elevation 80,85,90 --out cmp.png\n";

namespace {

// The largest number of launch combinations flown for one picture.
constexpr int kMaxRuns = 12;
// The range of --coast-ticks is 0 to this value; 1000 ticks are used when the option is absent.
constexpr long long kMaxCoastTicks = 100000;
constexpr long long kDefaultCoastTicks = 1000;
// The bounds of each side of --size. Each chart's own minimum can raise the lower bound.
constexpr int kMinSide = 200, kMaxSide = 10000; // px

// The launch options that take a comma list, in the parameter window's order.
constexpr std::array<const char*, 10> kListOptions = {"latitude", "longitude", "altitude", "velocity",
                                                      "azimuth",  "elevation", "mass",     "ratio",
                                                      "flow",     "exhaust"};
// --chart must equal one of these after trimming. The comparison is exact, so "All" is refused.
const char* const kChartNames[] = {"all", "altitude", "speed", "energy", "profile", "track"};

int usage_error(CliIo& io, const QString& what) {
    io.err << "ruvo plot: " << terminal_text(what) << "\nusage:\n" << kPlotUsage;
    return kExitUsage;
}

int refuse(CliIo& io, const QString& what) {
    io.err << "ruvo plot: " << terminal_text(what) << '\n';
    return kExitUsage;
}

// "1800x1100": the size, or nothing.
std::optional<QSize> parse_size(const QString& text) {
    // Lowercasing lets "1800X1100" pass. Exactly one 'x' is needed, and "800x" fails because the
    // empty height does not convert. Only 1 to kMaxSide is checked here; the caller applies the
    // chart's minimum.
    const QStringList parts = text.trimmed().toLower().split('x');
    if (parts.size() != 2) return std::nullopt;
    bool ok_w = false, ok_h = false;
    const int w = parts[0].toInt(&ok_w), h = parts[1].toInt(&ok_h);
    if (!ok_w || !ok_h || w < 1 || w > kMaxSide || h < 1 || h > kMaxSide) return std::nullopt;
    return QSize(w, h);
}

// The items of a comma list, trimmed; nothing when one is empty.
std::optional<QStringList> list_items(const QString& text) {
    // "80, 85" gives ["80", "85"], while "80,,90" or a trailing comma gives nothing, so the caller
    // can name the offending option.
    QStringList items = text.split(',');
    for (QString& item : items) {
        item = item.trimmed();
        if (item.isEmpty()) return std::nullopt;
    }
    return items;
}

// The notices of a run, each on its own line under the run's line.
class IndentedMessages : public Messages {
  public:
    IndentedMessages(std::ostream& out, std::ostream& failures) : out_(out), failures_(failures) {}

  protected:
    // Critical notices go to the failure stream and all others to the buffered stream. Lines are
    // split after CRLF is turned into LF, so no stray carriage return reaches the terminal, and
    // each line is indented four spaces beneath its run's line.
    void show_box(const std::string& text, MsgIcon icon, const std::string&) override {
        std::ostream& to = icon == MsgIcon::Critical ? failures_ : out_;
        for (const QString& line :
             QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split('\n'))
            to << "    " << line.toStdString() << '\n';
    }

  private:
    std::ostream& out_;
    std::ostream& failures_;
};

// One line of what a run did: what its burn reached, its coast, and how it
// ended when not as asked (a collision, a flight that diverged).
std::string run_line(const record::RunRecord& run, const FlyRun& flown) {
    // The coast is reported as the number of ticks flown after burnout. A run that never reached
    // burnout says so instead.
    std::ostringstream line;
    line << "  " << terminal_name(run.name) << ": ";
    if (flown.burnout) {
        const flight::ReachedTexts r = flight::reached_texts(*flown.burnout);
        line << "到達速度 " << r.txtAttainV << " km/s、到達高度 " << r.txtAttainA << " km、慣性飛行 "
             << flown.coast.size() << " ティック";
    } else {
        line << "燃焼終了に至らず";
    }
    if (run.end != flight::FlightEnd::Closed) line << " (" << flight::end_text(run.end) << ")";
    return line.str();
}

// Two parallel vectors: entry i of labels describes the launch in entry i of texts.
struct Launches {
    std::vector<LaunchTexts> texts;
    std::vector<QString> labels; // the values given, e.g. "--elevation 80 --mass 30000"
};

// Every combination of the launch options' lists, the last option varying
// fastest; a usage error's text in `error` for an empty item or more than
// kMaxRuns combinations.
std::optional<Launches> combinations(const std::map<QString, QString>& values, QString& error) {
    // Lists are collected in kListOptions order, which is the parameter window's order. Options
    // that were not given are left out, so they keep the defaults.
    std::vector<std::pair<QString, QStringList>> lists;
    long long count = 1;
    for (const char* name : kListOptions) {
        const auto it = values.find(QLatin1String(name));
        if (it == values.end()) continue;
        const std::optional<QStringList> items = list_items(it->second);
        if (!items) {
            error = QStringLiteral("--%1 の並びに空の値があります: %2").arg(QLatin1String(name), it->second);
            return std::nullopt;
        }
        lists.emplace_back(QLatin1String(name), *items);
        count *= items->size();
        // The product stops growing once it passes kMaxRuns, so it cannot overflow, and the
        // message says "or more". Example: five elevations then three masses gives 15, which is
        // refused.
        if (count > kMaxRuns) break;
    }
    if (count > kMaxRuns) {
        error = QStringLiteral("打上げの組合せが多すぎます (%1 通り以上)。一度に描けるのは %2 通りまでです。")
                    .arg(count)
                    .arg(kMaxRuns);
        return std::nullopt;
    }
    Launches out;
    // k is read as a mixed-radix number, with the last list as the lowest digit. With elevations
    // 80,85 and masses 20000,30000: k=1 gives 80 and 30000, and k=2 gives 85 and 20000. prepend
    // keeps the labels in list order.
    for (long long k = 0; k < count; ++k) {
        std::map<QString, QString> one;
        QStringList label;
        long long rest = k;
        for (auto it = lists.rbegin(); it != lists.rend(); ++it) {
            const QString& value = it->second[static_cast<qsizetype>(rest % it->second.size())];
            rest /= it->second.size();
            one[it->first] = value;
            label.prepend(QStringLiteral("--%1 %2").arg(it->first, value));
        }
        // Options absent from `one` keep their LaunchTexts defaults. With no lists at all, count
        // is 1 and the single launch is labelled "既定値".
        LaunchTexts texts;
        take_launch_options(one, texts);
        out.texts.push_back(texts);
        out.labels.push_back(label.isEmpty() ? QStringLiteral("既定値") : label.join(' '));
    }
    return out;
}

} // namespace

// Every option here takes a value. The checks run in this order: the output file, chart and size;
// then either runs from --log or launches that are checked and flown; and last the picture, which
// is written once for all runs.
int run_plot(const QStringList& args, CliIo& io) {
    std::vector<OptionSpec> specs(std::begin(kLaunchOptions), std::end(kLaunchOptions));
    for (const char* name :
         {"longitude", "coast-elevation", "coast-ticks", "log", "runs", "chart", "size", "out"})
        specs.push_back({name, true});
    std::map<QString, QString> values;
    QString error;
    if (!parse_options(args, specs, values, error)) return usage_error(io, error);
    const auto given = [&](const char* name) { return values.count(QLatin1String(name)) > 0; };
    const auto value = [&](const char* name) {
        const auto it = values.find(QLatin1String(name));
        return it == values.end() ? QString() : it->second;
    };

    // What to write, checked before anything flies.
    if (!given("out") || value("out").trimmed().isEmpty())
        return usage_error(io, QStringLiteral("--out で書くファイル (.png か .svg) を与えてください。"));
    const QString out = value("out");
    const QString suffix = QFileInfo(out).suffix().toLower();
    if (suffix != QStringLiteral("png") && suffix != QStringLiteral("svg"))
        return usage_error(io, QStringLiteral("--out のファイルは .png か .svg です: ") + out);
    const QString chart = given("chart") ? value("chart").trimmed() : QStringLiteral("all");
    if (std::find(std::begin(kChartNames), std::end(kChartNames), chart.toStdString()) ==
        std::end(kChartNames))
        return usage_error(io, QStringLiteral("--chart は all、altitude、speed、energy、profile、track "
                                              "のどれかです: ") +
                                   chart);
    // The default size depends on the chart, larger for all, which lays out five charts. It is
    // replaced only by a valid --size.
    QSize size = chart == QStringLiteral("all") ? QSize(1800, 1100) : QSize(1000, 650);
    // The chart's own smallest picture, which its axes and legends need.
    const QSize least = io.charts ? io.charts->minimum_size(chart).expandedTo(QSize(kMinSide, kMinSide))
                                  : QSize(kMinSide, kMinSide);
    if (given("size")) {
        const std::optional<QSize> s = parse_size(value("size"));
        if (!s)
            return usage_error(
                io, QStringLiteral("--size は 幅x高さ (ピクセル、%1x%2～%3x%3、例 1800x1100) です: %4")
                        .arg(least.width())
                        .arg(least.height())
                        .arg(kMaxSide)
                        .arg(value("size")));
        // parse_size accepts sizes down to 1 pixel, so a size that is in range but below the
        // chart's minimum is refused here.
        if (s->width() < least.width() || s->height() < least.height())
            return usage_error(io, QStringLiteral("--size は %1 の図では %2x%3 以上です: %4")
                                       .arg(chart)
                                       .arg(least.width())
                                       .arg(least.height())
                                       .arg(value("size")));
        size = *s;
    }
    // Never over a file it reads, and never a flight for a folder that is not there.
    if (given("log") && same_file(out, value("log")))
        return usage_error(
            io, QStringLiteral("--out が --log のファイルと同じです。別の名前を与えてください: ") + out);
    // The folder is checked before any log is read or any launch is flown, so a wrong path fails
    // at once.
    if (!QFileInfo(QFileInfo(out).absolutePath()).isDir())
        return usage_error(io, QStringLiteral("--out のフォルダーがありません: ") +
                                   QFileInfo(out).absolutePath());

    std::vector<record::RunRecord> runs;
    bool failed = false;
    if (given("log")) {
        // With --log, every option outside these five is refused, coast options included. The map
        // is sorted, so the alphabetically first offending name is the one reported.
        for (const auto& [name, v] : values) {
            if (name != QStringLiteral("log") && name != QStringLiteral("runs") &&
                name != QStringLiteral("out") && name != QStringLiteral("chart") &&
                name != QStringLiteral("size"))
                return usage_error(io, QStringLiteral("--log は打上げの値と一緒に使えません: --") + name);
        }
        QList<qint64> ids; // in the order given, each once
        if (given("runs") && !parse_run_ids(value("runs"), ids, error)) return usage_error(io, error);
        LogFileReader reader(value("log"));
        if (!reader.read(error)) return refuse(io, error);
        // An empty log is refused rather than drawn as an empty picture.
        if (reader.heads().empty()) return refuse(io, QStringLiteral("記録がありません: ") + value("log"));
        if (!reader.check_ids(ids, error)) return refuse(io, error);
        // The first kMaxChartRuns of those asked for (all: the log's order).
        std::vector<std::int64_t> drawn(ids.begin(), ids.end());
        // With no --runs, every run is drawn in the log's order, and the list is then cut to
        // kMaxChartRuns. left_out is the number dropped, which is reported after the list.
        if (drawn.empty())
            for (const record::RunRecord& r : reader.heads())
                drawn.push_back(r.id);
        const std::size_t left_out =
            drawn.size() > record::kMaxChartRuns ? drawn.size() - record::kMaxChartRuns : 0;
        drawn.resize(drawn.size() - left_out);
        QString why;
        // Each run's series is thinned against twice the picture width in points, for example 2000
        // for a width of 1000 pixels.
        const std::size_t points = 2 * static_cast<std::size_t>(size.width());
        if (!reader.source(drawn)(
                [&](record::RunRecord&& run) {
                    run.series = record::thinned(run.series, points);
                    runs.push_back(std::move(run));
                    return true;
                },
                why))
            return refuse(io, why);
        io.out << "記録 (" << value("log").toStdString() << "):\n";
        for (const record::RunRecord& run : runs)
            io.out << "  " << run.id << ". " << terminal_name(run.name) << '\n';
        if (left_out > 0)
            io.out << "  ほかの " << left_out << " 件は描きません (一度に描くのは " << record::kMaxChartRuns
                   << " 件まで。--runs で選べます)。\n";
    } else {
        // --runs selects from a log, so it has no meaning for launches.
        if (given("runs")) return usage_error(io, QStringLiteral("--runs は --log と一緒に使います。"));
        flight::RunSettings settings;
        // With no --coast-elevation the value "0" is used, which matches the default in the help.
        if (!take_coast_elevation(given("coast-elevation") ? value("coast-elevation") : QStringLiteral("0"),
                                  settings))
            return refuse(io, QStringLiteral("--coast-elevation は 0、5、10、15、20 か burnout です。"));
        long long coast_ticks = kDefaultCoastTicks;
        if (given("coast-ticks")) {
            bool ok = false;
            coast_ticks = value("coast-ticks").trimmed().toLongLong(&ok);
            // Anything outside 0 to kMaxCoastTicks, or anything not a whole number, is refused
            // before any launch is checked.
            if (!ok || coast_ticks < 0 || coast_ticks > kMaxCoastTicks)
                return refuse(
                    io, QStringLiteral("--coast-ticks は 0 から %1 までの整数です。").arg(kMaxCoastTicks));
        }
        const std::optional<Launches> launches = combinations(values, error);
        if (!launches) return usage_error(io, error);

        // Every launch checked as `ruvo fly` checks it before any flies.
        std::vector<sim::SimState> states;
        bool refused = false;
        // Every launch gets its own fresh state and the same thrust test as `ruvo fly`. All
        // refusals are printed, not only the first, and nothing flies if any launch was refused.
        for (std::size_t i = 0; i < launches->texts.size(); ++i) {
            sim::SimState s = fresh_state();
            // The --max-steps value is the same for every launch, so a bad value fails on the
            // first launch.
            if (!take_max_steps(values, s, error)) return refuse(io, error);
            if (const auto why = refuse_launch(s, launches->texts[i], true)) {
                io.err << "ruvo plot: 打上げ " << i + 1 << " (" << launches->labels[i].toStdString()
                       << ") は飛ばせません:\n"
                       << terminal_text(*why) << '\n';
                refused = true;
            }
            states.push_back(s);
        }
        if (refused) return kExitUsage;

        io.out << "打上げ:\n";
        for (std::size_t i = 0; i < states.size(); ++i) {
            // Each flight's notices are buffered and printed after its summary line, so they
            // appear under it. Critical notices go directly to standard error as they happen.
            record::RunRecording record;
            std::ostringstream notices;
            IndentedMessages messages(notices, io.err);
            const FlyRun flown =
                fly_launch(states[i], settings, coast_ticks, std::nullopt, messages, &record);
            record::RunRecord run = record::record_of(record.finished());
            // Runs are numbered from 1 in launch order and take the default trace name built from
            // that number and the launch.
            run.id = static_cast<std::int64_t>(i) + 1;
            run.name = to_qstring(record::default_name(record::RunKind::Trace, run.id, run.launch));
            io.out << run_line(run, flown) << '\n' << notices.str();
            // A failed flight does not stop the others or the picture. It only makes the final
            // exit code kExitFailed once the picture has been written.
            failed = failed || flown.failed();
            runs.push_back(std::move(run));
        }
    }

    // io.charts is null in main's Qt Core setup. It is tested only here, after the flights, so a
    // run without a chart writer still flies before it fails.
    if (!io.charts) {
        io.err << "ruvo plot: この ruvo は図を書けません。\n";
        return kExitFailed;
    }
    QString why;
    if (!io.charts->write(chart, runs, size, out, why)) {
        io.err << "ruvo plot: " << terminal_text(why) << '\n';
        return kExitFailed;
    }
    io.out << "書きました: " << out.toStdString() << " (" << chart.toStdString() << "、" << size.width()
           << "x" << size.height() << "、" << runs.size() << " 本)\n";
    // A successful write still exits with kExitFailed when any flight failed.
    return failed ? kExitFailed : kExitOk;
}

} // namespace ruvo::cli
