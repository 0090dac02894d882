// The update check against the download index, and the date splitter.
#include "base/testing/recorders.h"
#include "base/textcode.h"
#include "sim/update/tarvek.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace ruvo::update {
namespace {

using testing::RecordingMessages;

// Table-driven: each case runs DT_split on a text and a count. The status starts at -1 and every
// slot at -1, so a call that sets nothing stays visible. Separators may be '/', '-', ':' or
// blanks, repeated or leading. A fraction rounds to the nearest whole number, so 1.5 and 2.5 both
// give 2. Too few numbers, a non-number, an empty text, a count outside 3..6 or a number beyond 16
// bits gives status 1.
TEST(DTSplit, DateTexts) {
    struct Case {
        const char* text;
        std::int16_t count;
        std::int16_t status;
        std::vector<std::int16_t> parts; // indexes 1..count when status is 0
    };
    const Case cases[] = {
        {"2022/05/01 12:34:56", 6, 0, {2022, 5, 1, 12, 34, 56}},
        {"2022-5-1", 3, 0, {2022, 5, 1}},
        {"2022//5  1", 3, 0, {2022, 5, 1}},
        {"  2022:5:1::", 3, 0, {2022, 5, 1}},
        {"2022/05/01 12:34:56", 3, 0, {2022, 5, 1}}, // numbers beyond the count are ignored
        {"2022/5/1.5", 3, 0, {2022, 5, 2}},          // to the nearest: a half to the even neighbour
        {"2022/5/2.5", 3, 0, {2022, 5, 2}},
        {"2022/05", 3, 1, {}},
        {"2022/0x/01", 3, 1, {}},
        {"", 3, 1, {}},
        {"2022/5/1", 2, 1, {}},  // count below 3
        {"2022/5/1", 7, 1, {}},  // count above 6
        {"99999/5/1", 3, 1, {}}, // no 16-bit number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        const QString original = text;
        // Slot 0 is never checked, and seven slots give upper index 6, so a count of 6 fits.
        std::vector<std::int16_t> parts(7, -1);
        std::int16_t status = -1;
        DT_split(c.count, text, parts, status);
        EXPECT_EQ(status, c.status);
        if (c.status == 0) {
            // Only slots 1..count are compared; for count 3 that is parts[1..3].
            EXPECT_EQ(std::vector<std::int16_t>(parts.begin() + 1, parts.begin() + 1 + c.count), c.parts);
            EXPECT_EQ(text, original + " ") << "the caller's text gets one blank";
        }
    }
}

// The text has six numbers, but six slots stop at index 5 while count 6 needs index 6, so the call
// refuses with status 1.
TEST(DTSplit, RefusesAnArrayTooSmallForTheCount) {
    QString text = "2022/05/01 12:34:56";
    std::vector<std::int16_t> parts(6, 0); // upper index 5
    std::int16_t status = 0;
    DT_split(6, text, parts, status);
    EXPECT_EQ(status, 1);
}

// Each test gets a fresh temporary folder as Tarvek's working folder, and msg records message
// boxes in place of showing them.
class TarvekTest : public ::testing::Test {
  protected:
    // Content goes through encode_sjis before it is written. A valid time is set as the file's
    // modification time, which the date modes compare; the default invalid time leaves the time as
    // written.
    void write(const QString& name, const QString& content, const QDateTime& changed = {}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encode_sjis(content));
        f.close();
        if (changed.isValid()) {
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(changed, QFileDevice::FileModificationTime));
        }
    }
    // Tarvek runs in the fixture's folder with "2.8" as the running version; the result starts at
    // -1, so a result Tarvek never sets reads as -1.
    std::int16_t run(std::int16_t mode, const QString& key = kProgramKey) {
        std::int16_t result = -1;
        Tarvek(mode, key, result, msg, dir.path(), "2.8");
        return result;
    }
    // A successful read deletes the index, so its presence tells whether Tarvek read it.
    bool index_exists() const { return QFile::exists(dir.filePath(kIndexFile)); }

    QTemporaryDir dir;
    RecordingMessages msg;
};

// Mode 0 gives a notice whenever the version text for the program's key differs from "2.8", lower
// or padded versions included, so the texts are compared, not their values; quotes around fields
// are optional.
TEST_F(TarvekTest, VersionNotice) {
    struct Case {
        const char* index;
        const char* notice; // "" for none
    };
    const Case cases[] = {
        {"\"人工衛星の軌道(ruvo-sat)\",\"2.8\"\r\n", ""},
        {"\"人工衛星の軌道(ruvo-sat)\",\"2.9\"\r\n", "新しいﾊﾞｰｼﾞｮﾝ(2.9)があります。"},
        {"\"人工衛星の軌道(ruvo-sat)\",\"2.80\"\r\n", "新しいﾊﾞｰｼﾞｮﾝ(2.80)があります。"},
        {"\"人工衛星の軌道(ruvo-sat)\",\"2.7\"\r\n", "新しいﾊﾞｰｼﾞｮﾝ(2.7)があります。"},
        {"\"他のソフト(other)\",\"9.9\"\r\n", ""},
        {"\"人工衛星の軌道(RUVO-SAT)\",\"2.9\"\r\n", ""},                           // keys compare exactly
        {"人工衛星の軌道(ruvo-sat),2.9\r\n人工衛星の軌道(ruvo-sat),2.8\r\n", ""},   // the later record wins
        {"人工衛星の軌道(ruvo-sat),2.9\r\n他,1.0\r\n人工衛星の軌道(ruvo-sat)", ""}, // a lone key reads empty
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The fixture lives across the loop, so each case starts with no recorded messages.
        msg.shown.clear();
        // The index is rewritten each time because the previous run deleted it.
        write(kIndexFile, QString::fromUtf8(c.index));
        EXPECT_EQ(run(0), kTarvekDone);
        EXPECT_FALSE(index_exists()) << "the index is deleted once read";
        if (*c.notice == 0) {
            EXPECT_TRUE(msg.shown.empty());
        } else {
            ASSERT_EQ(msg.shown.size(), 1u);
            EXPECT_EQ(msg.shown[0].text, QString::fromUtf8(c.notice));
            EXPECT_EQ(msg.shown[0].icon, MsgIcon::Information);
            EXPECT_EQ(msg.shown[0].title, "information");
        }
    }
}

// With no index, mode 0 gives kTarvekNoIndex and one message; mode 2 then adds a second message
// after the first.
TEST_F(TarvekTest, NoIndex) {
    EXPECT_EQ(run(0), kTarvekNoIndex);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text, "ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄへのｱｸｾｽができません。\r\nﾀﾞｳﾝﾛｰﾄﾞを中止します。");
    EXPECT_EQ(msg.shown[0].title, "information");

    // Modes 1 and 2 then also report the missing date; the result stays 8.
    msg.shown.clear();
    // A local data file with a valid time, so mode 2 gets past the file-date check that
    // AMissingLocalDataFileHasNoDate trips.
    write("TLE_comp.txt", "x", QDateTime(QDate(2022, 5, 1), QTime(9, 0)));
    EXPECT_EQ(run(2), kTarvekNoIndex);
    ASSERT_EQ(msg.shown.size(), 2u);
    EXPECT_EQ(msg.shown[1].text, "軌道要素の更新日付が検索できません。");
}

// Anything but a regular file of index size in the index's place is an open
// error, code 75, at once: a pipe that nobody writes would otherwise hold the
// start, a device or a huge file would fill the memory.
TEST_F(TarvekTest, AnIndexThatIsNoFileOfIndexSizeIsAnotherError) {
    // Five plants in the index's place: a directory, a FIFO, a link to /dev/zero, a sparse file of
    // 100,000,000 bytes, and a text one character over kMaxIndexFileBytes.
    const QString index = dir.filePath(kIndexFile);
    const QByteArray native = QFile::encodeName(index);
    const std::function<void()> plant[] = {
        [&] { ASSERT_TRUE(QDir(dir.path()).mkdir(kIndexFile)); },
        [&] { ASSERT_EQ(::mkfifo(native.constData(), 0644), 0); },
        [&] { ASSERT_TRUE(QFile::link("/dev/zero", index)); },
        [&] {
            write(kIndexFile, "");
            ASSERT_EQ(::truncate(native.constData(), 100'000'000), 0); // sparse
        },
        [&] { write(kIndexFile, QString(kMaxIndexFileBytes + 1, u'x')); },
    };
    for (const auto& p : plant) {
        // Both a directory and a file from the previous plant are cleared, since mkdir, mkfifo and
        // link need an empty path.
        QDir(index).removeRecursively();
        QFile::remove(index);
        p();
        msg.shown.clear();
        EXPECT_EQ(run(0), kTarvekOpenError);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, "ｴﾗｰが発生しました。(ｺｰﾄﾞ 75)");
        EXPECT_EQ(msg.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(msg.shown[0].title, "error");
        // A link is accepted on its own, because exists reports on the link's target.
        EXPECT_TRUE(QFileInfo(index).isSymLink() || QFileInfo::exists(index)) << "left on this path";
    }
}

// A version text longer than any version is passed over: no notice, however
// long (a notice of thousands of characters held the start for a minute).
TEST_F(TarvekTest, AnOverlongVersionTextIsIgnored) {
    // The notice appears at exactly kMaxVersionText characters and not one beyond; in all three
    // runs the index is still deleted.
    for (qsizetype length : {kMaxVersionText, kMaxVersionText + 1, qsizetype{60000}}) {
        SCOPED_TRACE(length);
        msg.shown.clear();
        const QString version(length, u'9');
        // An unquoted record under kProgramKey, so only the version's length decides.
        write(kIndexFile, kProgramKey + u',' + version + QStringLiteral("\r\n"));
        EXPECT_EQ(run(0), kTarvekDone);
        EXPECT_FALSE(index_exists());
        if (length <= kMaxVersionText) {
            ASSERT_EQ(msg.shown.size(), 1u);
            EXPECT_EQ(msg.shown[0].text, "新しいﾊﾞｰｼﾞｮﾝ(" + version + ")があります。");
        } else {
            EXPECT_TRUE(msg.shown.empty());
        }
    }
}

// Modes 3 and -1 are refused with the index left in place, so one written index serves both runs.
TEST_F(TarvekTest, ABadModeIsRefusedBeforeTheIndexIsTouched) {
    write(kIndexFile, "人工衛星の軌道(ruvo-sat),2.9\r\n");
    for (std::int16_t mode : {std::int16_t(3), std::int16_t(-1)}) {
        msg.shown.clear();
        EXPECT_EQ(run(mode), kTarvekBadMode);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, "処理区分が不正です。");
        EXPECT_TRUE(index_exists());
    }
}

// The local file dates from 2022-05-01 12:34:56. A later index date gives kTarvekNewerData, while
// the same day or an earlier one gives kTarvekDone, so the time of day does not make the file
// older. Mode 2 matches a key with more text after it; mode 1 does not match a key with a trailing
// blank.
TEST_F(TarvekTest, DataDates) {
    const QDateTime may1(QDate(2022, 5, 1), QTime(12, 34, 56));
    struct Case {
        std::int16_t mode;
        const char* local_file;
        const char* index;
        std::int16_t result;
        const char* message; // "" for none
    };
    const Case cases[] = {
        {2, "TLE_comp.txt", "\"人工衛星の軌道要素(TLE) 全衛星\",\"2022/05/02\"\r\n", kTarvekNewerData, ""},
        {2, "TLE_comp.txt", "\"人工衛星の軌道要素(TLE)\",\"2022/05/01\"\r\n", kTarvekDone, ""},
        {2, "TLE_comp.txt", "\"人工衛星の軌道要素(TLE)\",\"2022/04/30\"\r\n", kTarvekDone, ""},
        {1, "comet.csv", "\"太陽系の準惑星・小惑星・彗星の軌道要素\",\"2023-1-1\"\r\n", kTarvekNewerData, ""},
        {1, "comet.csv", "\"太陽系の準惑星・小惑星・彗星の軌道要素 \",\"2023-1-1\"\r\n", kTarvekDone,
         "軌道要素の更新日付が検索できません。"}, // mode 1 compares the key exactly
        {2, "TLE_comp.txt", "\"人工衛星の軌道要素(TLE)\",\"2022/xx/02\"\r\n", kTarvekDone,
         "軌道要素の更新日付が不正です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        msg.shown.clear();
        write(c.local_file, "data", may1);
        write(kIndexFile, QString::fromUtf8(c.index));
        EXPECT_EQ(run(c.mode), c.result);
        if (*c.message == 0) {
            EXPECT_TRUE(msg.shown.empty());
        } else {
            ASSERT_EQ(msg.shown.size(), 1u);
            EXPECT_EQ(msg.shown[0].text, QString::fromUtf8(c.message));
        }
        // Removed so that a later case with another local file does not find this one.
        QFile::remove(dir.filePath(c.local_file));
    }
}

// Without the local data file, mode 2 stops with kTarvekBadFileDate before it opens the index.
TEST_F(TarvekTest, AMissingLocalDataFileHasNoDate) {
    write(kIndexFile, "\"人工衛星の軌道要素(TLE)\",\"2022/05/02\"\r\n");
    EXPECT_EQ(run(2), kTarvekBadFileDate);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text, "ﾌｧｲﾙ更新日付が不正です。");
    EXPECT_TRUE(index_exists()) << "refused before the index is read";
}

} // namespace
} // namespace ruvo::update
