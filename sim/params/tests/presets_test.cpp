// Loading and applying the orbit presets.
#include "base/testing/planted_files.h"
#include "base/testing/recorders.h"
#include "base/textcode.h"
#include "sim/params/defaults.h"
#include "sim/params/para_chk.h"
#include "sim/params/preset_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ruvo::params {
namespace {

// Builds one Shift JIS line of the name, a comma, fourteen items and CRLF. The items are latitude
// and longitude as three parts each, then altitude, velocity, mass, mass ratio, flow, exhaust
// velocity, azimuth and elevation.
QByteArray record(const QString& name, const QString& rest = "35,0,0,137,0,0,0,0,20000,0.1,50,5550,30,85") {
    return encode_sjis(name + u',' + rest + "\r\n");
}

// Parses the bytes through an ItemReader, so these tests need no file on disk.
PresetTable load(const QByteArray& bytes) {
    PresetTable t;
    ItemReader r;
    r.open_bytes(bytes);
    load_presets(t, r);
    return t;
}

// Only 30 rows are filled though 40 records are read. Names come back in file order, and the
// tooltip shows the kept count.
TEST(PresetLoading, FortyNamedRecordsListTheFirstThirty) {
    QByteArray bytes;
    for (int i = 1; i <= 40; ++i)
        bytes += record(QStringLiteral("軌道%1").arg(i));
    const PresetTable t = load(bytes);
    EXPECT_EQ(t.PresetCount, 30);
    const std::vector<std::string> names = preset_names(t);
    ASSERT_EQ(names.size(), 30);
    EXPECT_EQ(names.front(), "軌道1");
    EXPECT_EQ(names.back(), "軌道30");
    EXPECT_EQ(preset_tooltip(t.PresetCount), "衛星軌道設定ﾊﾟﾗﾒｰﾀｰ(30件)");
}

// Rows are numbered from 1, so A sits in row 1. The unnamed record takes no row, which puts B in
// row 2 with its own items and its quotes removed, and leaves row 3 empty.
TEST(PresetLoading, AnEmptyNameIsSkippedAndOverwritten) {
    const PresetTable t =
        load(record("A") + record("", "1,2,3,4,5,6,7,8,9,10,11,12,13,14") + record("\"B\""));
    ASSERT_EQ(t.PresetCount, 2);
    EXPECT_EQ(preset_names(t), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(t.Presets[2][0], "B");
    EXPECT_EQ(t.Presets[2][1], "35") << "the unnamed record left nothing in the row";
    EXPECT_EQ(t.Presets[3][0], "");
}

// Blank lines give no items, so they never shift the records; a last record
// cut short keeps what it has and reads the rest as empty.
TEST(PresetLoading, BlankLinesAndTheEndOfTheFile) {
    struct Case {
        const char* what;
        QByteArray bytes;
        std::vector<std::string> names;
        std::string last_item; // item 14 of the last listed record
    };
    const Case cases[] = {
        {"blank lines between and after records",
         record("A") + "\r\n   \r\n\r\n" + record("B") + "\r\n\r\n",
         {"A", "B"},
         "85"},
        {"no line end after the last record",
         record("A") + QByteArray("B,1,2,3,4,5,6,7,8,9,10,11,12,13,14"),
         {"A", "B"},
         "14"},
        {"a last record of five items", record("A") + QByteArray("C,10,20,30,40\r\n"), {"A", "C"}, ""},
        {"a last record that is only a name", record("A") + QByteArray("D"), {"A", "D"}, ""},
        {"a trailing comma makes an empty item",
         QByteArray("E,1,2,3,4,5,6,7,8,9,10,11,12,13,\r\n"),
         {"E"},
         ""},
        {"an empty file", QByteArray(), {}, ""},
        {"only blank lines", QByteArray("\r\n  \r\n"), {}, ""},
        {"only unnamed records", record("") + record(""), {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PresetTable t = load(c.bytes);
        EXPECT_EQ(preset_names(t), c.names);
        if (!c.names.empty()) {
            // Row PresetCount is the last listed record, and index 14 is its final item. That item
            // is empty when the record was cut short or ended with a comma.
            EXPECT_EQ(t.Presets[t.PresetCount][14], c.last_item);
        }
    }
}

TEST(PresetLoading, ReadsAShiftJisFileAndTreatsAMissingOneAsEmpty) {
    QTemporaryDir dir;
    const QString path = dir.filePath("orbit_p7.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(encode_sjis("\"低軌道（ｻﾝﾌﾟﾙ）\",30,24,0,130,58,0,0,0,20000,0.1,50,5550,30,85\r\n"));
    f.close();
    PresetTable t;
    // A quoted Shift JIS name mixing full- and half-width characters reads back intact.
    EXPECT_EQ(load_presets(t, path), kFileOk);
    EXPECT_EQ(preset_names(t), std::vector<std::string>{"低軌道（ｻﾝﾌﾟﾙ）"});

    // A missing path returns kErrNotFound and also clears the count left by the load above.
    EXPECT_EQ(load_presets(t, dir.filePath("none.csv")), kErrNotFound);
    EXPECT_EQ(t.PresetCount, 0);
    EXPECT_TRUE(preset_names(t).empty());
    EXPECT_EQ(no_presets_message(), "衛星軌道設定ﾊﾟﾗﾒｰﾀｰがありません。");
}

// A pipe, a device or a file far beyond a preset file's size lists nothing,
// like a missing file (start-up then shows the warning), and ends at once.
TEST(PresetLoading, OnlyARegularFileOfPresetSizeIsRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("orbit_p7.csv");
    for (ruvo::testing::Planted p : ruvo::testing::kAllPlanted) {
        ASSERT_TRUE(ruvo::testing::plant(p, path)) << ruvo::testing::planted_name(p);
        PresetTable t;
        // The count is set to 3 first so the test sees each failing load reset it to 0.
        t.PresetCount = 3;
        EXPECT_EQ(load_presets(t, path), kErrPathAccess) << ruvo::testing::planted_name(p);
        EXPECT_EQ(t.PresetCount, 0);
    }
}

class PresetApplying : public ::testing::Test {
  protected:
    void SetUp() override {
        fields = init(s, nullptr);
        before = s;
    }
    // Wraps the text in a one-record file named P, loads it into row 1 and applies that row to s
    // and fields.
    void apply(const QString& rest) {
        ItemReader r;
        r.open_bytes(encode_sjis("P," + rest + "\r\n"));
        load_presets(table, r);
        apply_preset(table, 1, s, s, fields);
    }
    PresetTable table;
    sim::SimState s, before;
    ParameterFields fields;
};

// Formats follow the numbers here. Altitude, flow, exhaust velocity, azimuth and elevation get one
// decimal, velocity gets three, and mass ratio gets two, so 0.125 shows as "0.13".
TEST_F(PresetApplying, FormatsEveryItemAndSetsTheRocketValues) {
    apply("-12,3,4,-45,6,7,300,7.8,35000.5,0.125,123.45,4000,-90,2");
    const std::array<std::string, 3> lat{"-12", "3", "4"}, lon{"-45", "6", "7"};
    EXPECT_EQ(fields.Latitude, lat);
    EXPECT_EQ(fields.Longitude, lon);
    EXPECT_EQ(fields.Altitude, "300.0");
    EXPECT_EQ(fields.Velocity, "7.800");
    EXPECT_EQ(fields.Mass, "35000.5");
    EXPECT_EQ(fields.MassRatio, "0.13");
    EXPECT_EQ(fields.MassFlow, "123.5");
    EXPECT_EQ(fields.ExhaustVelocity, "4000.0");
    EXPECT_EQ(fields.Azimuth, "-90.0");
    EXPECT_EQ(fields.Elevation, "2.0");
    EXPECT_EQ(s.Altitude, 300);
    EXPECT_EQ(s.Mass, 35000.5);
    EXPECT_EQ(s.MassRatio, 0.125);
    EXPECT_EQ(s.MassFlow, 123.45);
    EXPECT_EQ(s.ExhaustVelocity, 4000);
    EXPECT_EQ(s.Elevation, 2);
    // Nothing else: the site, the speed and the azimuth wait for the next
    // validation, the indicators keep their values, the view point stays.
    EXPECT_EQ(s.LaunchLat, before.LaunchLat);
    EXPECT_EQ(s.LaunchLon, before.LaunchLon);
    EXPECT_EQ(s.Velocity, before.Velocity);
    EXPECT_EQ(s.Azimuth, before.Azimuth);
    EXPECT_EQ(s.ThrustAccel, before.ThrustAccel);
    EXPECT_EQ(s.GravityAccel, before.GravityAccel);
    EXPECT_EQ(fields.VLatitude, (std::array<std::string, 3>{"15", "0", "0"}));
    EXPECT_EQ(fields.VLongitude, (std::array<std::string, 3>{"90", "0", "0"}));
}

TEST_F(PresetApplying, OnlyTheGivenItemsChangeTheirFields) {
    const ParameterFields defaults = fields;
    // Empty items leave both the field text and the state value alone, so only azimuth and
    // elevation change.
    apply(",,,,,,,,,,,,45,60");
    ParameterFields expected = defaults;
    expected.Azimuth = "45.0";
    expected.Elevation = "60.0";
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(s.Elevation, 60);
    EXPECT_EQ(s.Mass, before.Mass);
}

TEST_F(PresetApplying, ItemTextsReadTheirLeadingNumber) {
    // Each item reads its leading number after any blanks. So 35.5 shows as "36", abc becomes 0, "
    // 7km" becomes 7, and an abc altitude sets both "0.0" and 0.
    apply("35.5,abc,  7km,137,0,0,abc,0,20000,0.1,50,5550,30,85");
    EXPECT_EQ(fields.Latitude[0], "36") << "degrees are shown whole";
    EXPECT_EQ(fields.Latitude[1], "0") << "abc is applied as 0";
    EXPECT_EQ(fields.Latitude[2], "7");
    EXPECT_EQ(fields.Altitude, "0.0");
    EXPECT_EQ(s.Altitude, 0);
}

TEST_F(PresetApplying, ARecordOutsideTheListChangesNothing) {
    const ParameterFields defaults = fields;
    apply("1,2,3,4,5,6,7,8,9,10,11,12,13,14");
    fields = defaults;
    // With one record loaded, rows 0 and 2 lie outside 1..PresetCount and leave the fields as they
    // were.
    apply_preset(table, 0, s, s, fields);
    apply_preset(table, 2, s, s, fields);
    EXPECT_EQ(fields, defaults);
}

} // namespace
} // namespace ruvo::params

namespace ruvo::params {
namespace {

// The presets shipped with the program: each one, applied to the defaults,
// passes the validation of OK.
TEST(ShippedPresets, EveryPresetValidates) {
    sim::SimState s;
    PresetTable table;
    ASSERT_EQ(load_presets(table, QStringLiteral(RUVO_SOURCE_DIR "/assets/orbit_p7.csv")), kFileOk);
    EXPECT_GE(table.PresetCount, 8);
    // Each shipped row is applied to fresh defaults and must pass para_chk with no message. Items
    // 1 up to kPresetItems - 1 must all be filled.
    for (int r = 1; r <= table.PresetCount; ++r) {
        SCOPED_TRACE(table.Presets[r][0]);
        ParameterFields f = init(s, nullptr);
        apply_preset(table, r, s, s, f);
        ruvo::testing::RecordingMessages msg;
        std::int16_t status = -1;
        para_chk(s, f, msg, status);
        EXPECT_EQ(status, 0);
        // Each recorded message becomes its own failure so that its text gets reported.
        for (const auto& m : msg.shown)
            ADD_FAILURE() << m.text.toStdString();
        for (int k = 1; k < kPresetItems; ++k)
            EXPECT_FALSE(table.Presets[r][k].empty()) << "item " << k;
    }
}

} // namespace
} // namespace ruvo::params
