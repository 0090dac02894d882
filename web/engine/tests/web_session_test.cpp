// The browser page's session, flown as the page flies it: OK, start, timer
// ticks. Its texts, notices and trajectory must be the desktop's for the
// same launch; its drawings reach the page as the ports' calls.
#include "web/engine/web_session.h"

#include "sim/flight/flight_loop.h"
#include "sim/flight/presenter.h"
#include "sim/flight/trajectory_file.h"
#include "sim/params/para_chk.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace ruvo::web {
namespace {

struct Flight {
    std::map<std::string, std::string> texts; // the last text of every control
    std::vector<std::string> notices;
    bool ended = false;
    int coast_ticks = 0;
};

// Ticks until the run ends or `coast` coast ticks have followed the burnout.
Flight fly(WebSession& session, int coast) {
    Flight f;
    bool burned_out = false;
    for (int guard = 0; guard < 100000 && !f.ended && f.coast_ticks < coast; ++guard) {
        if (burned_out) ++f.coast_ticks;
        for (const PageAction& a : session.tick()) {
            if (a.kind == PageAction::Kind::Text) f.texts[a.name] = a.text;
            if (a.kind == PageAction::Kind::Notice) f.notices.push_back(a.text);
            if (a.kind == PageAction::Kind::Ended) f.ended = true;
            if (a.kind == PageAction::Kind::Engine) burned_out = true; // the burnout's tick
        }
    }
    return f;
}

std::string read_file(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

TEST(WebSession, DefaultLaunchShowsTheDesktopFiguresAndWritesItsTrajectory) {
    WebSession session;
    ASSERT_EQ(session.ok(), 0);
    EXPECT_TRUE(session.take_boxes().empty());
    session.set_run_options(true, 0, true);
    session.start();
    // The burnout's tick, then ten coast ticks.
    const Flight f = fly(session, 10);
    ASSERT_FALSE(f.ended);
    EXPECT_EQ(f.notices, std::vector<std::string>{"噴射が終了しました。"});
    const std::map<std::string, std::string> burnout = {
        {"txtAttainV", "9.513"}, {"txtAttainA", "867.0"}, {"txtShootT", "360.0"},
        {"txtE", "0.64479"},     {"txtA", "20396.1"},     {"txtPeriod", "28989.0"},
    };
    for (const auto& [name, text] : burnout)
        EXPECT_EQ(f.texts.at(name), text) << name;

    // The same launch flown by the command line's loop: the same coast
    // texts after the same number of coast ticks.
    // The default launch as the page starts with it; fly_run commits it.
    sim::SimState s = WebSession().state();
    struct Last : flight::FlightObserver {
        std::optional<flight::CoastReport> coast;
        void ticked(const sim::SimState&, const flight::TickOutcome& o) override {
            if (o.coast_values) coast = o.coast_values;
        }
    } last;
    QTemporaryDir dir;
    flight::TrajectoryFile file(dir.filePath("orb_data.csv"));
    QueuedMessages quiet;
    ASSERT_TRUE(file.open(quiet));
    flight::fly_run(s, flight::RunSettings{.chkOrbitCont = true, .optEL = 0, .chkOrbitData = true}, file,
                    f.coast_ticks, last);
    file.close();
    ASSERT_TRUE(last.coast);
    const flight::CoastTexts t = flight::coast_texts(*last.coast);
    EXPECT_EQ(f.texts.at("txtVelocity"), t.velocity);
    EXPECT_EQ(f.texts.at("txtAltitude"), t.altitude);
    EXPECT_EQ(f.texts.at("txtTime"), t.time);
    EXPECT_EQ(f.texts.at("lblLatitude"), t.latitude);
    EXPECT_EQ(f.texts.at("txtT2"), t.t[2]);

    const std::string desktop = read_file(dir.filePath("orb_data.csv"));
    ASSERT_GT(desktop.size(), 1000u);
    const std::string page = session.trajectory();
    EXPECT_EQ(page.size(), desktop.size());
    EXPECT_TRUE(page == desktop) << "the page's orb_data.csv differs from the desktop's";
}

TEST(WebSession, RefusedEntriesGetTheDesktopMessagesAndNoRun) {
    struct Case {
        const char* field;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"txtLatitude0", "91", "緯度(位置)が不正です。"},
        {"txtLongitude1", "abc", "経度(位置)が不正です。"},
        {"txtMass", "", "質量が不正です。"},
        {"txtElevation", "0", "仰角が不正です。"},
        {"txtVLongitude0", "181", "経度(視点)が不正です。"},
        {"txtMassFlow", "5",
         "ロケットの推力不足です。上昇できません。\r\n変数欄の推力加速度を確認ください。"},
    };
    for (const Case& c : cases) {
        WebSession session;
        ASSERT_TRUE(session.set_field(c.field, c.text)) << c.field;
        EXPECT_EQ(session.ok(), 1) << c.field;
        const std::vector<PageBox> boxes = session.take_boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.field;
        EXPECT_EQ(boxes[0].text, c.message) << c.field;
        EXPECT_FALSE(session.run_open()) << c.field;
    }
    WebSession session;
    EXPECT_FALSE(session.set_field("txtNothing", "1"));
    EXPECT_FALSE(session.field("txtLatitude3"));
}

TEST(WebSession, APresetFillsTheEntriesAndNoPresetsIsWarned) {
    WebSession session;
    session.load_presets("\"低い軌道\",30,24,0,130,58,0,0,0,20000,0.2,80,5450,0,47\r\n");
    ASSERT_EQ(session.preset_names(), std::vector<std::string>{"低い軌道"});
    session.apply_preset(0);
    EXPECT_EQ(session.field("txtLatitude0"), "30");
    EXPECT_EQ(session.field("txtElevation"), "47.0");
    EXPECT_TRUE(session.take_boxes().empty());

    WebSession empty;
    empty.load_presets("");
    const std::vector<PageBox> boxes = empty.take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Exclamation);
}

TEST(WebSession, ACollisionEndsTheRunWithTheDesktopNotice) {
    WebSession session;
    // Straight up and too slow: the rocket falls back during the coast.
    ASSERT_TRUE(session.set_field("txtMassRatio", "0.5"));
    ASSERT_TRUE(session.set_field("txtElevation", "90"));
    ASSERT_EQ(session.ok(), 0);
    session.start();
    const Flight f = fly(session, 100000);
    ASSERT_TRUE(f.ended);
    ASSERT_FALSE(f.notices.empty());
    EXPECT_EQ(f.notices.back(), flight::collision_notice().text);
    EXPECT_FALSE(session.run_open());
    EXPECT_TRUE(session.tick().empty());
}

TEST(CanvasPicture, AClearKeepsThePenAndDropsWhatItWipes) {
    CanvasPicture p(10, 10);
    p.set_fill_color(qbcolor(9));
    p.set_line_width(0); // at least a pixel
    p.pset(3, 4, qbcolor(12));
    p.pset(10.4, 0, qbcolor(12)); // outside: not sent
    p.clear();
    p.filled_circle(5, 5, 2, qbcolor(0));
    const std::vector<double> want = {0, 5, double(0x0000ff), 6, 1, 4, 5, 5, 2, 0};
    EXPECT_EQ(p.ops(), want);
    p.take_ops();
    EXPECT_TRUE(p.ops().empty());
}

} // namespace
} // namespace ruvo::web
