// ruvo fly: the ticks of the trace window, in batch.
#include "commands.h"
#include "fly_flight.h"
#include "launch_options.h"
#include "sim/flight/presenter.h"
#include "sim/record/experiment_log.h"
#include "sim/record/run_record.h"

#include <QDir>
#include <QFileInfo>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ruvo::cli {

// Follows the jet usage lines in the overview, so it keeps the same seven-space indent and its
// continuation line sits under the options.
const char* const kFlyUsage =
    "       ruvo fly  [the options of jet] [--longitude DEG] [--coast-elevation 0|5|10|15|20|burnout]\n"
    "                 [--coast-ticks N] [--data FILE] [--json] [--log FILE]\n";

// RUVO_LAUNCH_OPTIONS_HELP is joined in as adjacent string literals; {longitude} is filled by
// fill_defaults when the help is shown, while the other defaults here are written out.
const char* const kFlyHelp =
    "オプション (--name VALUE または --name=VALUE、負の数はそのまま値です):\n" RUVO_LAUNCH_OPTIONS_HELP
    "  --longitude DEG   打上げ地点の経度 (度、10進、西は負、-180～180)。既定値 {longitude}\n"
    "  --coast-elevation 0|5|10|15|20|burnout\n"
    "                    燃焼終了後の仰角 (度、トレース画面の軌道制御; burnout は燃焼終了時点の\n"
    "                    仰角)。既定値 0\n"
    "  --coast-ticks N   燃焼終了後に慣性飛行させるティック数 (1 ティック 7.18 s)。既定値 0\n"
    "  --data FILE       噴射軌道データ (orb_data.csv の形式) を書くファイル。既定値 なし (書かない)\n"
    "  --json            結果を JSON で標準出力に書き、通知は標準エラーに書きます。既定値 なし (文字で書く)\n"
    "                    JSON の慣性飛行の各ティック (coast) には、比力学的エネルギー energy\n"
    "                    (v^2/2 - μ/r、km^2/s^2 = MJ/kg) も書きます。\n"
    "  --log FILE        飛行を実験記録のデータベース (ruvo_log.db など、なければ作ります) に、\n"
    "                    窓のプログラムと同じく 1 件の記録として保存します。既定値 なし (保存しない)\n"
    "\n"
    "燃焼終了時の値と軌道要素、最後の慣性飛行ティックの値を書きます。計算値が発散したとき、\n"
    "またはステップ数が上限に達したときは、その旨を標準エラーに書いて終了コード 1 で終わります。\n"
    "\n"
    "例: ruvo fly --latitude 30.4 --longitude 131 --azimuth 90 --coast-ticks 100 --json\n";

namespace {

// Prints the burnout in text form: reached_texts and element_texts give the values already
// formatted, and each line is label, value, unit.
void print_burnout(std::ostream& out, const flight::BurnoutState& b) {
    const auto line = [&](const char* label, const std::string& value, const char* unit) {
        out << label << value << unit << '\n';
    };
    const flight::ReachedTexts r = flight::reached_texts(b);
    const flight::ElementTexts e = flight::element_texts(b);
    out << "[burnout]\n";
    line("到達速度=", r.txtAttainV, " km/s");
    line("到達高度=", r.txtAttainA, " km");
    line("噴射時間=", r.txtShootT, " s");
    line("比推力=", r.txtIsp, " s");
    line("離心率=", e.txtE, "");
    line("長半径=", e.txtA, " km");
    line("短半径=", e.txtB, " km");
    line("半直弦=", e.txtL, " km");
    line("傾斜角=", e.txtINC, " deg");
    line("昇交点=", e.txtLAN, " deg");
    line("近点角=", e.txtPER, " deg");
    // The period line also carries the hours, minutes and seconds taken from the element texts.
    line("周期=", e.txtPeriod,
         (" s (" + e.txtP[0] + " h " + e.txtP[1] + " min " + e.txtP[2] + " s)").c_str());
    // The latitude and longitude labels come complete from element_texts, so they get no label or
    // unit here.
    out << e.lblLatitude << '\n' << e.lblLongitude << '\n';
    line("飛行経路角=", e.txtFPA, " deg");
    line("飛行方位角=", e.txtAZM, " deg");
}

// `tick` is only the number in the heading; run_fly passes the count of coast reports, so the last
// report of a fully flown --coast-ticks 100 reads as tick 100.
void print_coast(std::ostream& out, const flight::CoastReport& c, int tick) {
    const auto line = [&](const char* label, const std::string& value, const std::string& unit) {
        out << label << value << unit << '\n';
    };
    const flight::CoastTexts t = flight::coast_texts(c);
    out << "[coast tick " << tick << "]\n";
    line("速度=", t.velocity, " km/s");
    line("高度=", t.altitude, " km");
    line("動径=", t.radius, " km");
    line("真近角=", t.angle, " deg");
    line("時間=", t.time, " s (" + t.t[0] + " h " + t.t[1] + " min " + t.t[2] + " s)");
    out << t.latitude << '\n' << t.longitude << '\n';
    line("飛行経路角=", t.fpa, " deg");
    line("飛行方位角=", t.azm, " deg");
}

// Builds the --json result. Every key is always present: collision, failure, burnout and elements
// are JSON null when they do not apply, and coast is an empty array when no coast tick was
// reported.
QJsonObject to_json(const FlyRun& run) {
    QJsonObject o;
    // Counts go out as 64-bit integers so a burn of more than 2^31 steps keeps its full count.
    o[QStringLiteral("steps")] = static_cast<qint64>(run.steps);
    o[QStringLiteral("trajectory_rows")] = static_cast<qint64>(run.trajectory_rows);
    // The JSON names a collision by its phase and a failure by its end's tag.
    o[QStringLiteral("collision")] =
        run.collided() ? QJsonValue(run.in_coast ? QStringLiteral("coast") : QStringLiteral("powered"))
                       : QJsonValue();
    // The failure carries end_tag of the end only for Diverged or StepLimit; a collision is
    // reported apart, not as a failure.
    o[QStringLiteral("failure")] =
        run.failed() ? QJsonValue(QLatin1String(flight::end_tag(run.end))) : QJsonValue();
    if (run.burnout) {
        const flight::BurnoutState& b = *run.burnout;
        const sim::OrbitElements& e = b.elements;
        o[QStringLiteral("burnout")] = QJsonObject{
            {QStringLiteral("speed"), b.speed},
            {QStringLiteral("altitude"), b.altitude},
            {QStringLiteral("burn_time"), b.burn_time},
            {QStringLiteral("isp"), b.isp},
            {QStringLiteral("latitude"), b.latitude},
            {QStringLiteral("longitude"), b.longitude},
            {QStringLiteral("flight_path_angle"), b.flight_path_angle},
            {QStringLiteral("flight_azimuth"), b.flight_azimuth},
        };
        o[QStringLiteral("elements")] = QJsonObject{
            {QStringLiteral("eccentricity"), e.Eccentricity},
            {QStringLiteral("semi_major_axis"), e.SemiMajorAxis},
            {QStringLiteral("semi_minor_axis"), e.SemiMinorAxis},
            {QStringLiteral("semi_latus_rectum"), e.SemiLatusRectum},
            {QStringLiteral("inclination"), e.Inclination},
            {QStringLiteral("ascending_node"), e.AscendingNode},
            {QStringLiteral("perigee_angle"), e.PerigeeArg},
            {QStringLiteral("period"), e.OrbitPeriod},
            {QStringLiteral("true_anomaly"), e.TrueAnomaly},
        };
    } else {
        o[QStringLiteral("burnout")] = QJsonValue();
        o[QStringLiteral("elements")] = QJsonValue();
    }
    // One object per coast report in flight order, the specific energy derived from speed and
    // radius at each.
    QJsonArray coast;
    for (const flight::CoastReport& c : run.coast) {
        coast.append(QJsonObject{
            {QStringLiteral("time"), c.time},
            {QStringLiteral("speed"), c.speed},
            {QStringLiteral("altitude"), c.altitude},
            {QStringLiteral("radius"), c.radius},
            {QStringLiteral("energy"), record::specific_energy(c.speed, c.radius)},
            {QStringLiteral("true_angle"), c.true_angle},
            {QStringLiteral("latitude"), c.sat_lat},
            {QStringLiteral("longitude"), c.sat_lon},
            {QStringLiteral("flight_path_angle"), c.flight_path_angle},
            {QStringLiteral("flight_azimuth"), c.flight_azimuth},
        });
    }
    o[QStringLiteral("coast")] = coast;
    return o;
}

} // namespace

// Parses, checks, flies and reports one launch; every refused argument returns exit 2 before
// anything is flown or written.
int run_fly(const QStringList& args, CliIo& io) {
    // The launch options of jet plus the six of fly; of those six only json takes no value.
    std::vector<OptionSpec> specs(std::begin(kLaunchOptions), std::end(kLaunchOptions));
    specs.push_back({"longitude", true});
    specs.push_back({"coast-elevation", true});
    specs.push_back({"coast-ticks", true});
    specs.push_back({"data", true});
    specs.push_back({"json", false});
    specs.push_back({"log", true});
    std::map<QString, QString> values;
    QString error;
    if (!parse_options(args, specs, values, error)) {
        io.err << "ruvo fly: " << error.toStdString() << "\nusage:\n" << kFlyUsage;
        return kExitUsage;
    }

    // The trace window's options: chkOrbitCont with the ticked optEL, or
    // unticked for the elevation reached at burnout.
    flight::RunSettings settings;
    // Without --coast-elevation the text 0 is used, which ticks the orbit control at elevation 0.
    const QString coast_el = values.count(QStringLiteral("coast-elevation"))
                                 ? values[QStringLiteral("coast-elevation")]
                                 : QStringLiteral("0");
    if (!take_coast_elevation(coast_el, settings)) {
        io.err << "ruvo fly: --coast-elevation は 0、5、10、15、20 か burnout です。\n";
        return kExitUsage;
    }
    long long coast_ticks = 0;
    if (values.count(QStringLiteral("coast-ticks"))) {
        bool ok = false;
        // Surrounding spaces are allowed; a fraction, a non-number or a negative count is refused,
        // and 0 flies no coast.
        coast_ticks = values[QStringLiteral("coast-ticks")].trimmed().toLongLong(&ok);
        if (!ok || coast_ticks < 0) {
            io.err << "ruvo fly: --coast-ticks は 0 以上の整数です。\n";
            return kExitUsage;
        }
    }
    const bool json = values.count(QStringLiteral("json")) > 0;
    const bool data = values.count(QStringLiteral("data")) > 0;
    // --data= leaves an empty name, which is refused; the trajectory data is asked for only when
    // --data is given.
    if (data && values[QStringLiteral("data")].isEmpty()) {
        io.err << "ruvo fly: --data のファイル名がありません。\n";
        return kExitUsage;
    }
    settings.chkOrbitData = data;
    const bool keep = values.count(QStringLiteral("log")) > 0;
    const QString log_path = values[QStringLiteral("log")];
    // A name of spaces only is refused as well.
    if (keep && log_path.trimmed().isEmpty()) {
        io.err << "ruvo fly: --log のファイル名がありません。\n";
        return kExitUsage;
    }
    // A missing or empty file passes, its size reading 0, and the log then creates the database; a
    // file with content must already be a database, so a JSON log is never written over.
    if (keep && QFileInfo(log_path).size() > 0 && !record::is_database_file(log_path)) {
        io.err << "ruvo fly: --log は実験記録のデータベース (ruvo_log.db など) です。JSON の記録は "
                  "ruvo log import で取り込めます: "
               << log_path.toStdString() << '\n';
        return kExitUsage;
    }

    // The texts and a fresh state come first, and the step cap is set before refuse_launch because
    // its burn-length check compares with s.MaxBurnSteps.
    LaunchTexts texts;
    take_launch_options(values, texts);
    sim::SimState s = fresh_state();
    if (!take_max_steps(values, s, error)) {
        io.err << "ruvo fly: " << error.toStdString() << '\n';
        return kExitUsage;
    }
    // true asks for the thrust test, unlike jet: a rocket that cannot lift off is refused here
    // instead of being flown.
    if (auto refused = refuse_launch(s, texts, true)) {
        io.err << terminal_text(*refused) << '\n';
        return kExitUsage;
    }

    // The burnout's report comes before the coast's notices.
    struct PrintBurnout : flight::FlightObserver {
        std::ostream* out = nullptr;
        void burned_out(const flight::BurnoutState& b) override {
            if (out) print_burnout(*out, b);
        }
    } print;
    // In JSON mode the observer prints nothing, so standard output holds only the JSON document.
    if (!json) print.out = &io.out;
    // Notices go to standard output in text form and to standard error with --json; critical ones
    // always go to standard error.
    PrintMessages messages(json ? io.err : io.out, &io.err);
    // The recorder is built around print; with --log it is the observer the flight reports to,
    // otherwise print hears the flight itself.
    record::RunRecording record(&print);
    const FlyRun run =
        fly_launch(s, settings, coast_ticks,
                   data ? std::optional<QString>(values[QStringLiteral("data")]) : std::nullopt, messages,
                   keep ? static_cast<flight::FlightObserver*>(&record) : &print);
    // Only the last coast tick is printed in text form; the JSON holds every one.
    if (!json && !run.coast.empty())
        print_coast(io.out, run.coast.back(), static_cast<int>(run.coast.size()));
    if (json) {
        io.out << QJsonDocument(to_json(run)).toJson(QJsonDocument::Indented).toStdString();
    }
    bool kept = true;
    if (keep) {
        // As the windows keep it: the next number, the default name; an old
        // ruvo_log.json beside the log is imported at its opening.
        record::RunRecord flown = record::record_of(record.finished());
        // The second path names the old JSON log in the database's directory.
        record::ExperimentLog log(log_path, QFileInfo(log_path).dir().filePath(record::kOldLogFileName));
        const record::LogResult r = log.put(flown);
        // The notice and the saved line go to standard error with --json or when the put failed,
        // so standard output keeps only the document.
        std::ostream& to = json || !r.ok ? io.err : io.out;
        if (!r.notice.isEmpty()) to << terminal_text(r.notice) << '\n';
        kept = r.ok;
        if (kept)
            to << "実験記録 " << log_path.toStdString() << " に番号 " << flown.id
               << " で保存しました: " << terminal_name(flown.name) << '\n';
    }
    // A collision alone still exits 0; a failed trajectory file, a diverged or step-capped flight,
    // or a record that was not kept exits 1.
    return run.data_failed || run.failed() || !kept ? kExitFailed : kExitOk;
}

} // namespace ruvo::cli
