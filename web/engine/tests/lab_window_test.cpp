// vexaro's window of the page: its search cut into parts as the page's
// workers fly them, merged on the window's side, against the desktop's
// search; the report's bytes; the mass slider and the boxes.
#include "web/engine/lab_window.h"

#include "thrustlab/report_sjis.h"
#include "thrustlab/report_text.h"
#include "thrustlab/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ruvo::web {
namespace {

// The page's loop: parts of `size` positions, the strong lead first, each
// part flown with the record the window knew when it was handed out, by
// `workers` workers that answer in turn (the last handed out first).
LabEnd search_in_parts(LabWindow& w, std::int64_t size, int workers) {
    EXPECT_TRUE(w.search_start());
    const lab::SearchSetup& u = w.setup();
    const LabRange range(u.m0, u.elevation_from, u.elevation_to);
    EXPECT_EQ(range.total(), w.total());
    struct Part {
        std::int64_t begin, end;
        double record;
    };
    std::vector<Part> parts;
    std::int64_t next = 0;
    while (next < w.total() || !parts.empty()) {
        while (static_cast<int>(parts.size()) < workers && next < w.total()) {
            const std::int64_t end = std::min(w.total(), next + (next < w.lead() ? w.lead() : size));
            parts.push_back({next, end, w.record()});
            next = end;
        }
        const Part p = parts.back();
        parts.pop_back();
        w.search_take(range.fly(p.begin, p.end, p.record));
    }
    EXPECT_EQ(w.finished(), w.total());
    return w.search_end(false);
}

std::vector<std::string> desktop_lines(double mass, double from, double to) {
    lab::LabState s;
    lab::set_constants(s);
    s.Mass = mass;
    s.ElevationFrom = from;
    s.ElevationTo = to;
    const lab::SearchSetup u = lab::setup_of(s);
    const lab::SearchResult r = lab::run_search(u, 2);
    return lab::report_lines(u, r.best);
}

TEST(LabWindow, SearchInPartsGivesTheDesktopsReport) {
    // 20000 kg at 85 degrees: the winner is combination 108.
    for (auto [size, workers] : {std::pair{std::int64_t{500}, 1}, std::pair{std::int64_t{97}, 3}}) {
        LabWindow w;
        w.set_range(85, 85);
        const LabEnd end = search_in_parts(w, size, workers);
        ASSERT_EQ(end.kind, LabEnd::Kind::Report);
        EXPECT_EQ(end.file_name, "###_vexaro_85_85.txt");
        const std::vector<std::string> lines = desktop_lines(20000, 85, 85);
        EXPECT_EQ(end.bytes, lab::report_file_sjis(lines)) << size << " x " << workers;
        const std::vector<PageBox> boxes = w.take_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "information");
        EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
        EXPECT_EQ(boxes[0].text, lab::report_box_text(lines) + "\n\n報告ファイル: ###_vexaro_85_85.txt");
        // The window shows the winner.
        EXPECT_EQ(w.view().values[1], "0.05");
        EXPECT_EQ(w.view().values[2], "30.0");
        EXPECT_EQ(w.view().values[3], "8000.0");
        EXPECT_EQ(w.view().values[4], "85.0");
        EXPECT_EQ(w.progress_text(), "0.000%") << "no search in progress";
    }
}

TEST(LabWindow, NoLiftOffAndCancelPutTheRocketBack) {
    LabWindow w;
    w.set_range(4, 4);
    const LabEnd none = search_in_parts(w, 2000, 2);
    EXPECT_EQ(none.kind, LabEnd::Kind::NoLiftOff);
    EXPECT_TRUE(none.bytes.empty());
    const std::vector<PageBox> boxes = w.take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "離陸不可!!!");
    EXPECT_EQ(boxes[0].title, "information");
    EXPECT_EQ(w.view().values[1], "0.10") << "the rocket from before the search";

    w.set_range(80, 90);
    ASSERT_TRUE(w.search_start());
    EXPECT_FALSE(w.search_start()) << "one search at a time";
    const LabRange range(20000, 80, 90);
    w.search_take(range.fly(0, w.lead(), w.record()));
    EXPECT_GT(w.record(), 2000);
    EXPECT_EQ(w.progress_text(), "0.264%"); // 341 of about 129096
    EXPECT_EQ(w.search_end(true).kind, LabEnd::Kind::Cancelled);
    EXPECT_TRUE(w.take_boxes().empty()) << "a cancelled search shows nothing";
    EXPECT_EQ(w.view().values[0], "20000.0");
    EXPECT_EQ(w.view().values[3], "5550.0");
    EXPECT_FALSE(w.searching());
}

TEST(LabWindow, OnlyTheMassSteps) {
    LabWindow w;
    EXPECT_TRUE(w.slider_key(0, "*"));
    EXPECT_EQ(w.view().values[0], "21000.0");
    EXPECT_TRUE(w.slider_key(4, "+")) << "the key is the disabled slider's, and does nothing";
    EXPECT_EQ(w.view().values[4], "85.0");
    EXPECT_FALSE(w.slider_key(0, "Enter"));
    for (int i = 0; i < 100; ++i)
        w.slider_key(0, "PageDown");
    EXPECT_EQ(w.view().values[0], "10000.0") << "the lower bound";
    EXPECT_TRUE(w.take_boxes().empty());
    w.version();
    const std::vector<PageBox> boxes = w.take_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "version");
    EXPECT_EQ(boxes[0].text.substr(0, 12), "vexaro 1.10\n");
}

} // namespace
} // namespace ruvo::web
