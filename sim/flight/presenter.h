#pragma once
// Every text the flight engine's results become: the trace window's blue
// (burnout) and red (coast) result boxes and map labels, the zoom and
// satellite-view labels, the jet experiment's report, and the notices of a
// flight (an open orbit's shape, the end of the burn, a collision, a state
// that stopped being finite, the step cap). The trace window, the thrust
// window's jet experiment and the command line (`ruvo fly`, `ruvo jet`) take
// their texts from here and from nowhere else. Standard C++ only: it returns
// texts in UTF-8 and shows notices through the Messages port.
#include "base/ports.h"
#include "sim/flight/burnout.h"
#include "sim/flight/jet.h"
#include "sim/flight/trace_tick.h"
#include "sim/state/sim_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ruvo::flight {

// ---- Pieces shared by several boxes.

// A time in seconds as whole hours, minutes and seconds, each "#0": the boxes
// under a period or a flight time.
std::array<std::string, 3> split_time(double seconds);

// "緯度 ＝ " / "経度 ＝ " with the angle in "##0.0": the map labels.
std::string latitude_text(double lat);
std::string longitude_text(double lon);

// ---- The trace window's boxes and labels.

// What burnout reached: the first four blue boxes.
struct ReachedTexts {
    std::string txtAttainV; // km/s
    std::string txtAttainA; // km
    std::string txtShootT;  // s
    std::string txtIsp;     // s
};
ReachedTexts reached_texts(const BurnoutState& b);

// The orbit burnout left: the other blue boxes, the map labels at the burnout
// point (also lblLatitudeR, lblLongitudeR) and the 3D panel's flight direction.
struct ElementTexts {
    std::string txtE, txtA, txtB, txtL, txtINC, txtLAN, txtPER, txtPeriod;
    std::array<std::string, 3> txtP; // the period in h, min, s
    std::string lblLatitude, lblLongitude;
    std::string txtFPA, txtAZM;
};
ElementTexts element_texts(const BurnoutState& b);

// What a coast tick left: the map labels from the sub-satellite point, the
// red result boxes and the two boxes on the 3D panel.
struct CoastTexts {
    std::string latitude, longitude; // lblLatitude(R), lblLongitude(R)
    std::string velocity;            // txtVelocity, km/s
    std::string altitude;            // txtAltitude, km
    std::string radius;              // txtR, km
    std::string angle;               // txtAngle, deg: SweptAngle + TrueAnomaly, not reduced
    std::string time;                // txtTime, s
    std::array<std::string, 3> t;    // txtT(0..2): h, min, s
    std::string fpa;                 // txtFPA, deg
    std::string azm;                 // txtAZM, deg
};
CoastTexts coast_texts(const CoastReport& c);

// The zoom window's labels: the area within the radio range (million km^2)
// and its share of the Earth's surface (%).
std::string area_text(double area);   // lblRArea
std::string ratio_text(double ratio); // lblARatio

// The satellite view's labels: the speed and the altitude of the flight.
std::string sat_velocity_text(const sim::FlightState& flight); // lblSatVelocity
std::string sat_altitude_text(const sim::FlightState& flight); // lblSatAltitude

// ---- The jet experiment's report: 13 lines joined by CR LF.
std::string jet_report(const BurnoutState& b);

// ---- Notices: a modal box's text, icon and title.
struct Notice {
    std::string text;
    MsgIcon icon = MsgIcon::Information;
    std::string title;
};
void show_notice(const Notice& n, Messages& messages);

// "衛星軌道が双曲線です。" / "衛星軌道が放物線です。"; nothing for an ellipse.
std::optional<Notice> shape_notice(geo::OrbitShape shape);
Notice burnout_notice();   // "噴射が終了しました。"
Notice collision_notice(); // "地球に衝突しました。"
// The two endings that are no burnout: the state stopped being finite, or
// the burn reached `max_steps` powered steps. Critical, titled "error".
Notice diverged_notice();
Notice step_limit_notice(std::int64_t max_steps);

// The notice of the end of a run by itself (run_ended: a collision, a
// diverged state, the step cap `step_limit` reached); nothing for another end.
std::optional<Notice> end_notice(FlightEnd end, std::int64_t step_limit);

// The notice of a tick's event, for the events that are notices
// (ShapeNotice, BurnoutNotice, EndNotice); nothing for the others.
std::optional<Notice> tick_notice(TickEvent e, const TickOutcome& out);
// Every notice of a tick in order, for a caller that shows nothing else (the
// command line).
void show_notices(const TickOutcome& out, Messages& messages);

// How a jet experiment ended: an open orbit's shape and the report, or the
// collision, diverged or step-limit notice; nothing for a flight that was
// cancelled or had nothing to burn.
void show_jet_end(const JetResult& r, Messages& messages);

// ---- How a kept run ended, as the experiment log's table, its CSV and
// `ruvo log` show it: "終了" (Closed), "燃焼終了", "衝突", "発散", "ステップ上限";
// empty for Flying and NoBurn, with which no run is kept.
std::string end_text(FlightEnd end);

} // namespace ruvo::flight
