// The document addresses, the messages of documents that cannot be opened,
// and the version box.
#include "base/testing/recorders.h"
#include "sim/update/documents.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace ruvo::update {
namespace {

// A fake opener that records every address in order and returns the set results for orbit2.pdf and
// orbit.pdf, Opened for any other.
struct RecordingOpener : DocumentOpener {
    OpenResult open(const QString& address) override {
        opened << address;
        if (address.endsWith("orbit2.pdf")) return orbit2;
        if (address.endsWith("orbit.pdf")) return orbit;
        return OpenResult::Opened;
    }
    QStringList opened;
    OpenResult orbit2 = OpenResult::Opened, orbit = OpenResult::Opened;
};

TEST(Documents, AddressesUnderEachKindOfBase) {
    // Each case gives a base and the expected manual and first explanation addresses; the guide's
    // address is derived from the latter by swapping the file name.
    struct Case {
        const char* base;
        const char* manual;
        const char* first_explan;
    } cases[] = {
        {"/usr/share/ruvo/docs/", "/usr/share/ruvo/docs/manual/ruvosat.pdf",
         "/usr/share/ruvo/docs/R_range.pdf"},
        {"/opt/ruvo docs", "/opt/ruvo docs/manual/ruvosat.pdf", "/opt/ruvo docs/R_range.pdf"},
        {"file:///srv/docs/", "/srv/docs/manual/ruvosat.pdf", "/srv/docs/R_range.pdf"},
        {"file:///srv/my%20docs", "/srv/my docs/manual/ruvosat.pdf", "/srv/my docs/R_range.pdf"},
        {"file://localhost/srv/docs/", "/srv/docs/manual/ruvosat.pdf", "/srv/docs/R_range.pdf"},
        {"FILE://LocalHost/srv/my%20docs", "/srv/my docs/manual/ruvosat.pdf", "/srv/my docs/R_range.pdf"},
        // Another machine's folder is no local path: the address names it as it is.
        {"file://server/srv/docs", "file://server/srv/docs/manual/ruvosat.pdf",
         "file://server/srv/docs/R_range.pdf"},
        {"https://example.org/ruvo", "https://example.org/ruvo/manual/ruvosat.pdf",
         "https://example.org/ruvo/R_range.pdf"},
        {"HTTP://example.org/ruvo/", "HTTP://example.org/ruvo/manual/ruvosat.pdf",
         "HTTP://example.org/ruvo/R_range.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(help_addresses(c.base), QStringList{c.manual});
        const QStringList explan = explan_addresses(c.base);
        ASSERT_EQ(explan.size(), 4);
        EXPECT_EQ(explan[0], c.first_explan);
        // The other three explanations are checked only by their endings, which also fixes their
        // order.
        EXPECT_TRUE(explan[1].endsWith("/orbit2.pdf"));
        EXPECT_TRUE(explan[2].endsWith("/orbit.pdf"));
        EXPECT_TRUE(explan[3].endsWith("/rocket.pdf"));
        EXPECT_EQ(guide_addresses(c.base),
                  QStringList{QString::fromUtf8(c.first_explan).replace("R_range.pdf", "guide.pdf")});
    }
    EXPECT_TRUE(is_web_address("https://example.org/a.pdf"));
    EXPECT_FALSE(is_web_address("/srv/https://a.pdf"));
}

TEST(Documents, BaseFromTheEnvironment) {
    // The value has no trailing slash, to show document_base adding one; it is unset afterwards so
    // later tests see the shipped default.
    qputenv("RUVO_DOCUMENT_BASE", "/somewhere/docs");
    EXPECT_EQ(document_base(), "/somewhere/docs/");
    EXPECT_EQ(help_addresses(), QStringList{"/somewhere/docs/manual/ruvosat.pdf"});
    qunsetenv("RUVO_DOCUMENT_BASE");
}

TEST(Documents, EveryAddressIsOpenedAndEachFailureIsNamed) {
    RecordingOpener opener;
    testing::RecordingMessages msg;
    const QStringList addresses = explan_addresses("/d/");
    open_documents(addresses, opener, msg);
    // With every open succeeding, each address is opened once, in order, and no box is shown.
    EXPECT_EQ(opener.opened, addresses);
    EXPECT_TRUE(msg.shown.empty());

    opener.opened.clear();
    // Two failures of different kinds give one box each, in the order the addresses were opened.
    opener.orbit2 = OpenResult::Missing;
    opener.orbit = OpenResult::Unreadable;
    open_documents(addresses, opener, msg);
    EXPECT_EQ(opener.opened, addresses) << "a failure does not stop the others";
    // ASSERT stops here so the indexing below cannot run past the entries shown.
    ASSERT_EQ(msg.shown.size(), 2u);
    EXPECT_EQ(msg.shown[0].text, "文書が見つかりません。\r\n/d/orbit2.pdf");
    EXPECT_EQ(msg.shown[1].text, "文書を開けませんでした。\r\n/d/orbit.pdf");
    EXPECT_EQ(msg.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(msg.shown[0].title, "information");
}

TEST(Documents, TheBoxNamesATooLargeDocumentWithTheSizeTaken) {
    RecordingOpener opener;
    testing::RecordingMessages msg;
    opener.orbit = OpenResult::TooLarge;
    open_documents({"/d/orbit.pdf"}, opener, msg);
    ASSERT_EQ(msg.shown.size(), 1u);
    // 256 is kMaxDocumentBytes shifted right by 20.
    EXPECT_EQ(msg.shown[0].text, "文書が大きすぎるため開きません(256 MB まで)。\r\n/d/orbit.pdf");
}

// What may go to the viewer, decided without reading more than the head of
// a file and without waiting on a pipe.
TEST(Documents, OnlyARegularPdfFileWithinTheCapGoesToTheViewer) {
    // The files are made in a temporary folder that is removed when the test ends.
    QTemporaryDir dir;
    auto make = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed as f goes out of scope, so its bytes are on disk before any check
        // reads them.
        f.write(bytes);
        return f.fileName();
    };
    const QString pdf = make("a.pdf", "%PDF-1.4\n% the rest\n");
    struct Case {
        const char* name;
        QString path;
        OpenResult expected;
    };
    // The late and later cases bracket the head: with 1000 blanks the "%PDF-" marker starts at
    // byte 1000 and is read, with 1100 it starts past byte 1024 and is not.
    const Case cases[] = {
        {"a PDF", pdf, OpenResult::Opened},
        {"a header after some bytes", make("late.pdf", QByteArray(1000, ' ') + "%PDF-1.7"),
         OpenResult::Opened},
        {"a header past the first 1024 bytes", make("later.pdf", QByteArray(1100, ' ') + "%PDF-1.7"),
         OpenResult::Unreadable},
        {"no PDF", make("junk.pdf", "this is not a PDF"), OpenResult::Unreadable},
        {"empty", make("empty.pdf", ""), OpenResult::Unreadable},
        {"missing", dir.filePath("none.pdf"), OpenResult::Missing},
        {"a folder", dir.path(), OpenResult::Unreadable},
        {"a named pipe", dir.filePath("pipe.pdf"), OpenResult::Unreadable},
        {"a link to a PDF", dir.filePath("link.pdf"), OpenResult::Opened},
        {"past the cap", dir.filePath("huge.pdf"), OpenResult::TooLarge},
    };
    // The pipe and the link are made after the table, which holds only their paths; every entry
    // must exist before the loop checks it.
    ASSERT_EQ(mkfifo(qPrintable(dir.filePath("pipe.pdf")), 0600), 0);
    ASSERT_TRUE(QFile::link(pdf, dir.filePath("link.pdf")));
    {
        // A sparse file: no disk is used for its size.
        QFile huge(make("huge.pdf", "%PDF-1.4\n"));
        // One byte past the cap, with the header kept, so the size alone makes it TooLarge.
        ASSERT_TRUE(huge.resize(kMaxDocumentBytes + 1));
    }
    for (const Case& c : cases)
        EXPECT_EQ(check_local_document(c.path), c.expected) << c.name;
    // Cut back to exactly kMaxDocumentBytes, the same file passes, since only a size above the cap
    // is refused.
    QFile(dir.filePath("huge.pdf")).resize(kMaxDocumentBytes);
    EXPECT_EQ(check_local_document(dir.filePath("huge.pdf")), OpenResult::Opened) << "at the cap";
}

TEST(Version, TitleVersionAndTwoNoticeLines) {
    testing::RecordingMessages msg;
    show_version(msg);
    ASSERT_EQ(msg.shown.size(), 1u);
    // The version box is one message whose lines are split at CRLF: a title line with the version,
    // then two notice lines that are not empty.
    const QStringList lines = msg.shown[0].text.split("\r\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Ruvo SAT (衛星軌道ｼﾐｭﾚｰｼｮﾝ) 2.80");
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_EQ(msg.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(msg.shown[0].title, "version");
}

} // namespace
} // namespace ruvo::update
