// The windows' registrations in the Screen: each clears what it put there and
// nothing a newer window has put there since.
#include "sim/state/screen.h"

#include "base/testing/recorders.h"

#include <gtest/gtest.h>

#include <memory>

namespace ruvo::sim {
namespace {

// What a run's window owns in the Screen.
struct RunWindow {
    testing::RecordingPicture pic3D, picMap;
    testing::RecordingShape shaOO, shaMH, shaMap;
    testing::RecordingLine linR3D;
    std::unique_ptr<ScreenRegistration> registration;

    explicit RunWindow(Screen& screen, bool range) {
        registration = std::make_unique<ScreenRegistration>(screen);
        registration->put_globe(kPic3D, &pic3D, &shaOO, &shaMH);
        registration->put(screen.picMap, &picMap);
        registration->put(screen.shaMap, &shaMap);
        registration->put(screen.linR3D, &linR3D);
        registration->own_options();
        screen.options.chkRange = range;
    }
};

TEST(ScreenRegistration, ClearsExactlyItsOwnEntriesAndResetsItsOptions) {
    Screen screen;
    testing::RecordingPicture zoom;
    ScreenRegistration zoom_window(screen);
    zoom_window.put_globe(kPic3DZoom, &zoom, nullptr, nullptr);
    {
        RunWindow run(screen, true);
        EXPECT_EQ(screen.globe[kPic3D], &run.pic3D);
        EXPECT_EQ(screen.shaOO[kPic3D], &run.shaOO);
        EXPECT_EQ(screen.shaMH[kPic3D], &run.shaMH);
        EXPECT_EQ(screen.linR3D, &run.linR3D);
        EXPECT_TRUE(screen.options.chkRange);
    }
    for (Picture* p : {screen.globe[kPic3D], screen.picMap})
        EXPECT_EQ(p, nullptr);
    for (Shape* sh : {screen.shaOO[kPic3D], screen.shaMH[kPic3D], screen.shaMap})
        EXPECT_EQ(sh, nullptr);
    EXPECT_EQ(screen.linR3D, nullptr);
    EXPECT_FALSE(screen.options.chkRange);
    // Another window's entries and the markers it did not give stay.
    EXPECT_EQ(screen.globe[kPic3DZoom], &zoom);
    EXPECT_EQ(screen.shaOO[kPic3DZoom], nullptr);
}

TEST(ScreenRegistration, AnOlderWindowGoingLeavesTheNewerOnesEntriesAndOptions) {
    // A run's window is deleted later than the next run's is made: the old
    // one's end must not clear what the new one drew on, nor its options.
    Screen screen;
    auto old_run = std::make_unique<RunWindow>(screen, false);
    RunWindow new_run(screen, true);
    old_run.reset();
    EXPECT_EQ(screen.globe[kPic3D], &new_run.pic3D);
    EXPECT_EQ(screen.shaMH[kPic3D], &new_run.shaMH);
    EXPECT_EQ(screen.picMap, &new_run.picMap);
    EXPECT_EQ(screen.shaMap, &new_run.shaMap);
    EXPECT_EQ(screen.linR3D, &new_run.linR3D);
    EXPECT_TRUE(screen.options.chkRange);
}

} // namespace
} // namespace ruvo::sim
