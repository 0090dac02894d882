/*
 * Checks the view point window's three longitude boxes and carries out its globe click, set and
 * reset, drawing through wframe and the two marker routines. vp_lon_chk fills the VPointForm that
 * vpoint_click and vpoint_set then read, so each action starts from a fresh check of the boxes.
 * Box texts go out through lon_box_text, and vpoint_texts builds the window's strings on its first
 * call and returns that same object afterwards.
 */
#include "vpoint.h"

#include "markers.h"
#include "wframe.h"

#include "base/numfmt.h"

namespace ruvo::globe {

void vp_lon_chk(const LonBoxes& boxes, Messages& messages, double& lon, double& d, double& m, double& s,
                std::int16_t& error) {
    const auto deg = parse_number(boxes[0]);
    std::optional<double> min, sec;
    double value = 0;
    // Each part is parsed only when the parts before it passed, so after a refusal min or sec may
    // be empty; one message covers whichever part failed.
    bool ok = deg && *deg >= -180 && *deg <= 180;
    if (ok) {
        min = parse_number(boxes[1]);
        ok = min && *min >= 0 && *min < 60;
    }
    if (ok) {
        sec = parse_number(boxes[2]);
        ok = sec && *sec >= 0 && *sec < 60;
    }
    if (ok) {
        // Example: -10, 30, 0 gives -10.5; 180, 30, 0 passes every part's range but combines to
        // 180.5 and is refused here.
        value = *deg >= 0 ? *deg + *min / 60 + *sec / 3600 : *deg - *min / 60 - *sec / 3600;
        ok = value >= -180 && value <= 180;
    }
    if (!ok) {
        messages.show("経度が不正です。", MsgIcon::Critical, "error");
        error = 1;
        return;
    }
    lon = value;
    d = *deg;
    m = *min;
    s = *sec;
    error = 0;
}

void draw_globe(GlobeMesh& mesh, sim::SimState& s, const sim::Screen& screen, std::int16_t code, double vlat,
                double vlon, bool redraw) {
    if (redraw) wframe(mesh, s, s.OrbitRadius, screen, code, vlat, vlon, 1, 0, 0, 8);
    oo00(s, s, s.OrbitRadius, screen, code, vlat, vlon, 0);
    myhome(s, s, s.OrbitRadius, screen, code, vlat, vlon, 0);
}

std::string lon_box_text(double v) {
    // Ten decimals at most, trailing zeros dropped; a whole number gives
    // exactly what "##0" gives.
    std::string t = format_number(v, "##0.##########");
    // When the pattern leaves a lone decimal point after a whole value, it is removed so the box
    // shows just the digits.
    if (t.ends_with('.')) t.pop_back();
    return t;
}

bool vpoint_click(VPointForm& form, LonBoxes& boxes, sim::SimState& s, GlobeMesh& mesh,
                  const sim::Screen& screen, Messages& messages) {
    vp_lon_chk(boxes, messages, form.VPointLon, form.VPointDeg, form.VPointMin, form.VPointSec,
               form.VPointError);
    if (form.VPointError == 1) return false;
    // Example: boxes 178, 15, 0 check to 178.25 with degree part 178; the turn makes 183.25 and
    // 183, and the wrap below gives -176.75 and -177.
    form.VPointLon += 5;
    form.VPointDeg += 5;
    if (form.VPointLon > 180) {
        form.VPointLon = -180 + (form.VPointLon - 180);
        form.VPointDeg = -180 + (form.VPointDeg - 180);
    }
    // The picture turns by the degree part alone; minutes and seconds only
    // count when the longitude is set.
    draw_globe(mesh, s, screen, sim::kPicVPoint, s.ViewLat, form.VPointDeg);
    // Only the degree box is rewritten; the minute and second boxes keep their texts, and the next
    // click or set reads them together with the new degree part.
    boxes[0] = lon_box_text(form.VPointDeg);
    return true;
}

bool vpoint_set(VPointForm& form, const LonBoxes& boxes, sim::ViewPoint& view, Messages& messages,
                LonBoxes& param_boxes) {
    vp_lon_chk(boxes, messages, form.VPointLon, form.VPointDeg, form.VPointMin, form.VPointSec,
               form.VPointError);
    if (form.VPointError == 1) return false;
    // Only ViewLon changes; ViewLat stays as it was and the picture is not redrawn here.
    view.ViewLon = form.VPointLon;
    param_boxes = {lon_box_text(form.VPointDeg), lon_box_text(form.VPointMin), lon_box_text(form.VPointSec)};
    return true;
}

void vpoint_reset(LonBoxes& boxes, sim::SimState& s, GlobeMesh& mesh, const sim::Screen& screen) {
    // The whole of ViewLon, fraction included, goes into the degree box, which is why minutes and
    // seconds start at 0.
    boxes = {lon_box_text(s.ViewLon), "0", "0"};
    draw_globe(mesh, s, screen, sim::kPicVPoint, s.ViewLat, s.ViewLon);
}

const VPointTexts& vpoint_texts() {
    static const VPointTexts texts = [] {
        VPointTexts t;
        t.picture_tip = "赤円は打上げ地点、緑円は赤道と子午線の交点";
        t.longitude_label = "経度（度・分・秒） =";
        t.box_tips = {"-180～180度", "0～59分", "0～59秒"};
        t.help_tip = "経度の設定方法";
        // Every line gets its CR LF, the last one included.
        for (const char* line :
             {"【経度の設定方法】", "0.変数ｳｨﾝﾄﾞで指定した経度を表示", "1.視点ｳｨﾝﾄﾞ上でﾏｳｽ左ﾎﾞﾀﾝをｸﾘｯｸ",
              "2.経度が5度回転", "3.setﾎﾞﾀﾝで表示経度を設定", "4.又は resetﾎﾞﾀﾝで既定値に設定",
              "5.必要により 1-4を繰り返す", "6.closeﾎﾞﾀﾝで視点ｳｨﾝﾄﾞを閉じる", "※球体は地球、赤円は打上げ",
              "　 地点、緑円は赤道と子午線の", "　 交点を表す"})
            t.help += std::string(line) + "\r\n";
        return t;
    }();
    return texts;
}

} // namespace ruvo::globe
