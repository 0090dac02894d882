// The program's constants, IT_split, the command line and its refusals, and
// the Multi Task launch.
#include "thrustlab/command_line.h"
#include "thrustlab/it_split.h"
#include "thrustlab/lab_state.h"
#include "thrustlab/multi_task.h"

#include "base/testing/recorders.h"

#include <gtest/gtest.h>

namespace ruvo::lab {
namespace {

TEST(LabConstants, SphereOfTheEarthsVolume) {
    LabState s;
    set_constants(s);
    EXPECT_NEAR(s.EarthRadius, 6371.000, 0.0005);
    EXPECT_NEAR(s.SurfaceGravity, 9.8206, 0.00005);
    EXPECT_NEAR(s.EarthMu, 398616.10, 0.005);
    EXPECT_NEAR(s.EquatorSpeed, 0.46460, 0.000005);
    // Dividing by 1e9 (1000³) turns m³/s² into km³/s², matching `EarthRadius` in kilometres.
    EXPECT_DOUBLE_EQ(s.EarthMu, s.GravConst * s.EarthMass / 1e9);
}

TEST(PlainNumber, ShortestDecimal) {
    // Whole numbers print without a decimal point, and fractions keep only the digits they need.
    EXPECT_EQ(plain_number(20000), "20000");
    EXPECT_EQ(plain_number(85), "85");
    EXPECT_EQ(plain_number(85.5), "85.5");
    EXPECT_EQ(plain_number(25000.25), "25000.25");
}

struct SplitCase {
    const char* name;
    int n;
    QString text, delimiter;
    // Items land in slots 1..n and slot 0 stays unused, so n items need `size` n+1. Size 2 with n
    // 2 is refused.
    int size; // size of the array, slot 0 included
    int status;
    QStringList items; // slots 1..n when status is 0
};

TEST(ItSplit, Table) {
    // Repeated delimiters count as one ("a,b,,c" gives three items). Words past n are dropped, and
    // fewer than n words set status 1.
    const SplitCase cases[] = {
        {"two words", 2, "20000 85", " ", 3, 0, {"20000", "85"}},
        {"blanks around and between", 2, "   20000    85  ", " ", 3, 0, {"20000", "85"}},
        {"words past n ignored", 2, "20000 85 99", " ", 3, 0, {"20000", "85"}},
        {"one word is too few", 2, "20000", " ", 3, 1, {}},
        {"only blanks", 2, "    ", " ", 3, 1, {}},
        {"empty text", 2, "", " ", 3, 1, {}},
        {"empty delimiter", 2, "20000 85", "", 3, 1, {}},
        {"n of zero", 0, "20000 85", " ", 3, 1, {}},
        {"array without slot n", 2, "20000 85", " ", 2, 1, {}},
        {"three items", 3, "a,b,,c", ",", 4, 0, {"a", "b", "c"}},
        // The walk goes in steps of the delimiter's length: "ab--cd" finds
        // "--" at 2, "a--bc" does not find it at 1.
        {"long delimiter on the grid", 2, "ab--cd", "--", 3, 0, {"ab", "cd"}},
        {"long delimiter off the grid", 2, "a--bc", "--", 3, 1, {}},
        {"tab is not a blank", 2, "20000\t85", " ", 3, 1, {}},
    };
    for (const auto& c : cases) {
        QStringList items(c.size);
        // Starting at 7 shows that `IT_split` really writes the status, for both 0 and 1.
        std::int16_t status = 7;
        IT_split(static_cast<std::int16_t>(c.n), c.text, c.delimiter, items, status);
        EXPECT_EQ(status, c.status) << c.name;
        if (c.status == 0) {
            for (int i = 0; i < c.n; ++i)
                EXPECT_EQ(items[i + 1], c.items[i]) << c.name << " item " << i + 1;
            EXPECT_TRUE(items[0].isEmpty()) << c.name << ": slot 0 is not used";
        }
    }
}

struct LineCase {
    const char* name;
    QStringList args;
    StartMode mode;
    QString message; // empty when accepted
    double mass, from, to;
};

TEST(CommandLine, StartsAndRefusals) {
    // Mass is checked before elevation, so "abc 0" reports only the mass. The range is 10000 to
    // 100000 kg and 1 to 90 degrees, both ends included, and full-width digits and point are read
    // as numbers.
    const LineCase cases[] = {
        {"no arguments", {}, StartMode::Interactive, "", 20000, 80, 90},
        {"mass and elevation", {"20000", "85"}, StartMode::OneElevation, "", 20000, 85, 85},
        {"blanks inside the words", {"  20000 ", "  85  "}, StartMode::OneElevation, "", 20000, 85, 85},
        {"one word holding both", {"20000   85"}, StartMode::OneElevation, "", 20000, 85, 85},
        {"extra word ignored", {"20000", "85", "99"}, StartMode::OneElevation, "", 20000, 85, 85},
        {"bounds included", {"10000", "1"}, StartMode::OneElevation, "", 10000, 1, 1},
        {"upper bounds included", {"100000", "90"}, StartMode::OneElevation, "", 100000, 90, 90},
        {"decimal numbers", {"25000.5", "45.5"}, StartMode::OneElevation, "", 25000.5, 45.5, 45.5},
        {"typed full-width", {"２００００", "８５．５"}, StartMode::OneElevation, "", 20000, 85.5, 85.5},
        {"single word", {"20000"}, StartMode::Refused, "引数が不正です。(item_split)", 0, 0, 0},
        {"blank only", {" "}, StartMode::Refused, "引数が不正です。(item_split)", 0, 0, 0},
        {"mass too small", {"9000", "85"}, StartMode::Refused, "引数が不正です。(質量)", 0, 0, 0},
        {"mass too large", {"100001", "85"}, StartMode::Refused, "引数が不正です。(質量)", 0, 0, 0},
        {"mass not a number, elevation also bad",
         {"abc", "0"},
         StartMode::Refused,
         "引数が不正です。(質量)",
         0,
         0,
         0},
        {"elevation zero", {"20000", "0"}, StartMode::Refused, "引数が不正です。(仰角)", 0, 0, 0},
        {"elevation 95", {"20000", "95"}, StartMode::Refused, "引数が不正です。(仰角)", 0, 0, 0},
        {"elevation not a number", {"20000", "up"}, StartMode::Refused, "引数が不正です。(仰角)", 0, 0, 0},
    };
    for (const auto& c : cases) {
        LabState s;
        set_constants(s);
        // The value 12345 proves that even a start without arguments sets the mass, to 20000 here.
        s.Mass = 12345;
        testing::RecordingMessages messages;
        // `command_text` joins the arguments into one text, which is why one word holding "20000
        // 85" reads like two words.
        const StartMode mode = read_command_line(s, command_text(c.args), messages);
        EXPECT_EQ(mode, c.mode) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty()) << c.name;
            EXPECT_EQ(s.Mass, c.mass) << c.name;
            EXPECT_EQ(s.ElevationFrom, c.from) << c.name;
            EXPECT_EQ(s.ElevationTo, c.to) << c.name;
        } else {
            // A refusal shows exactly one critical message, the first failing check.
            ASSERT_EQ(messages.shown.size(), 1u) << c.name << ": only the first failing check is reported";
            EXPECT_EQ(messages.shown[0].text, c.message) << c.name;
            EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical) << c.name;
            EXPECT_EQ(messages.shown[0].title, "critical") << c.name;
        }
    }
}

// The range 80 to 90 becomes eleven copies. Copy i gets the mass and elevation 80 + i, in
// ascending order.
TEST(MultiTask, ElevenCopiesInAscendingOrder) {
    LabState s;
    set_constants(s);
    s.Mass = 25000;
    testing::RecordingLauncher launcher;
    EXPECT_EQ(start_copies(s, launcher), 11);
    ASSERT_EQ(launcher.started.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(launcher.started[i].program, "vexaro");
        EXPECT_EQ(launcher.started[i].args, QStringList({"25000", QString::number(80 + i)}));
        EXPECT_EQ(launcher.started[i].state, WindowState::Normal);
    }
}

TEST(MultiTask, AppliesOnlyToARangeWithTheBoxTicked) {
    LabState s;
    s.ElevationFrom = 80;
    s.ElevationTo = 90;
    // Copies start only when the box is ticked and the range spans more than one elevation.
    EXPECT_TRUE(multi_task_applies(s, true));
    EXPECT_FALSE(multi_task_applies(s, false));
    s.ElevationFrom = s.ElevationTo = 85;
    EXPECT_FALSE(multi_task_applies(s, true)) << "a copy for one elevation never starts copies";
}

TEST(MultiTask, CountsCopiesThatCouldNotStart) {
    LabState s;
    testing::RecordingLauncher launcher;
    launcher.result = false;
    // When the launcher fails, the returned count is 0, yet all eleven starts are still attempted.
    EXPECT_EQ(start_copies(s, launcher), 0);
    EXPECT_EQ(launcher.started.size(), 11u) << "every copy is tried";
}

} // namespace
} // namespace ruvo::lab
