// The index downloader's addresses and its replacing write.
#include "pelkin/fetch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace ruvo::pelkin {
namespace {

TEST(Pelkin, KindsOfAddress) {
    struct Case {
        const char* address;
        Source kind;
    };
    const Case cases[] = {
        {"", Source::None},
        {"/srv/index/dim.csv", Source::File},
        {"index.csv", Source::File},
        {"file:///srv/index/dim.csv", Source::File},
        {"http://example.org/dim.csv", Source::Http},
        {"HTTPS://example.org/dim.csv", Source::Http},
        {"ftp://example.org/dim.csv", Source::Unsupported},
        {"javascript:alert(1)", Source::Unsupported},
    };
    for (const Case& c : cases) EXPECT_EQ(source_kind(c.address), c.kind) << c.address;
    EXPECT_EQ(local_path("file:///srv/index/dim.csv"), "/srv/index/dim.csv");
    EXPECT_EQ(local_path("/srv/index/dim.csv"), "/srv/index/dim.csv");
}

TEST(Pelkin, CopiesAFileAndReplacesTheTargetWhole) {
    QTemporaryDir dir;
    const QString source = dir.filePath("index.csv"), target = dir.filePath("dim.csv");
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"key\",\"2.9\"\r\n");
    f.close();
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older and much longer index that must not leave a tail behind\r\n");
    old.close();

    for (const QString& address : {source, QUrl::fromLocalFile(source).toString()}) {
        QByteArray bytes;
        ASSERT_TRUE(read_local(address, bytes)) << address.toStdString();
        ASSERT_TRUE(write_index(target, bytes));
        QFile got(target);
        ASSERT_TRUE(got.open(QIODevice::ReadOnly));
        EXPECT_EQ(got.readAll(), QByteArray("\"key\",\"2.9\"\r\n"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file left behind";
}

TEST(Pelkin, AMissingSourceOrAnUnwritableTargetChangesNothing) {
    QTemporaryDir dir;
    QByteArray bytes;
    EXPECT_FALSE(read_local(dir.filePath("none.csv"), bytes));
    EXPECT_FALSE(write_index(dir.filePath("no/such/folder/dim.csv"), "x"));
}

} // namespace
} // namespace ruvo::pelkin
