/*
 * Dispatches the words after `ruvo` to one of the subcommands in a fixed table, and prints the
 * overview, the usage lines and each command's help. run_cli looks the first word up in kCommands,
 * answers --help or -h itself, and otherwise hands the remaining words and the streams to that
 * command's run function. Help texts carry {name} placeholders that fill_defaults replaces with
 * the default launch's and a default lab state's values, so the shown defaults follow those
 * sources. Message texts and names meant for a terminal pass through terminal_text and
 * terminal_name.
 */
#include "commands.h"
#include "search.h"

#include "sim/params/default_launch.h"
#include "thrustlab/lab_state.h"

#include <string>
#include <string_view>

namespace ruvo::cli {

namespace {

// One line per subcommand.
const Command kCommands[] = {
    {"jet", "噴射実験: 推力ウィンドウの jet exp と同じ1回の動力飛行を行い、噴射結果と軌道要素を表示します。",
     kJetUsage, kJetHelp, run_jet},
    {"fly", "飛行: トレース画面と同じ刻みで燃焼終了まで飛ばし、到達値と軌道要素、慣性飛行の値を表示します。",
     kFlyUsage, kFlyHelp, run_fly},
    {"plot",
     "グラフ: 打上げ (カンマ区切りの値ですべての組合せ) や実験記録の記録を飛ばして重ね、PNG か SVG "
     "に描きます。",
     kPlotUsage, kPlotHelp, run_plot},
    {"log",
     "実験記録: 記録の一覧を書き、JSON か CSV に書き出し、ほかの実験記録 (クラスの記録など) を取り込みます。",
     kLogUsage, kLogHelp, run_log},
    {"search", "推力パラメーター探索: vexaro と同じ格子で、噴射中に最も高く上がる設定を探します。",
     kSearchUsage, kSearchHelp, run_search},
};

// Each usage text brings its own indent and line ends, so the usage texts are written back to
// back.
void print_usage(std::ostream& to) {
    to << "usage:\n";
    for (const Command& c : kCommands)
        to << c.usage;
    to << "       ruvo --help | ruvo COMMAND --help\n";
}

void print_overview(std::ostream& to) {
    to << "ruvo: ロケット打上げと衛星軌道のシミュレーターの計算を、コマンドラインで行います。\n\n";
    for (const Command& c : kCommands) {
        std::string name = c.name;
        // Pads the name to eight columns so the purposes line up; the longest name in the table,
        // search, has six characters, so no name is cut.
        name.resize(8, ' ');
        to << "  " << name << c.purpose << '\n';
    }
    to << '\n';
    print_usage(to);
    to << "\n各コマンドのオプション (単位と既定値) は ruvo COMMAND --help で表示します。\n"
          "終了コード: 0 正常、1 実行したが求められたことの一部ができなかった、2 引数の誤り "
          "(何も実行しない)。\n"
          "例: ruvo jet --mass 30000 --flow 80\n";
}

} // namespace

std::string fill_defaults(std::string_view help) {
    // The launch's from the parameter window's default launch; the search's
    // from vexaro's start without a command line.
    const sim::LaunchParams& d = params::kDefaultLaunch;
    // A default-built lab state supplies the search's defaults.
    const lab::LabState lab;
    const std::pair<std::string_view, double> kDefaults[] = {
        {"{latitude}", d.LaunchLat}, {"{longitude}", d.LaunchLon},
        {"{altitude}", d.Altitude},  {"{velocity}", d.Velocity},
        {"{azimuth}", d.Azimuth},    {"{elevation}", d.Elevation},
        {"{mass}", d.Mass},          {"{ratio}", d.MassRatio},
        {"{flow}", d.MassFlow},      {"{exhaust}", d.ExhaustVelocity},
        {"{search-mass}", lab.Mass}, {"{from}", lab.ElevationFrom},
        {"{to}", lab.ElevationTo},
    };
    std::string text(help);
    for (const auto& [token, value] : kDefaults) {
        const std::string number = lab::plain_number(value);
        // Every occurrence is replaced, and a token absent from the help is skipped; the search
        // resumes at the start of the inserted number, which holds no brace and so cannot match
        // again.
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.replace(at, token.size(), number);
    }
    return text;
}

std::span<const Command> commands() {
    return kCommands;
}

void PrintMessages::show_box(const std::string& text, MsgIcon icon, const std::string&) {
    // The title is dropped; a critical message goes to the failures stream when one was given,
    // every other message to the main stream.
    std::ostream& to = icon == MsgIcon::Critical && failures_ ? *failures_ : to_;
    to << terminal_text(QString::fromStdString(text)) << '\n';
}

std::string terminal_text(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.toStdString();
}

std::string terminal_name(const QString& name) {
    QString shown;
    shown.reserve(name.size());
    // Works on UTF-16 units, so a character outside the Basic Multilingual Plane passes as its
    // surrogate pair unchanged.
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // C0 controls, DEL and the C1 controls; tab, line feed and carriage return are tested
        // first and get their short escapes, and the rest are written as two hex digits, e.g. ESC
        // (0x1b) becomes \x1b.
        const bool control = u < 0x20 || (u >= 0x7f && u <= 0x9f);
        const bool direction = u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e) ||
                               (u >= 0x2066 && u <= 0x2069);
        if (u == '\t')
            shown += QStringLiteral("\\t");
        else if (u == '\n')
            shown += QStringLiteral("\\n");
        else if (u == '\r')
            shown += QStringLiteral("\\r");
        else if (control)
            shown += QStringLiteral("\\x%1").arg(static_cast<uint>(u), 2, 16, QLatin1Char('0'));
        else if (direction)
            shown += QStringLiteral("\\u%1").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown.toStdString();
}

int run_cli(const QStringList& args, CliIo& io) {
    if (args.isEmpty()) {
        print_usage(io.err);
        return kExitUsage;
    }
    // Only the first word is checked here; a --help after a command name is answered by that
    // command's branch below.
    if (args[0] == QStringLiteral("--help") || args[0] == QStringLiteral("-h")) {
        print_overview(io.out);
        return kExitOk;
    }
    for (const Command& c : kCommands) {
        if (args[0] != QLatin1String(c.name)) continue;
        const QStringList rest = args.mid(1);
        // A help word anywhere among the command's words wins: nothing runs, even when other
        // options are malformed, and the exit status is 0.
        if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
            io.out << "ruvo " << c.name << ": " << c.purpose << "\n\nusage:\n"
                   << c.usage << '\n'
                   << fill_defaults(c.help);
            return kExitOk;
        }
        return c.run(rest, io);
    }
    // An unknown command gets the usage on standard error and exit 2, with nothing run.
    io.err << "ruvo: 不明なコマンドです: " << args[0].toStdString() << "\n";
    print_usage(io.err);
    return kExitUsage;
}

} // namespace ruvo::cli
