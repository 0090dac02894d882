// The index downloader's addresses and its replacing write.
#include "pelkin/fetch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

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
    for (const Case& c : cases)
        EXPECT_EQ(source_kind(c.address), c.kind) << c.address;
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
        QString why;
        ASSERT_TRUE(read_local(address, bytes, why)) << address.toStdString();
        ASSERT_TRUE(write_index(target, bytes, why)) << why.toStdString();
        QFile got(target);
        ASSERT_TRUE(got.open(QIODevice::ReadOnly));
        EXPECT_EQ(got.readAll(), QByteArray("\"key\",\"2.9\"\r\n"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file left behind";
}

TEST(Pelkin, AMissingSourceOrAnUnwritableTargetChangesNothing) {
    QTemporaryDir dir;
    QByteArray bytes;
    QString why;
    EXPECT_FALSE(read_local(dir.filePath("none.csv"), bytes, why));
    EXPECT_FALSE(write_index(dir.filePath("no/such/folder/dim.csv"), "x", why));
}

// A source that is no regular file of index size is refused at once: a pipe
// nobody writes, a link to an endless device, a huge file.
TEST(Pelkin, ALocalSourceIsARegularFileOfIndexSize) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.csv"), zero = dir.filePath("zero.csv"),
                  big = dir.filePath("big.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(kMaxIndexFileBytes + 1, 'x'));
    f.close();
    for (const QString& source : {fifo, zero, big}) {
        QByteArray bytes;
        QString why;
        EXPECT_FALSE(read_local(source, bytes, why)) << source.toStdString();
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_FALSE(why.isEmpty());
    }
}

// A server on this machine's loopback address that answers each request in
// one of a few ways, for the download's limits.
class LocalServer {
  public:
    enum class Answer {
        Index,         // a complete index
        Trickle,       // a byte every 100 ms of an announced 100
        Endless,       // a body without end and without a length
        AnnouncedHuge, // a length of 100 MB announced
        NotFound,      // status 404
    };
    explicit LocalServer(Answer answer) : answer_(answer) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                serve(s);
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/dim.csv").arg(server_.serverPort())); }
    qint64 sent() const { return sent_; }

  private:
    void send(QTcpSocket* s, const QByteArray& bytes) {
        s->write(bytes);
        sent_ += bytes.size();
    }
    void serve(QTcpSocket* s) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
            s->readAll(); // the request itself does not matter
            switch (answer_) {
            case Answer::Index:
                send(s,
                     "HTTP/1.1 200 OK\r\nContent-Length: 13\r\nConnection: close\r\n\r\n\"key\",\"2.9\"\r\n");
                s->disconnectFromHost();
                break;
            case Answer::NotFound:
                send(s, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                s->disconnectFromHost();
                break;
            case Answer::AnnouncedHuge:
                send(s, "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n");
                break;
            case Answer::Trickle: {
                send(s, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
                auto* t = new QTimer(s);
                QObject::connect(t, &QTimer::timeout, s, [this, s] { send(s, "x"); });
                t->start(100);
                break;
            }
            case Answer::Endless:
                send(s, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
                // More as soon as the last went out, for as long as the client reads.
                QObject::connect(s, &QTcpSocket::bytesWritten, s, [this, s] {
                    if (s->bytesToWrite() == 0 && sent_ < 100'000'000) send(s, QByteArray(16384, 'x'));
                });
                send(s, QByteArray(16384, 'x'));
                break;
            }
        });
    }

    Answer answer_;
    QTcpServer server_;
    qint64 sent_ = 0;
};

class PelkinHttp : public ::testing::Test {
  protected:
    PelkinHttp() {
        // The server is on this machine: no proxy between.
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    int argc_ = 1;
    char name_[7] = "pelkin";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

TEST_F(PelkinHttp, ACompleteAnswerIsTheIndex) {
    LocalServer server(LocalServer::Answer::Index);
    QByteArray body;
    QString why;
    ASSERT_TRUE(fetch_http(server.url(), {2000, kMaxIndexFileBytes}, body, why)) << why.toStdString();
    EXPECT_EQ(body, QByteArray("\"key\",\"2.9\"\r\n"));
}

// Every way a server can fail to give an index ends without one: slowly
// (cut off at the overall deadline, though a byte comes every 100 ms), too
// long (cut off at the cap, with the memory of the cap), or refused.
TEST_F(PelkinHttp, NoIndexPastTheDeadlineOrTheCap) {
    struct Case {
        LocalServer::Answer answer;
        const char* name;
        int deadline_ms;
        const char* why; // a part of the reason given
    };
    const Case cases[] = {
        {LocalServer::Answer::Trickle, "a byte every 100 ms", 600, "within 600 ms"},
        {LocalServer::Answer::Endless, "an endless body", 5000, "longer than 4096 bytes"},
        {LocalServer::Answer::AnnouncedHuge, "a huge length announced", 5000, "longer than 4096 bytes"},
        {LocalServer::Answer::NotFound, "404", 5000, ""},
    };
    for (const Case& c : cases) {
        LocalServer server(c.answer);
        QByteArray body;
        QString why;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(fetch_http(server.url(), {c.deadline_ms, 4096}, body, why)) << c.name;
        EXPECT_TRUE(body.isEmpty()) << c.name;
        EXPECT_FALSE(why.isEmpty()) << c.name;
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.why))) << c.name << ": " << why.toStdString();
        EXPECT_LT(clock.elapsed(), c.deadline_ms + 1000) << c.name << ": " << why.toStdString();
        if (c.answer == LocalServer::Answer::Endless) {
            EXPECT_LT(server.sent(), 10'000'000) << "the download stops at its cap";
        }
    }
}

} // namespace
} // namespace ruvo::pelkin
