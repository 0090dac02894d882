#include "base/testing/recorders.h"
#include "cli/commands.h"
#include "cli/tests/cli_run.h"
#include "sim/flight/trajectory_file.h"
#include "sim/state/sim_state.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <sstream>

namespace ruvo::cli {
namespace {

using tests::Result;
using tests::run;

TEST(Cli, DefaultJetPrintsTheReport) {
    const Result r = run({"jet"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "# 噴射結果 #\n"
                     "   到達速度(km/s)=9.513\n"
                     "   到達高度(km)=867.0\n"
                     "   噴射時間(s)=360.0\n"
                     "   比推力(s)=730.8\n"
                     "\n"
                     "# 軌道要素 by 仰角=85.6 #\n"
                     "   離心率=0.99830\n"
                     "   長半径(km)=20396.1\n"
                     "   短半径(km)=1187.1\n"
                     "   半直弦(km)=69.1\n"
                     "   遠点距離(km)=40757.7\n"
                     "   軌道周期(s)=28989.0\n");
}

TEST(Cli, JetNoticesAndCollision) {
    Result r = run({"jet", "--elevation", "90"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("衛星軌道が放物線です。\n# 噴射結果 #\n", 0), 0u) << r.out;
    // Too weak to lift off: the jet experiment has no thrust test, it collides.
    r = run({"jet", "--flow=10", "--exhaust=1000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "地球に衝突しました。\n");
    // The same rocket is refused by fly's thrust test.
    r = run({"fly", "--flow=10", "--exhaust=1000"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ロケットの推力不足です。上昇できません。\n変数欄の推力加速度を確認ください。\n");
    // From altitude there is no thrust test.
    r = run({"fly", "--flow=10", "--exhaust=1000", "--altitude=300", "--velocity=7.8", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
}

struct Refusal {
    QStringList args;
    const char* message;
};

TEST(Cli, RefusedValuesTable) {
    const Refusal cases[] = {
        {{"jet", "--latitude", "90.5"}, "緯度(位置)が不正です。"},
        {{"jet", "--latitude", "north"}, "緯度(位置)が不正です。"},
        {{"fly", "--longitude", "-180.01"}, "経度(位置)が不正です。"},
        {{"jet", "--altitude", "60000"}, "高度(位置)が不正です。"},
        {{"jet", "--altitude", "-1"}, "高度(位置)が不正です。"},
        {{"jet", "--velocity", "0.5"}, "速度が不正です。"},
        {{"jet", "--altitude", "300", "--velocity", "-1"}, "速度が不正です。"},
        {{"jet", "--mass", "9999"}, "質量が不正です。"},
        {{"jet", "--ratio", "0.51"}, "質量比が不正です。"},
        {{"jet", "--flow", "18000"}, "流量が不正です。"},
        {{"jet", "--flow", "0"}, "流量が不正です。"},
        {{"jet", "--exhaust", "8000.1"}, "排気速度が不正です。"},
        {{"jet", "--azimuth", "361"}, "方位角が不正です。"},
        {{"jet", "--elevation", "0.5"}, "仰角が不正です。"},
        {{"jet", "--elevation", ""}, "仰角が不正です。"},
        // The first refused field in the window's order wins.
        {{"jet", "--elevation", "0", "--mass", "1"}, "質量が不正です。"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, "") << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, std::string(c.message) + "\n") << c.args.join(' ').toStdString();
    }
}

TEST(Cli, AcceptedEdgeValues) {
    for (const QStringList& args :
         {QStringList{"jet", "--latitude", "90"}, QStringList{"jet", "--latitude", "-90"},
          QStringList{"jet", "--azimuth", "-360"}, QStringList{"jet", "--elevation", "1"},
          QStringList{"jet", "--flow", "17999.99"}, QStringList{"fly", "--longitude", "-180", "--json"}}) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 0) << args.join(' ').toStdString() << r.err;
    }
}

TEST(Cli, UsageErrorsAndHelp) {
    const QStringList bad[] = {{},
                               {"launch"},
                               {"jet", "--longitude", "10"}, // fly only
                               {"jet", "--mass"},            // no value
                               {"fly", "--json=1"},
                               {"fly", "extra"},
                               {"fly", "--coast-elevation", "7"},
                               {"fly", "--coast-ticks", "-1"},
                               {"fly", "--coast-ticks", "two"},
                               {"fly", "--data="}};
    for (const QStringList& args : bad) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.out, "") << args.join(' ').toStdString();
        EXPECT_NE(r.err, "") << args.join(' ').toStdString();
        // What is wrong is said in Japanese on the first line, as the
        // windows say it; a bare `ruvo` gets the usage alone.
        const std::string first = r.err.substr(0, r.err.find('\n'));
        if (!args.isEmpty()) {
            EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](char c) { return (c & 0x80) != 0; }))
                << args.join(' ').toStdString() << ": " << first;
        }
    }
    for (const QStringList& args :
         {QStringList{"--help"}, QStringList{"jet", "--help"}, QStringList{"fly", "--help"}}) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("usage:"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
    EXPECT_NE(run({"fly", "--help"}).out.find("--coast-elevation"), std::string::npos);
}

QJsonObject fly_json(const QStringList& extra, Result* result = nullptr) {
    const Result r = run(QStringList{"fly", "--json"} + extra);
    if (result) *result = r;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
}

TEST(Cli, FlyJsonDefaultLaunch) {
    Result r;
    const QJsonObject o = fly_json({"--coast-ticks", "3"}, &r);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "噴射が終了しました。\n"); // messages on standard error
    EXPECT_EQ(o["steps"].toInt(), 36001);
    EXPECT_EQ(o["trajectory_rows"].toInt(), 551);
    EXPECT_TRUE(o["collision"].isNull());
    const QJsonObject b = o["burnout"].toObject();
    EXPECT_NEAR(b["speed"].toDouble(), 9.513, 5e-4);
    EXPECT_NEAR(b["altitude"].toDouble(), 867.0, 0.05);
    EXPECT_NEAR(b["burn_time"].toDouble(), 360.01, 1e-9);
    EXPECT_NEAR(b["isp"].toDouble(), 730.8, 0.05);
    EXPECT_EQ(b["flight_path_angle"].toDouble(), 0);
    const QJsonObject e = o["elements"].toObject();
    EXPECT_NEAR(e["semi_major_axis"].toDouble(), 20396.1, 0.05);
    EXPECT_LT(e["eccentricity"].toDouble(), 1);
    const QJsonArray coast = o["coast"].toArray();
    ASSERT_EQ(coast.size(), 3);
    EXPECT_NEAR(coast[2].toObject()["time"].toDouble(), 3 * 7.18, 1e-9);
    // Full precision, not the printed patterns.
    EXPECT_NE(b["speed"].toDouble(), 9.513);
}

// Each coast tick carries its specific mechanical energy v^2/2 - mu/r
// (MJ/kg), which only gravity acts on in the coast: flat over 1000 ticks.
TEST(Cli, FlyJsonEnergyPerCoastTick) {
    const QJsonArray coast = fly_json({"--coast-ticks", "1000"})["coast"].toArray();
    ASSERT_EQ(coast.size(), 1000);
    double lo = 1e300, hi = -1e300;
    for (const QJsonValue& v : coast) {
        const QJsonObject c = v.toObject();
        const double speed = c["speed"].toDouble(), radius = c["radius"].toDouble();
        const double energy = c["energy"].toDouble();
        EXPECT_NEAR(energy, speed * speed / 2 - sim::kEarthMu / radius, 1e-12);
        lo = std::min(lo, energy);
        hi = std::max(hi, energy);
    }
    // About -9.77 MJ/kg: a closed orbit (negative), drifting by well under
    // 0.001 MJ/kg.
    EXPECT_NEAR(hi, -9.77, 0.01);
    EXPECT_LT(hi - lo, 1e-3);
}

TEST(Cli, FlyCoastElevationBurnoutMatchesJet) {
    const QJsonObject o = fly_json({"--coast-elevation", "burnout"});
    EXPECT_NEAR(o["burnout"].toObject()["flight_path_angle"].toDouble(), 85.6, 0.05);
    EXPECT_NEAR(o["elements"].toObject()["eccentricity"].toDouble(), 0.99830, 5e-6);
}

TEST(Cli, FlyCoastThatFallsBack) {
    // A short, weak burn: the coast at the elevation reached (about 85
    // degrees at 2 km/s) falls back into the Earth.
    Result r;
    const QJsonObject o = fly_json({"--ratio", "0.5", "--flow", "1000", "--exhaust", "3000",
                                    "--coast-elevation", "burnout", "--coast-ticks", "1000"},
                                   &r);
    EXPECT_EQ(o["collision"].toString(), QStringLiteral("coast")) << r.out;
    EXPECT_LT(o["coast"].toArray().size(), 1000);
    EXPECT_NE(r.err.find("地球に衝突しました。"), std::string::npos);
}

TEST(Cli, FlyDataFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("orb_data.csv");
    Result r = run({"fly", "--data", path});
    EXPECT_EQ(r.status, 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), 552); // the header and 551 rows
    // A file that cannot be created: said once, the flight goes on, status 1.
    r = run({"fly", "--json", "--data", dir.filePath("missing/orb_data.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("orb_data.csv"), std::string::npos);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["steps"].toInt(), 36001);
}

// A file another writer holds (a window's run, another `ruvo fly --data`) is
// refused with its own message; the other writer's file is left as it is.
TEST(Cli, FlyDataFileHeldByAnotherWriterIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("orb_data.csv");
    testing::RecordingMessages held_messages;
    flight::TrajectoryFile held(path);
    ASSERT_TRUE(held.open(held_messages));
    const Result r = run({"fly", "--data", path});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(flight::TrajectoryFile::in_use_text(path).toStdString()), std::string::npos)
        << r.out;
    held.close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), flight::TrajectoryFile::header());
    // Once the other writer is done, the file is free again.
    EXPECT_EQ(run({"fly", "--data", path}).status, 0);
}

// An option never takes another option as its value; a negative number is a
// value.
TEST(Cli, OptionValuesAreNeverOptions) {
    struct Case {
        QStringList args;
        int status;
        const char* err; // what standard error begins with
    };
    const Case cases[] = {
        {{"fly", "--mass", "--json"}, 2, "ruvo fly: --mass の値がありません。\n"},
        {{"jet", "--elevation", "--mass", "30000"}, 2, "ruvo jet: --elevation の値がありません。\n"},
        {{"fly", "--data", "--json"}, 2, "ruvo fly: --data の値がありません。\n"},
        {{"search", "--mass", "--threads", "2"}, 2, "ruvo search: --mass の値がありません。\n"},
        {{"jet", "--mass"}, 2, "ruvo jet: --mass の値がありません。\n"},
        {{"jet", "--nozzle", "3"}, 2, "ruvo jet: 不明なオプションです: --nozzle\n"},
        {{"fly", "--json=1"}, 2, "ruvo fly: --json は値をとりません。\n"},
        {{"fly", "extra"}, 2, "ruvo fly: 余分な引数です: extra\n"},
        // Negative numbers are values.
        {{"fly", "--longitude", "-3", "--latitude", "-33.5", "--json"}, 0, ""},
        {{"jet", "--azimuth", "-1e2"}, 0, ""},
        // Given with "=", the value is whatever follows it.
        {{"jet", "--mass=--json"}, 2, "質量が不正です。\n"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.status, c.status) << what << '\n' << r.err;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << what << '\n' << r.err;
        if (c.status == 2) {
            EXPECT_EQ(r.out, "") << what;
        }
    }
}

// ruvo --help names each command with one line of purpose; each command's
// help gives every option it takes with its default, and an example.
TEST(Cli, HelpTellsEveryOptionWithItsDefault) {
    const Result top = run({"--help"});
    for (const char* line : {"\n  jet     噴射実験", "\n  fly     飛行", "\n  plot    グラフ",
                             "\n  log     実験記録", "\n  search  推力パラメーター探索", "例: ruvo "})
        EXPECT_NE(top.out.find(line), std::string::npos) << line;
    struct Case {
        const char* command;
        std::vector<std::string> options;
    };
    const std::vector<std::string> launch = {
        "--latitude DEG", "--altitude KM", "--velocity KM/S", "--azimuth DEG", "--elevation DEG",
        "--mass KG",      "--ratio R",     "--flow KG/S",     "--exhaust M/S", "--max-steps N"};
    std::vector<std::string> fly = launch;
    for (const char* o :
         {"--longitude DEG", "--coast-elevation", "--coast-ticks N", "--data FILE", "--json", "--log FILE"})
        fly.push_back(o);
    std::vector<std::string> plot = launch;
    for (const char* o : {"--longitude DEG", "--coast-elevation", "--coast-ticks N", "--log FILE",
                          "--runs ID", "--chart NAME", "--size WxH", "--out FILE"})
        plot.push_back(o);
    const Case cases[] = {
        {"jet", launch},
        {"fly", fly},
        {"plot", plot},
        {"search", {"--mass KG", "--elevation DEG", "--from DEG", "--to DEG", "--threads N"}},
        {"log", {"--log FILE", "--runs ID", "--out FILE"}},
    };
    for (const Case& c : cases) {
        const Result r = run({c.command, "--help"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind(std::string("ruvo ") + c.command + ": ", 0), 0u) << r.out;
        for (const std::string& o : c.options) {
            // The option's help: its line, and its default on that line or
            // the next (a long option name takes a line of its own).
            const size_t at = r.out.find("\n  " + o);
            ASSERT_NE(at, std::string::npos) << c.command << ' ' << o;
            const size_t end = r.out.find("\n  --", at + 1);
            EXPECT_NE(r.out.substr(at, end - at).find("既定値"), std::string::npos) << c.command << ' ' << o;
        }
        EXPECT_NE(r.out.find(std::string("例: ruvo ") + c.command), std::string::npos) << c.command;
        // Every default written in braces was put in.
        EXPECT_EQ(r.out.find('{'), std::string::npos) << c.command;
    }
    // The defaults are the default launch's and vexaro's own.
    EXPECT_EQ(fill_defaults("{latitude} {longitude} {ratio} {exhaust} {search-mass} {from} {to}"),
              "35 137 0.1 5550 20000 80 90");
}

// Every flight ends: a burn over the step cap is refused before it starts,
// unless --max-steps raises the cap.
TEST(Cli, BurnsOverTheStepCapAreRefusedUpFront) {
    struct Case {
        QStringList args;
        int status;
        const char* err;
    };
    const Case cases[] = {
        // 1e-300 kg/s from 40000 km: a burn of 1.8e304 s that never ended.
        {{"fly", "--altitude", "40000", "--velocity", "2.93", "--elevation", "1", "--exhaust", "1000",
          "--flow", "1e-300"},
         2,
         "噴射が長すぎます。(約1.8e+306 ステップ、上限 100000000 ステップ)\n上限は --max-steps N "
         "で変えられます。\n"},
        {{"jet", "--flow", "0.001"}, 2, "噴射が長すぎます。(1800000001 ステップ、上限 100000000 ステップ)"},
        {{"jet", "--max-steps", "36000"}, 2, "噴射が長すぎます。(36001 ステップ、上限 36000 ステップ)"},
        {{"jet", "--max-steps", "36001"}, 0, ""},
        {{"fly", "--max-steps", "0"}, 2, "ruvo fly: --max-steps は 1 から 1000000000000 までの整数です。\n"},
        {{"jet", "--max-steps", "1e9"}, 2, "ruvo jet: --max-steps は"},
        {{"jet", "--max-steps", "1000000000001"}, 2, "ruvo jet: --max-steps は"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.status, c.status) << what << '\n' << r.err;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << what << '\n' << r.err;
    }
    // Refused, so not run: nothing on standard output.
    EXPECT_EQ(run({"jet", "--flow", "0.001"}).out, "");
}

// Nothing non-finite is reported: a flight whose state overflows ends with
// the message on standard error and status 1.
TEST(Cli, FlightsThatStopBeingFiniteFail) {
    Result r = run({"jet", "--altitude", "100", "--velocity", "1e308"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "計算値が発散しました。飛行を終了します。\n");

    const QJsonObject o = fly_json({"--altitude", "100", "--velocity", "1e308", "--coast-ticks", "3"}, &r);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(o["failure"].toString(), QStringLiteral("diverged"));
    EXPECT_TRUE(o["burnout"].isNull());
    EXPECT_TRUE(o["coast"].toArray().isEmpty());
    EXPECT_EQ(r.out.find("nan"), std::string::npos);
    EXPECT_EQ(r.out.find("inf"), std::string::npos);

    r = run({"fly", "--altitude", "100", "--velocity", "1e308"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "計算値が発散しました。飛行を終了します。\n");
    // A normal flight says it had no failure.
    EXPECT_TRUE(fly_json({})["failure"].isNull());
}

} // namespace
} // namespace ruvo::cli
