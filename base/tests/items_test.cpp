/*
 * Checks the reader that splits comma-separated bytes into items, and the quoted-record writer and
 * text decoder that go with it. A helper drains a reader over an in-memory buffer and insists that
 * every read before eof() succeeds and that one more read reports past-end. A fixture table run
 * through that helper pins down line endings, quoting, blanks, empty items and encodings. Further
 * tests cover line counting, the error code for each kind of failed open, a write-then-read round
 * trip through quoted_record, and undecodable bytes.
 */
#include "base/items.h"
#include "base/testing/recorders.h"
#include "base/textcode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

#include <gtest/gtest.h>

namespace ruvo {
namespace {

// Reads items until eof(), and every read before that must return kFileOk. The extra next() after
// the loop must return kErrPastEnd and leave the item empty, so a caller cannot mistake the last
// item for a new one.
QStringList all_items(const QByteArray& bytes) {
    ItemReader r;
    r.open_bytes(bytes);
    QStringList out;
    QString item;
    while (!r.eof()) {
        EXPECT_EQ(r.next(item), kFileOk);
        out << item;
    }
    EXPECT_EQ(r.next(item), kErrPastEnd);
    EXPECT_TRUE(item.isEmpty());
    return out;
}

// One fixture row: a label printed on failure, the raw input bytes, and the items the reader must
// yield, in order.
struct ItemsCase {
    const char* name;
    QByteArray bytes;
    QStringList items;
};

// Blank lines, even ones holding only spaces, yield no item, while an empty field between commas
// does. A trailing comma still owes one empty item, whether a line end or the end of the file
// follows: 1,2, then a line end then 3 gives four items, 1, 2, an empty one and 3.
TEST(ItemReader, Fixtures) {
    const ItemsCase cases[] = {
        {"plain, CR LF", "a,b\r\nc,d\r\n", {"a", "b", "c", "d"}},
        {"LF only", "a,b\nc,d\n", {"a", "b", "c", "d"}},
        {"CR only", "a,b\rc", {"a", "b", "c"}},
        {"no line end at the end", "a,b\r\nc", {"a", "b", "c"}},
        {"quoted", "\"x, y\",\"z\"\r\n", {"x, y", "z"}},
        {"quoted with blanks around", "  \"a b\"  , c  \r\n", {"a b", "c"}},
        {"text after the closing quote ignored", "\"a\"xyz,b", {"a", "b"}},
        {"unclosed quote runs to the end", "\"abc", {"abc"}},
        {"empty items", "a,,b", {"a", "", "b"}},
        {"empty quoted", "\"\",b", {"", "b"}},
        {"trailing comma owes an empty item", "1,2,\r\n3", {"1", "2", "", "3"}},
        {"trailing comma at the end of the file", "1,", {"1", ""}},
        {"blank lines give nothing", "a\r\n\r\n   \r\nb\n\n", {"a", "b"}},
        {"empty file", "", {}},
        {"only line ends", "\r\n\r\n", {}},
        {"UTF-8 with BOM", "\xEF\xBB\xBF\xE6\x9D\xB1\xE4\xBA\xAC,1", {QString::fromUtf8("東京"), "1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(all_items(c.bytes), c.items) << c.name;
}

// The expected strings are Unicode, so the reader must turn these bytes into the same characters
// without any marker telling it the encoding.
TEST(ItemReader, ShiftJisFileReadsAsJapanese) {
    // "衛星" and half-width "ﾊﾟﾗ" in Shift_JIS.
    const QByteArray sjis("\x89\x71\x90\xAF,\xCA\xDF\xD7\r\n");
    EXPECT_EQ(all_items(sjis), (QStringList{QString::fromUtf8("衛星"), QString::fromUtf8("ﾊﾟﾗ")}));
}

TEST(ItemReader, LineNumbersFollowTheItems) {
    ItemReader r;
    r.open_bytes("a,b\r\n\r\nc");
    QString s;
    r.next(s);
    EXPECT_EQ(r.line(), 1);
    r.next(s);
    EXPECT_EQ(r.line(), 1);
    r.next(s);
    EXPECT_EQ(r.line(), 3);
}

// Each open failure maps to its own code: a missing path gives kErrNotFound, a folder gives
// kErrPathAccess and an unreadable file gives kErrPermission. A failed open leaves the reader at
// eof, and the same reader can still be opened again afterwards.
TEST(ItemReader, OpenErrors) {
    QTemporaryDir dir;
    ItemReader r;
    EXPECT_EQ(r.open(dir.filePath("missing.csv"), 1024), kErrNotFound);
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.open(dir.path(), 1024), kErrPathAccess); // a folder
    const QString locked = dir.filePath("locked.csv");
    {
        QFile f(locked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1,2\r\n");
    }
    // Clears every permission bit, so opening for reading fails for an ordinary user.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    if (::geteuid() != 0) { // root reads anything
        EXPECT_EQ(r.open(locked, 1024), kErrPermission);
    }
    // Restores owner read and write, so the same reader now opens the file and yields its first
    // item.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(r.open(locked, 1024), kFileOk);
    QString s;
    EXPECT_EQ(r.next(s), kFileOk);
    EXPECT_EQ(s, "1");
}

// quoted_record puts each field in double quotes, joins them with commas and ends the record with
// CR LF, writing Shift_JIS. The byte checks pin the encoding and the empty field, and reading both
// records back must give all six fields in order.
TEST(QuotedRecord, RoundTripsThroughTheReaderInShiftJis) {
    const QStringList fields{QString::fromUtf8("時間(t)"), "0.010", "", QString::fromUtf8("ﾃﾞｰﾀ")};
    const QByteArray bytes = quoted_record(fields) + quoted_record({"1", "2"});
    EXPECT_TRUE(bytes.startsWith("\"\x8E\x9E\x8A\xD4(t)\",\"0.010\",\"\",\"\xC3\xDE\xB0\xC0\"\r\n"));
    EXPECT_TRUE(bytes.endsWith("\"1\",\"2\"\r\n"));
    EXPECT_EQ(all_items(bytes), fields + QStringList({"1", "2"}));
}

// A double quote inside a field is dropped rather than escaped, and a character the output
// encoding cannot hold becomes a question mark.
TEST(QuotedRecord, DropsQuotesAndUnwritableCharacters) {
    EXPECT_EQ(quoted_record({"a\"b", QString::fromUtf8("😀")}), QByteArray("\"ab\",\"?\"\r\n"));
}

// Only the valid characters at the two ends are checked, so the test does not fix how many
// replacement characters the invalid middle bytes produce.
TEST(TextCode, InvalidBytesBecomeReplacementCharacters) {
    // The literal is split in two because a hex escape takes every hex digit that follows it, and
    // b would otherwise become part of the last escape.
    const QString s = decode_text(QByteArray("a\x80\xFF"
                                             "b"));
    EXPECT_TRUE(s.startsWith(u'a'));
    EXPECT_TRUE(s.endsWith(u'b'));
}

} // namespace
} // namespace ruvo
