// The parameter window's side windows of the browser page, used as the page
// uses them: the thrust window's sliders, OK, cancel and jet experiment, the
// AZ and EL indicators, the view point window and the version box. Their
// texts, boxes and drawings must be the desktop's logic's for the same state.
#include "web/engine/side_windows.h"

#include "sim/flight/presenter.h"
#include "sim/globe/vpoint.h"
#include "sim/params/indicators.h"
#include "sim/thrust/thrustset.h"
#include "sim/update/version_text.h"

#include <gtest/gtest.h>

namespace ruvo::web {
namespace {

using thrust::Slider;

// Takes every box queued on the session and keeps only their texts, so a check sees just the boxes
// its own calls queued.
std::vector<std::string> box_texts(WebSession& session) {
    std::vector<std::string> texts;
    for (const PageBox& b : session.take_boxes())
        texts.push_back(b.text);
    return texts;
}

// The line drawings of a picture's list: {x1, y1, x2, y2} each.
std::vector<std::array<double, 4>> lines_of(const CanvasPicture& p) {
    std::vector<std::array<double, 4>> out;
    const std::vector<double>& ops = p.ops();
    for (size_t i = 0; i < ops.size();) {
        switch (static_cast<DrawOp>(ops[i])) {
        case DrawOp::Clear:
            i += 1;
            break;
        case DrawOp::Fill:
        case DrawOp::Width:
            i += 2;
            break;
        case DrawOp::Pset:
            i += 4;
            break;
        case DrawOp::Circle:
        case DrawOp::Disc:
            i += 5;
            break;
        case DrawOp::Line:
            out.push_back({ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4]});
            i += 6;
            break;
        default:
            // With an opcode of unknown width the walk cannot find the next op, so it stops with
            // the lines gathered so far.
            ADD_FAILURE() << "unknown opcode " << ops[i];
            return out;
        }
    }
    return out;
}

// A fresh session and window per case, so nothing one case opens or queues reaches the next. The
// altitude entry is read as a number ("0" and "0.0" both open), while a nonzero and an unreadable
// altitude queue different boxes and leave the window closed.
TEST(ThrustWindow, OpensForAGroundLaunchOnlyWithTheDesktopBoxes) {
    struct Case {
        const char* altitude;
        bool opens;
        const char* box;
    };
    const Case cases[] = {
        {"0", true, nullptr},
        {"0.0", true, nullptr},
        {"200", false, "[高度≠0km]です。"},
        {"abc", false, "高度(位置)が不正です。"},
    };
    for (const Case& c : cases) {
        WebSession session;
        SideWindows side(session);
        session.set_field("txtAltitude", c.altitude);
        EXPECT_EQ(side.open_thrust(), c.opens) << c.altitude;
        EXPECT_EQ(side.thrust_open(), c.opens) << c.altitude;
        const std::vector<PageBox> boxes = session.take_boxes();
        if (c.opens) {
            EXPECT_TRUE(boxes.empty()) << c.altitude;
            // The chart is drawn only when the window opens; a refusal draws nothing worth
            // checking.
            EXPECT_FALSE(side.picture(SidePicture::Chart).ops().empty()) << "the chart is drawn";
        } else {
            ASSERT_EQ(boxes.size(), 1u) << c.altitude;
            EXPECT_EQ(boxes[0].text, c.box);
        }
    }
}

TEST(ThrustWindow, TheDefaultRocketReadsAsOnTheDesktop) {
    WebSession session;
    SideWindows side(session);
    ASSERT_TRUE(side.open_thrust());
    const ThrustView& v = side.thrust_view();
    // The labels of the default rocket, each rounded as the desktop shows it: mass and the
    // velocities to one place, the mass ratio to two.
    EXPECT_EQ(v.values, (std::array<std::string, 5>{"20000.0", "0.10", "50.0", "5550.0", "85.0"}));
    EXPECT_EQ(v.at, "13.8");
    EXPECT_EQ(v.ag, "9.8");
    EXPECT_EQ(v.et, "360.0");
    EXPECT_EQ(v.raw[static_cast<size_t>(Slider::Mass)], 20000);
    // The marks as the chart places them on a slider's travel.
    const thrust::Rocket r = thrust::rocket_of(session.state());
    // The travel is the slider's width less the mark's, so a mark at the far end still lies within
    // the slider; the page's marks must equal the chart's own placement on that travel.
    const double travel = SideWindows::kSliderWidth - SideWindows::kMarkWidth;
    for (Slider s : thrust::kSliders)
        EXPECT_DOUBLE_EQ(v.marks[static_cast<size_t>(s)], thrust::mark_left(r, s, travel));
    EXPECT_TRUE(side.marker(0).visible());
}

TEST(ThrustWindow, KeysStepTheSlidersAsTheDesktopSliderBoxes) {
    struct Case {
        const char* key;
        Slider slider;
        bool taken;        // the slider's key, not the page's
        const char* shown; // the slider's value label after it
        const char* box;   // a refusal's box
    };
    // As the rows show, the arrows take the small step of "+" and "-" (mass 20000 to 20100,
    // elevation 85 to 84) and Page Up / Down the larger one of "*" and "/" (exhaust velocity 5550
    // to 6050). A key the slider takes redraws the chart even when the value stays, as for "x" or
    // the full-width plus.
    const Case cases[] = {
        {"ArrowRight", Slider::Mass, true, "20100.0", nullptr},
        {"ArrowUp", Slider::Mass, true, "20100.0", nullptr},
        {"ArrowLeft", Slider::Mass, true, "19900.0", nullptr},
        {"ArrowDown", Slider::Elevation, true, "84.0", nullptr},
        {"PageUp", Slider::ExhaustVelocity, true, "6050.0", nullptr},
        {"PageDown", Slider::MassFlow, true, "10.0", nullptr}, // 0 or less becomes 10
        {"+", Slider::MassRatio, true, "0.11", nullptr},
        {"*", Slider::Elevation, true, "90.0", nullptr}, // within the bounds
        {"x", Slider::Mass, true, "20000.0", nullptr},
        {"＋", Slider::Mass, true, "20000.0", nullptr}, // beyond ASCII: no step
        {"Enter", Slider::Mass, false, "20000.0", nullptr},
        {"Tab", Slider::Mass, false, "20000.0", nullptr},
        {"Shift", Slider::Mass, false, "20000.0", nullptr},
    };
    for (const Case& c : cases) {
        WebSession session;
        SideWindows side(session);
        ASSERT_TRUE(side.open_thrust());
        // The opening's drawing is taken first, so a non-empty list afterwards can only come from
        // the key's redraw.
        side.picture(SidePicture::Chart).take_ops();
        EXPECT_EQ(side.slider_key(static_cast<int>(c.slider), c.key), c.taken) << c.key;
        EXPECT_EQ(side.thrust_view().values[static_cast<size_t>(c.slider)], c.shown) << c.key;
        EXPECT_EQ(!side.picture(SidePicture::Chart).ops().empty(), c.taken) << c.key << ": redrawn";
        EXPECT_TRUE(session.take_boxes().empty()) << c.key;
    }

    // A mass that leaves a burn of a second or less is refused with the
    // desktop's box and the value from before the key.
    WebSession session;
    SideWindows side(session);
    // Set before the window opens, so the values saved for cancel and the slider's start are this
    // rocket's.
    session.state().MassFlow = 9000;
    session.state().Mass = 10000;
    ASSERT_TRUE(side.open_thrust());
    side.slider_key(static_cast<int>(Slider::Mass), "/");
    EXPECT_EQ(box_texts(session), std::vector<std::string>{"質量が不正です。"});
    // The refused key leaves the shared state at the mass from before it.
    EXPECT_EQ(session.state().Mass, 10000);
}

TEST(ThrustWindow, DragsMoveTheValueAndTheParameterLabelsFollow) {
    struct Case {
        Slider slider;
        double fraction;
        const char* shown;
    };
    // Fractions outside 0..1 are held at the ends of the travel: 1.5 gives the top mass, 100000,
    // and -1 the lowest mass ratio, 0.05.
    const Case cases[] = {
        {Slider::Mass, 0, "10000.0"},     {Slider::Mass, 1.5, "100000.0"},
        {Slider::Elevation, 0.5, "46.0"}, {Slider::ExhaustVelocity, 1, "8000.0"},
        {Slider::MassRatio, -1, "0.05"},
    };
    for (const Case& c : cases) {
        WebSession session;
        SideWindows side(session);
        ASSERT_TRUE(side.open_thrust());
        side.slider_drag(static_cast<int>(c.slider), c.fraction);
        EXPECT_EQ(side.thrust_view().values[static_cast<size_t>(c.slider)], c.shown) << c.fraction;
        // The parameter window's thrust acceleration follows every redraw.
        EXPECT_EQ(session.indicator("lblAT"), side.thrust_view().at);
    }
}

TEST(ThrustWindow, OkWritesTheEntriesAndCancelPutsTheValuesBack) {
    WebSession session;
    SideWindows side(session);
    ASSERT_TRUE(side.open_thrust());
    // Read after opening, so cancel can be checked against the labels of the values it restores.
    const std::string at_before = session.indicator("lblAT");
    side.slider_key(static_cast<int>(Slider::Mass), "PageUp");
    side.slider_key(static_cast<int>(Slider::Elevation), "ArrowDown");
    side.slider_key(static_cast<int>(Slider::MassRatio), "ArrowRight");
    EXPECT_NE(session.indicator("lblAT"), at_before);
    // Cancel with no experiment running closes the window and returns true; state, entry and label
    // all go back.
    EXPECT_TRUE(side.thrust_cancel());
    EXPECT_FALSE(side.thrust_open());
    EXPECT_EQ(session.state().Mass, 20000);
    EXPECT_EQ(session.state().Elevation, 85);
    EXPECT_EQ(session.field("txtMass"), "20000.0");
    EXPECT_EQ(session.indicator("lblAT"), at_before);

    // Opening again saves the values anew for the next cancel.
    ASSERT_TRUE(side.open_thrust());
    side.slider_key(static_cast<int>(Slider::Mass), "PageUp");
    side.slider_key(static_cast<int>(Slider::MassRatio), "ArrowRight");
    side.slider_key(static_cast<int>(Slider::Elevation), "ArrowDown");
    side.thrust_ok();
    EXPECT_FALSE(side.thrust_open());
    // The same three keys as before, now kept by OK: PageUp takes mass from 20000 to 21000,
    // ArrowRight the ratio from 0.10 to 0.11 and ArrowDown the elevation from 85 to 84, while flow
    // and velocity are written unchanged.
    const std::pair<const char*, const char*> written[] = {
        {"txtMass", "21000.0"},           {"txtMassRatio", "0.11"}, {"txtMassFlow", "50.0"},
        {"txtExhaustVelocity", "5550.0"}, {"txtElevation", "84.0"},
    };
    for (const auto& [name, text] : written)
        EXPECT_EQ(session.field(name), text) << name;
    // The entries are the parameter window's again: OK accepts them.
    EXPECT_EQ(session.ok(), 0);
    EXPECT_TRUE(session.take_boxes().empty());
}

TEST(JetExperiment, ReportsAsTheCoreExperimentOfTheSameRocketAndLeavesTheRocket) {
    WebSession session;
    SideWindows side(session);
    ASSERT_TRUE(side.open_thrust());
    // One large step down: 85 to 75 degrees.
    side.slider_key(static_cast<int>(Slider::Elevation), "PageDown"); // 75 degrees
    // The copy is taken after the step, so the core experiment flies the same 75-degree rocket in
    // one call and queues the boxes the page's slices must match.
    sim::SimState copy = session.state();
    QueuedMessages expected;
    flight::show_jet_end(flight::jet_experiment(copy), expected);
    ASSERT_FALSE(expected.boxes.empty());

    ASSERT_TRUE(side.jet_start());
    EXPECT_FALSE(side.jet_start()) << "one experiment at a time";
    EXPECT_TRUE(side.jet_running());
    bool ended = false;
    // Each slice flies at most kJetSlice steps; the bound of 100 slices stops the loop should the
    // flight never end.
    for (int i = 0; i < 100 && !ended; ++i)
        ended = side.jet_slice();
    ASSERT_TRUE(ended);
    EXPECT_FALSE(side.jet_running());
    const std::vector<PageBox> boxes = session.take_boxes();
    ASSERT_EQ(boxes.size(), expected.boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].text, expected.boxes[i].text);
        EXPECT_EQ(boxes[i].title, expected.boxes[i].title);
    }
    EXPECT_TRUE(boxes.back().text.starts_with("# 噴射結果 #\r\n"));
    // The experiment flies its own copy: the rocket's values stay, while what the flight left, the
    // eccentricity here, is taken into the shared state.
    EXPECT_EQ(session.state().Elevation, 75);
    EXPECT_EQ(session.state().Mass, 20000);
    EXPECT_EQ(session.state().Eccentricity, copy.Eccentricity) << "what the flight left is taken";
}

TEST(Indicators, RefusalsGetTheDesktopBoxesAndNeedlesComeFromTheCore) {
    struct Case {
        bool azimuth;
        const char* text;
        const char* box; // null: drawn
    };
    // An azimuth of -360 is accepted and 400 refused; an elevation of 0 is refused.
    const Case cases[] = {
        {true, "30", nullptr},
        {true, "-360", nullptr},
        {true, "400", "方位角が不正です。"},
        {true, "x", "方位角が不正です。"},
        {false, "90", nullptr},
        {false, "0", "仰角が不正です。"},
    };
    for (const Case& c : cases) {
        WebSession session;
        SideWindows side(session);
        session.set_field(c.azimuth ? "txtAzimuth" : "txtElevation", c.text);
        const bool drawn = c.azimuth ? side.azimuth() : side.elevation();
        EXPECT_EQ(drawn, c.box == nullptr) << c.text;
        const std::vector<std::string> boxes = box_texts(session);
        if (c.box) {
            EXPECT_EQ(boxes, std::vector<std::string>{c.box}) << c.text;
            continue;
        }
        EXPECT_TRUE(boxes.empty()) << c.text;
        const double v = std::stod(c.text);
        const params::Needle n =
            c.azimuth ? params::azimuth_needle(100.5, 68.5, v) : params::elevation_needle(112, 104, 48, v);
        const auto lines = lines_of(side.picture(c.azimuth ? SidePicture::Azimuth : SidePicture::Elevation));
        ASSERT_FALSE(lines.empty()) << c.text;
        EXPECT_EQ(lines[0], (std::array<double, 4>{n.x0, n.y0, n.x1, n.y1})) << c.text << ": the needle";
    }
}

TEST(VPointWindow, OpensAfterTheEntriesCheckTurnsSetsAndResets) {
    {
        WebSession session;
        SideWindows side(session);
        // A bad latitude fails the parameter window's check before the view point window opens, so
        // its box is the only one queued.
        session.set_field("txtLatitude0", "91");
        EXPECT_FALSE(side.open_vpoint());
        EXPECT_FALSE(side.vpoint_open());
        EXPECT_EQ(box_texts(session), std::vector<std::string>{"緯度(位置)が不正です。"});
    }
    WebSession session;
    SideWindows side(session);
    session.set_field("txtVLongitude0", "178");
    session.set_field("txtVLongitude1", "30");
    ASSERT_TRUE(side.open_vpoint());
    // The seconds box, with no entry behind it, starts at "0".
    EXPECT_EQ(side.vpoint_boxes(), (globe::LonBoxes{"178", "30", "0"}));
    EXPECT_FALSE(session.picture(PictureId::VPoint).ops().empty()) << "the globe is drawn";

    // A click turns 5 degrees east, past 180 on from -180.
    EXPECT_TRUE(side.vpoint_click());
    EXPECT_EQ(side.vpoint_boxes()[0], "-177");
    EXPECT_TRUE(side.vpoint_set());
    EXPECT_EQ(session.field("txtVLongitude0"), "-177");
    EXPECT_EQ(session.field("txtVLongitude1"), "30");
    EXPECT_DOUBLE_EQ(session.state().ViewLon, -177.5);

    // Sixty minutes are out of range: set and click each refuse and queue one box.
    side.set_vpoint_box(1, "60");
    EXPECT_FALSE(side.vpoint_set());
    EXPECT_FALSE(side.vpoint_click());
    EXPECT_EQ(box_texts(session), (std::vector<std::string>{"経度が不正です。", "経度が不正です。"}));
    EXPECT_EQ(session.field("txtVLongitude1"), "30") << "a refused set writes nothing";

    // Reset fills the boxes from ViewLon, the last accepted set's -177.5, not from the refused
    // boxes.
    side.vpoint_reset();
    EXPECT_EQ(side.vpoint_boxes(), (globe::LonBoxes{"-177.5", "0", "0"}));
}

TEST(Version, TheDesktopBox) {
    WebSession session;
    SideWindows side(session);
    side.version();
    const std::vector<PageBox> boxes = session.take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The page's box text is the core's version text.
    EXPECT_EQ(boxes[0].text, update::version_box_text());
    EXPECT_TRUE(boxes[0].text.starts_with("Ruvo SAT (衛星軌道ｼﾐｭﾚｰｼｮﾝ) 2.80\r\n"));
    EXPECT_EQ(boxes[0].title, "version");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
}

} // namespace
} // namespace ruvo::web
