// The document addresses, the messages of documents that cannot be opened,
// and the version box.
#include "base/testing/recorders.h"
#include "sim/update/documents.h"

#include <gtest/gtest.h>

namespace ruvo::update {
namespace {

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
    EXPECT_EQ(opener.opened, addresses);
    EXPECT_TRUE(msg.shown.empty());

    opener.opened.clear();
    opener.orbit2 = OpenResult::Missing;
    opener.orbit = OpenResult::Unreadable;
    open_documents(addresses, opener, msg);
    EXPECT_EQ(opener.opened, addresses) << "a failure does not stop the others";
    ASSERT_EQ(msg.shown.size(), 2u);
    EXPECT_EQ(msg.shown[0].text, "文書が見つかりません。\r\n/d/orbit2.pdf");
    EXPECT_EQ(msg.shown[1].text, "文書を開けませんでした。\r\n/d/orbit.pdf");
    EXPECT_EQ(msg.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(msg.shown[0].title, "information");
}

TEST(Version, TitleVersionAndTwoNoticeLines) {
    testing::RecordingMessages msg;
    show_version(msg);
    ASSERT_EQ(msg.shown.size(), 1u);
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
