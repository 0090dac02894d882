#include "report_text.h"

#include "base/numfmt.h"

namespace ruvo::lab {

std::vector<std::string> report_lines(const SearchSetup& u, const BestRecord& b) {
    const bool range = u.elevation_from != u.elevation_to;
    const auto f1 = [](double v) { return format_number(v, "0.0"); };
    std::vector<std::string> l;
    l.push_back(std::string(range ? "# 通常処理(" : "# ﾏﾙﾁﾀｽｸ処理(") + plain_number(u.elevation_from) + '-' +
                plain_number(u.elevation_to) + ") #");
    l.push_back("# 推力変数(打上げ時) #");
    l.push_back(std::string("   質量(kg)=") + f1(b[0]));
    l.push_back(std::string("   質量比=") + format_number(b[2], "0.00"));
    l.push_back(std::string("   質量流量(kg/s)=") + f1(b[3]));
    l.push_back(std::string("   排気速度(m/s)=") + f1(b[4]));
    l.push_back(std::string("   仰角(DEG)=") + f1(b[5]));
    l.push_back(std::string("   方位角(DEG)=") + f1(0));
    l.push_back(std::string("   推力加速度(m/s^2)=") + f1(b[6]));
    l.push_back(std::string("   重力加速度(m/s^2)=") + f1(b[7]));
    l.push_back(std::string("   比推力(s)=") + f1(b[8]));
    l.push_back("");
    l.push_back("# 実験結果(最大高度到達時) #");
    l.push_back(std::string("   到達高度(km)=") + f1(b[9]));
    l.push_back(std::string("   到達速度(km/s)=") + format_number(b[10], "0.000"));
    l.push_back(std::string("   質量(kg)=") + f1(b[1]));
    l.push_back(std::string("   推力加速度(m/s^2)=") + f1(b[11]));
    l.push_back(std::string("   重力加速度(m/s^2)=") + f1(b[12]));
    l.push_back(std::string("   比推力(s)=") + f1(b[13]));
    l.push_back(std::string("   噴射時間(s)=") + f1(b[14]));
    l.push_back(std::string("   進捗度(%)=") + format_number(b[15], "0.000%"));
    return l;
}

std::string report_box_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (&line != &lines.front()) text += '\n';
        text += line;
    }
    return text;
}

} // namespace ruvo::lab
