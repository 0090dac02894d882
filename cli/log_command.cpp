// ruvo log: the experiment log on the command line. Lists its runs, exports
// them as JSON or CSV, and imports other logs into it: a teacher collects
// the logs of a class into one.
#include "commands.h"
#include "launch_options.h"
#include "log_files.h"
#include "sim/flight/presenter.h"

#include "base/files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ruvo::cli {

// Printed by usage_error after its "usage:" line, so each line is indented to sit under the
// command lines of the general usage.
const char* const kLogUsage = "       ruvo log  list [--log FILE]\n"
                              "       ruvo log  export --out FILE [--log FILE] [--runs ID,ID...]\n"
                              "       ruvo log  import FILE... [--log FILE]\n";

const char* const kLogHelp =
    "list、export、import のどれかを最初に書きます。\n"
    "  list              実験記録の記録を 1 行に 1 件ずつ、タブで区切って書きます (番号、種類、日時、\n"
    "                    終わり方、到達速度、到達高度、名前)。名前の中の制御文字は \\x1b のように書きます。\n"
    "  export            記録を --out のファイルに書きます。名前が .json なら JSON (実験記録画面の\n"
    "                    JSON保存と同じ形式)、.csv なら実験ごとの値の CSV と、その名前に _series を\n"
    "                    付けた時間ごとの値の CSV (1 行が 1 ティック) の 2 つです。\n"
    "  import FILE...    ほかの実験記録 (ruvo_log.db か JSON) の記録を --log の実験記録に取り込みます。\n"
    "                    ファイルごとに全部か何もなしです。使われた番号の記録には新しい番号を付け、\n"
    "                    すでにある記録は二度取り込みません。\n"
    "オプション (--name VALUE または --name=VALUE):\n"
    "  --log FILE        実験記録のファイル。list と export は ruvo_log.db か JSON を読むだけで、\n"
    "                    変えません。import はこのデータベースに書きます (なければ作ります)。\n"
    "                    既定値 現在のフォルダーの ruvo_log.db (list と export は、それがなく\n"
    "                    ruvo_log.json があればそれ)\n"
    "  --runs ID,...     export する記録の番号。既定値 すべての記録\n"
    "  --out FILE        export で書くファイル (.json か .csv)。既定値 なし (必ず与えます)\n"
    "\n"
    "読めないファイル、書けないファイルがあったときは、理由を書いて終了コード 1 で終わります。\n"
    "\n"
    "例: ruvo log import 1組/*.json --log 1組.db\n";

namespace {

// Writes the reason, passed through terminal_text, then the log command's usage. It returns
// kExitUsage so a caller can return its result directly.
int usage_error(CliIo& io, const QString& what) {
    io.err << "ruvo log: " << terminal_text(what) << "\nusage:\n" << kLogUsage;
    return kExitUsage;
}

// Has the same exit code as a usage error but prints no usage. It is for arguments that are well
// formed but cannot be honoured, such as an output that is the log being read, a missing folder or
// an unknown run number.
int refuse(CliIo& io, const QString& what) {
    io.err << "ruvo log: " << terminal_text(what) << '\n';
    return kExitUsage;
}

// Gives kExitFailed. It is for a log that could not be read or a file that could not be written.
int failed(CliIo& io, const QString& what) {
    io.err << "ruvo log: " << terminal_text(what) << '\n';
    return kExitFailed;
}

// Reads only the heads of the runs, from --log or else the reading default (ruvo_log.db, or the
// old JSON when only that exists). It prints the count, a header, and one tab-separated line per
// run, in the order the reader gives.
int list(const std::map<QString, QString>& values, CliIo& io) {
    const auto log = values.find(QStringLiteral("log"));
    LogFileReader reader(log != values.end() ? log->second : default_log_path(true));
    QString why;
    if (!reader.read(why)) return failed(io, why);
    io.out << "実験記録 " << reader.path().toStdString() << ": " << reader.heads().size() << " 件\n"
           << "番号\t種類\t日時\t終わり方\t到達速度 (km/s)\t到達高度 (km)\t名前\n";
    for (const record::RunRecord& r : reader.heads()) {
        std::string speed, altitude;
        // Only a run that reached burnout has a reached speed and altitude. For the others both
        // fields stay empty, so every line keeps the same number of tabs.
        if (r.burnout) {
            const flight::ReachedTexts t = flight::reached_texts(record::burnout_state(r));
            speed = t.txtAttainV;
            altitude = t.txtAttainA;
        }
        io.out << r.id << '\t' << record::kind_text(r.kind) << '\t'
               << r.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() << '\t'
               << flight::end_text(r.end) << '\t' << speed << '\t' << altitude << '\t'
               << terminal_name(r.name) << '\n';
    }
    return kExitOk;
}

// Every check that needs no reading comes before the log is opened: --out is present and has a
// known suffix, --runs parses, no written file is the log itself, and the output folder exists.
// Then the log is read, the asked numbers are checked against it, and the runs stream through a
// counting wrapper into the CSV or JSON writer.
int export_runs(const std::map<QString, QString>& values, CliIo& io) {
    const auto value = [&](const char* name) {
        const auto it = values.find(QLatin1String(name));
        return it == values.end() ? QString() : it->second;
    };
    const QString out = value("out");
    // An empty or blank value, as in "--out=", is refused here, before the suffix test.
    if (out.trimmed().isEmpty())
        return usage_error(io, QStringLiteral("--out で書くファイル (.json か .csv) を与えてください。"));
    const QString suffix = QFileInfo(out).suffix().toLower();
    if (suffix != QStringLiteral("json") && suffix != QStringLiteral("csv"))
        return usage_error(io, QStringLiteral("--out のファイルは .json か .csv です: ") + out);
    QList<qint64> ids;
    QString error;
    // --runs is parsed only when given. Without it `ids` stays empty, which every later step takes
    // as every run.
    if (values.count(QStringLiteral("runs")) && !parse_run_ids(value("runs"), ids, error))
        return usage_error(io, error);
    const QString log = values.count(QStringLiteral("log")) ? value("log") : default_log_path(true);
    const bool csv = suffix == QStringLiteral("csv");
    // A CSV export writes two files: the one named and its series companion. Both are compared
    // with the log so that neither can overwrite the file being read.
    QStringList written_files = {out};
    if (csv) written_files << record::series_csv_path(out);
    for (const QString& written : written_files) {
        if (same_file(written, log))
            return refuse(
                io,
                QStringLiteral("%1 は読む実験記録のファイルです。別の名前を与えてください。").arg(written));
    }
    if (!QFileInfo(QFileInfo(out).absolutePath()).isDir())
        return refuse(io, QStringLiteral("--out のフォルダーがありません: ") + QFileInfo(out).absolutePath());

    LogFileReader reader(log);
    if (!reader.read(error)) return failed(io, error);
    if (!reader.check_ids(ids, error)) return refuse(io, error);
    const std::vector<std::int64_t> picked(ids.begin(), ids.end());
    std::size_t count = 0;
    record::RunSource all = reader.source(picked);
    // Wraps the reader's source so that each run handed to the writer is counted for the closing
    // message. The count rises before the writer sees the run, but it is printed only when the
    // whole write succeeded.
    const record::RunSource counted = [&](const std::function<bool(record::RunRecord &&)>& each,
                                          QString& why) {
        return all(
            [&](record::RunRecord&& run) {
                ++count;
                return each(std::move(run));
            },
            why);
    };
    QString why;
    bool ok = false;
    if (csv) {
        ok = record::write_csv_files(out, counted, why);
    } else {
        // The next number written into the JSON. With no --runs it is the log's own next number;
        // with --runs 3,7,5 it is 7 + 1 = 8.
        const std::int64_t next =
            picked.empty() ? reader.next_id() : *std::max_element(picked.begin(), picked.end()) + 1;
        ok = record::write_log_json(out, next, counted, why);
    }
    if (!ok) return failed(io, QStringLiteral("%1 を書けませんでした (%2)").arg(out, why));
    io.out << "書きました: " << out.toStdString();
    if (csv) io.out << " と " << record::series_csv_path(out).toStdString();
    io.out << " (" << count << " 件)\n";
    return kExitOk;
}

// The target defaults to ruvo_log.db, because reading is false, so it is never the old JSON. A
// file that exists, is not empty and is not a database is refused. An absent or empty file is
// allowed and becomes the database.
int import_logs(const std::map<QString, QString>& values, const QStringList& files, CliIo& io) {
    if (files.isEmpty()) return usage_error(io, QStringLiteral("取り込むファイルを与えてください。"));
    const auto log = values.find(QStringLiteral("log"));
    const QString target = log != values.end() ? log->second : default_log_path(false);
    if (QFileInfo::exists(target) && QFileInfo(target).size() > 0 && !record::is_database_file(target))
        return refuse(io, QStringLiteral("取り込み先 %1 は実験記録のデータベースではありません。"
                                         "--log には ruvo_log.db のようなデータベースを与えます。")
                              .arg(target));
    // An old ruvo_log.json beside the log is imported at its opening, as the
    // windows do; unless it is one of the files given, which is imported below.
    QString old_json = QFileInfo(target).dir().filePath(record::kOldLogFileName);
    if (std::any_of(files.begin(), files.end(), [&](const QString& f) { return same_file(f, old_json); }))
        old_json.clear();
    record::ExperimentLog into(target, old_json);
    const record::LogResult opened = into.load();
    // A notice from opening the log goes to standard output when the opening succeeded and to
    // standard error when it failed.
    if (!opened.notice.isEmpty()) (opened.ok ? io.out : io.err) << terminal_text(opened.notice) << '\n';
    if (!opened.ok) return kExitFailed;
    bool all = true;
    // Each file is imported on its own. A failing file is reported and the loop goes on to the
    // next, and any failure turns the exit code into kExitFailed.
    for (const QString& file : files) {
        record::ImportCount count;
        const record::LogResult r = into.import_file(file, count);
        if (!r.ok) {
            io.err << "ruvo log: " << terminal_text(r.notice) << '\n';
            all = false;
            continue;
        }
        io.out << "取り込みました: " << file.toStdString() << " (" << count.added << " 件";
        if (count.already > 0) io.out << "、すでにあった " << count.already << " 件は除きました";
        io.out << ")\n";
    }
    return all ? kExitOk : kExitFailed;
}

} // namespace

// The first word is the subcommand. The remaining words are split into option words, which
// parse_options checks, and plain words, which are the files for import.
int run_log(const QStringList& args, CliIo& io) {
    if (args.isEmpty())
        return usage_error(io, QStringLiteral("list、export、import のどれかを与えてください。"));
    const QString sub = args[0];
    // Option words and their values; the other words are the files of import.
    QStringList options, files;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& word = args[i];
        // Any word not starting with "--" counts as a file, even one like "-h". For list and
        // export such a word is then refused as an extra argument.
        if (!word.startsWith(QStringLiteral("--"))) {
            files << word;
            continue;
        }
        options << word;
        // "--name=VALUE" carries its own value and a bare "--" takes none. Otherwise the next word
        // becomes the value unless it begins with "--". Example: "import a.json --log x.db b.json"
        // gives the options [--log, x.db] and the files [a.json, b.json].
        const bool takes_value = !word.contains('=') && word != QStringLiteral("--");
        if (takes_value && i + 1 < args.size() && !args[i + 1].startsWith(QStringLiteral("--")))
            options << args[++i];
    }
    // Every subcommand accepts --log, and only export adds --out and --runs. An --out given to
    // list or import is therefore rejected by parse_options as an unknown option.
    std::vector<OptionSpec> specs = {{"log", true}};
    if (sub == QStringLiteral("export")) {
        specs.push_back({"out", true});
        specs.push_back({"runs", true});
    } else if (sub != QStringLiteral("list") && sub != QStringLiteral("import")) {
        return usage_error(io, QStringLiteral("不明なサブコマンドです: ") + sub);
    }
    // The extra-argument check runs before option parsing, so a stray word is reported even when
    // the options are also wrong.
    if (sub != QStringLiteral("import") && !files.isEmpty())
        return usage_error(io, QStringLiteral("余分な引数です: ") + files.first());
    std::map<QString, QString> values;
    QString error;
    if (!parse_options(options, specs, values, error)) return usage_error(io, error);
    if (sub == QStringLiteral("list")) return list(values, io);
    if (sub == QStringLiteral("export")) return export_runs(values, io);
    // Only import can reach this point, because unknown subcommands were refused above.
    return import_logs(values, files, io);
}

} // namespace ruvo::cli
