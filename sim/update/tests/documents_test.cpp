// The document addresses and the version box.
#include "base/testing/recorders.h"
#include "sim/update/documents.h"

#include <gtest/gtest.h>

namespace ruvo::sim::update {
namespace {

struct RecordingOpener : DocumentOpener {
    bool open(const QString& address) override {
        opened << address;
        return !address.endsWith("orbit2.pdf") || !fail_orbit2;
    }
    QStringList opened;
    bool fail_orbit2 = false;
};

TEST(Documents, AddressesFromTheOneBase) {
    EXPECT_EQ(help_addresses(), QStringList{kDocumentBase + "manual/ruvosat.pdf"});
    EXPECT_EQ(explan_addresses(), (QStringList{kDocumentBase + "R_range.pdf", kDocumentBase + "orbit2.pdf",
                                               kDocumentBase + "orbit.pdf", kDocumentBase + "rocket.pdf"}));
    EXPECT_TRUE(kDocumentBase.endsWith('/'));
}

TEST(Documents, EveryAddressIsOpenedAndAFailureIsNamed) {
    RecordingOpener opener;
    testing::RecordingMessages msg;
    open_documents(explan_addresses(), opener, msg);
    EXPECT_EQ(opener.opened, explan_addresses());
    EXPECT_TRUE(msg.shown.empty());

    opener.opened.clear();
    opener.fail_orbit2 = true;
    open_documents(explan_addresses(), opener, msg);
    EXPECT_EQ(opener.opened.size(), 4) << "one failure does not stop the others";
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_TRUE(msg.shown[0].text.endsWith(kDocumentBase + "orbit2.pdf"));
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
} // namespace ruvo::sim::update
