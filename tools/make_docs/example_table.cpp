// The examples of the documents: what each tells a reader to enter and fly,
// and what it says comes of it. make_docs flies every row while it builds
// the documents; a row whose flight ends otherwise stops the build with the
// document and the row named. A document uses a row through {{ex.ID.KEY}}
// (examples.h); a row no document uses stops the build too.
#include "examples.h"

#include "cli/launch_options.h"

#include <cmath>

namespace ruvo::docs {

namespace {

using All = QHash<QString, Flown>;

Claim claim(const char* says, std::function<bool(const Flown&)> holds) {
    return {says, [holds](const Flown& f, const All&) { return holds(f); }};
}

// The preset of the low-orbit and transfer examples flown from Tanegashima
// (30 deg 24 min N, 130 deg 58 min E) at one azimuth: the rocket of the
// preset 赤道近く（ギアナ）から静止トランスファー軌道 (mass ratio 0.15, 60
// kg/s, 6000 m/s, elevation 39), which reaches an orbit in every direction,
// also westward against the Earth's spin.
QStringList from_tanegashima(const char* azimuth) {
    return {"--latitude", "30.4",      "--longitude", "130.9667",    "--ratio", "0.15",      "--flow",
            "60",         "--exhaust", "6000",        "--elevation", "39",      "--azimuth", azimuth};
}

} // namespace

const std::vector<Example>& examples() {
    static const std::vector<Example> table = {
        // The shipped presets as the trace window opens (orbit control ticked,
        // 0 degrees) and with the orbit control unticked: the manual's
        // preset list and its table, the guide's worksheets.
        {"p1", 1, {}, Outcome::Orbit, {}},
        {"p1off", 1, {"--coast-elevation", "burnout"}, Outcome::FallsBack, {}},
        {"p2",
         2,
         {},
         Outcome::Orbit,
         {claim("円に近い低い軌道（離心率 0.01 未満）",
                [](const Flown& f) { return f.e < 0.01 && f.apogee_alt < 1000; })}},
        {"p2off", 2, {"--coast-elevation", "burnout"}, Outcome::FallsBack, {}},
        {"p3",
         3,
         {},
         Outcome::Orbit,
         {claim("傾斜角がほぼ 90 度の極軌道",
                [](const Flown& f) { return std::abs(f.inclination - 90) < 5; })}},
        {"p3off", 3, {"--coast-elevation", "burnout"}, Outcome::FallsBack, {}},
        {"p4",
         4,
         {},
         Outcome::Orbit,
         {claim("傾斜角が 90 度を超える逆行軌道", [](const Flown& f) { return f.inclination > 90; })}},
        {"p4off", 4, {"--coast-elevation", "burnout"}, Outcome::FallsBack, {}},
        {"p5",
         5,
         {},
         Outcome::Orbit,
         {claim("傾斜角が 10 度より小さく、遠地点が静止軌道の高さ（35786 km）近くまで届く楕円",
                [](const Flown& f) { return f.inclination < 10 && std::abs(f.apogee_alt - 35786) < 5000; })}},
        {"p5off", 5, {"--coast-elevation", "burnout"}, Outcome::FallsBack, {}},
        {"p6",
         6,
         {},
         Outcome::Orbit,
         {claim("ほとんど円（離心率 0.01 未満）", [](const Flown& f) { return f.e < 0.01; })}},
        {"p6off", 6, {"--coast-elevation", "burnout"}, Outcome::Orbit, {}},
        {"p7", 7, {}, Outcome::FallsBack, {}},
        {"p7off", 7, {"--coast-elevation", "burnout"}, Outcome::FallsBack, {}},
        {"p8", 8, {}, Outcome::Orbit, {}},
        {"p8off", 8, {"--coast-elevation", "burnout"}, Outcome::FallsBack, {}},
        {"p9",
         9,
         {},
         Outcome::FallsBack,
         {{"燃焼終了時の速さは東向きに打ち上げたときより小さい",
           [](const Flown& f, const All& all) { return f.speed < all.value(QStringLiteral("p8")).speed; }}}},
        {"p9off", 9, {"--coast-elevation", "burnout"}, Outcome::FallsBack, {}},
        {"p10",
         10,
         {},
         Outcome::Orbit,
         {claim("遠地点が月の距離（約 38 万 km）に近い",
                [](const Flown& f) { return f.apogee_alt > 340000 && f.apogee_alt < 420000; })}},
        {"p10off", 10, {"--coast-elevation", "burnout"}, Outcome::FallsBack, {}},
        {"p11", 11, {}, Outcome::Escapes, {}},
        {"p11off", 11, {"--coast-elevation", "burnout"}, Outcome::Escapes, {}},

        // The explanation of the orbit plane: one rocket from Tanegashima in
        // several directions.
        {"az0",
         0,
         from_tanegashima("0"),
         Outcome::Orbit,
         {claim("傾斜角は発射地点の緯度とほぼ同じ",
                [](const Flown& f) {
                    return std::abs(f.inclination - f.values.value("opt_latitude").toDouble()) < 1;
                })}},
        {"az30", 0, from_tanegashima("30"), Outcome::Orbit, {}},
        {"azm30", 0, from_tanegashima("-30"), Outcome::Orbit, {}},
        {"az60", 0, from_tanegashima("60"), Outcome::Orbit, {}},
        {"az90",
         0,
         from_tanegashima("90"),
         Outcome::Orbit,
         {claim("傾斜角がほぼ 90 度", [](const Flown& f) { return std::abs(f.inclination - 90) < 5; })}},
        {"az103",
         0,
         from_tanegashima("103"),
         Outcome::Orbit,
         {claim("傾斜角が 90 度を超える", [](const Flown& f) { return f.inclination > 90; })}},
        {"az135", 0, from_tanegashima("135"), Outcome::Orbit, {}},
        {"az180", 0, from_tanegashima("180"), Outcome::Orbit, {}},
        {"site_az0",
         0,
         {"--azimuth", "0"},
         Outcome::Orbit,
         {claim(
             "傾斜角は発射地点の緯度を下回らない",
             [](const Flown& f) { return f.inclination >= cli::LaunchTexts().latitude.toDouble() - 0.05; })}},

        // The explanation of orbit shapes.
        {"near_parabola",
         10,
         {"--exhaust", "5920"},
         Outcome::Escapes,
         {claim("離心率が 1 にごく近い（差が 0.01 未満）",
                [](const Flown& f) { return std::abs(f.e - 1) < 0.01; })}},
        {"up90",
         0,
         {"--elevation", "90", "--coast-elevation", "burnout"},
         Outcome::FallsBack,
         {claim(
             "「衛星軌道が放物線です。」と表示される",
             [](const Flown& f) { return f.notices.contains(QStringLiteral("衛星軌道が放物線です。")); })}},
        {"coast20",
         0,
         {"--coast-elevation", "20"},
         Outcome::FallsBack,
         {{"長半径は水平に飛ばしたときと同じ",
           [](const Flown& f, const All& all) {
               return std::abs(f.a - all.value(QStringLiteral("p1")).a) < 0.5;
           }}}},

        // The rocket: twice the flow.
        {"flow100", 0, {"--flow", "100"}, Outcome::Escapes, {}},
        {"heavy40000", 0, {"--mass", "40000"}, Outcome::Refused, {}},

        // The guide's worksheet on circular motion: the preset of a
        // horizontal start at 300 km with other speeds and another mass.
        {"h300_slow", 6, {"--velocity", "6.6"}, Outcome::FallsBack, {}},
        {"h300_fast",
         6,
         {"--velocity", "7.4"},
         Outcome::Orbit,
         {claim("近地点が出発した高さのままの楕円",
                [](const Flown& f) { return f.e > 0.05 && std::abs(f.perigee_alt - 300) < 5; })}},
        {"h300_heavy",
         6,
         {"--mass", "20000", "--flow", "9998"},
         Outcome::Orbit,
         {{"周期と離心率がもとの質量のときと同じ",
           [](const Flown& f, const All& all) {
               const Flown& light = all.value(QStringLiteral("p6"));
               return std::abs(f.period - light.period) < 0.05 && std::abs(f.e - light.e) < 1e-5;
           }}}},
    };
    return table;
}

} // namespace ruvo::docs
