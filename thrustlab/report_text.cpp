/*
 * Turns a finished search's setup and BestRecord slots into report lines, joins them for the
 * message box and names the report file. The same lines feed the box and the file encoder, so
 * their order fixes both.
 */
#include "report_text.h"

#include "base/numfmt.h"

namespace ruvo::lab {

std::vector<std::string> report_lines(const SearchSetup& u, const BestRecord& b) {
    // The header caption depends on whether from and to differ; the parentheses hold both as plain
    // numbers, e.g. 80-90.
    const bool range = u.elevation_from != u.elevation_to;
    const auto f1 = [](double v) { return format_number(v, "0.0"); };
    std::vector<std::string> l;
    l.push_back(std::string(range ? "# 通常処理(" : "# ﾏﾙﾁﾀｽｸ処理(") + plain_number(u.elevation_from) + '-' +
                plain_number(u.elevation_to) + ") #");
    l.push_back("# 推力変数(打上げ時) #");
    l.push_back(std::string("   質量(kg)=") + f1(b[slot::LaunchMass]));
    l.push_back(std::string("   質量比=") + format_number(b[slot::MassRatio], "0.00"));
    l.push_back(std::string("   質量流量(kg/s)=") + f1(b[slot::MassFlow]));
    l.push_back(std::string("   排気速度(m/s)=") + f1(b[slot::ExhaustVelocity]));
    l.push_back(std::string("   仰角(DEG)=") + f1(b[slot::Elevation]));
    // The azimuth is always written as 0.0, since the search flies with a thrust azimuth of 0.
    l.push_back(std::string("   方位角(DEG)=") + f1(0));
    l.push_back(std::string("   推力加速度(m/s^2)=") + f1(b[slot::LaunchThrustAccel]));
    l.push_back(std::string("   重力加速度(m/s^2)=") + f1(b[slot::LaunchGravity]));
    l.push_back(std::string("   比推力(s)=") + f1(b[slot::LaunchIsp]));
    l.push_back("");
    l.push_back("# 実験結果(最大高度到達時) #");
    l.push_back(std::string("   到達高度(km)=") + f1(b[slot::Altitude]));
    l.push_back(std::string("   到達速度(km/s)=") + format_number(b[slot::Speed], "0.000"));
    l.push_back(std::string("   質量(kg)=") + f1(b[slot::Mass]));
    l.push_back(std::string("   推力加速度(m/s^2)=") + f1(b[slot::ThrustAccel]));
    l.push_back(std::string("   重力加速度(m/s^2)=") + f1(b[slot::Gravity]));
    l.push_back(std::string("   比推力(s)=") + f1(b[slot::Isp]));
    l.push_back(std::string("   噴射時間(s)=") + f1(b[slot::BurnTime]));
    // Progress is the winner's grid index divided by the setup's estimate.
    l.push_back(std::string("   進捗度(%)=") + format_number(b[slot::Progress], "0.000%"));
    return l;
}

std::string report_box_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Comparing addresses puts a line end only between lines, with none after the last one;
        // equal texts do not confuse it, since each element has its own address.
        if (&line != &lines.front()) text += '\n';
        text += line;
    }
    return text;
}

std::string report_name(double elevation_from, double elevation_to) {
    // From 80 and to 90 this gives ###_vexaro_80_90.txt; from 85.5 gives 85.5 in the name.
    return "###_vexaro_" + plain_number(elevation_from) + '_' + plain_number(elevation_to) + ".txt";
}

} // namespace ruvo::lab
