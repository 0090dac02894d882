// Opening only regular files without blocking, the caps on reading, and the
// replacing write.
#include "base/files.h"
#include "base/items.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ruvo {
namespace {

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray read_all(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
    return f.readAll();
}

// Every kind of path a reader may meet in place of its file. A pipe with no
// writer or a device would hold a blocking open or read for ever; each must
// end at once with an error number and nothing read.
TEST(ReadFile, OnlyRegularFilesWithinTheCap) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString zero = dir.filePath("zero.csv");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString loop = dir.filePath("loop.csv");
    ASSERT_TRUE(QFile::link(loop, loop));
    const QString socket_path = dir.filePath("socket.csv");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(socket_path);
    ASSERT_LT(static_cast<size_t>(native.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, native.constData(), static_cast<size_t>(native.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // 100 MB that take no room: a sparse file.
    const QString huge = dir.filePath("huge.csv");
    write_bytes(huge, "");
    ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), 100'000'000), 0);
    const QString at_cap = dir.filePath("at_cap.csv"), over_cap = dir.filePath("over_cap.csv");
    write_bytes(at_cap, QByteArray(1000, 'a'));
    write_bytes(over_cap, QByteArray(1001, 'a'));
    const QString to_file = dir.filePath("link.csv");
    ASSERT_TRUE(QFile::link(at_cap, to_file)); // a link to a regular file reads as the file

    struct Case {
        QString path;
        int error;
        bool too_large;
        qsizetype size;
    };
    const Case cases[] = {
        {dir.filePath("missing.csv"), kErrNotFound, false, 0},
        {dir.filePath("missing/inside.csv"), kErrNotFound, false, 0},
        {QString(), kErrNotFound, false, 0},
        {dir.path(), kErrPathAccess, false, 0},
        {fifo, kErrPathAccess, false, 0},
        {zero, kErrPathAccess, false, 0},
        {loop, kErrPathAccess, false, 0},
        {socket_path, kErrPathAccess, false, 0},
        {huge, kErrPathAccess, true, 0},
        {over_cap, kErrPathAccess, true, 0},
        {at_cap, kFileOk, false, 1000},
        {to_file, kFileOk, false, 1000},
    };
    for (const Case& c : cases) {
        QByteArray bytes("left over");
        bool too_large = !c.too_large;
        EXPECT_EQ(read_file(c.path, bytes, 1000, &too_large), c.error) << c.path.toStdString();
        EXPECT_EQ(too_large, c.too_large) << c.path.toStdString();
        EXPECT_EQ(bytes.size(), c.size) << c.path.toStdString();
        ItemReader items;
        EXPECT_EQ(items.open(c.path, 1000), c.error) << c.path.toStdString();
        EXPECT_EQ(items.eof(), c.size == 0) << c.path.toStdString();
    }
    ::close(sock);
}

// A named pipe that has a writer still is no file to read: it is refused
// without waiting for the writer's data or its end.
TEST(ReadFile, APipeWithAWriterIsRefusedToo) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("orb_data.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    FileHandle reader_end;
    // Our own reading end lets the writing end open without blocking.
    reader_end.reset(::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK));
    ASSERT_TRUE(reader_end.is_open());
    FileHandle writer(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
    ASSERT_TRUE(writer.is_open());
    ASSERT_EQ(::write(writer.fd(), "1,2\r\n", 5), 5);
    QByteArray bytes;
    EXPECT_EQ(read_file(fifo, bytes, 1 << 20), kErrPathAccess);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(ReplaceFile, ReplacesTheWholeFileAndAPlantedLink) {
    QTemporaryDir dir;
    const QString target = dir.filePath("dim.csv"), victim = dir.filePath("victim.txt");
    write_bytes(target, QByteArray(5000, 'x'));
    QString why;
    ASSERT_TRUE(replace_file(target, "\"key\",\"2.9\"\r\n", why)) << why.toStdString();
    EXPECT_EQ(read_all(target), "\"key\",\"2.9\"\r\n");

    // A link under the name, soft or hard, is replaced; its target keeps its bytes.
    write_bytes(victim, "precious");
    QFile::remove(target);
    ASSERT_TRUE(QFile::link(victim, target));
    ASSERT_TRUE(replace_file(target, "new", why)) << why.toStdString();
    EXPECT_EQ(read_all(victim), "precious");
    EXPECT_EQ(read_all(target), "new");
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    QFile::remove(target);
    ASSERT_EQ(::link(QFile::encodeName(victim).constData(), QFile::encodeName(target).constData()), 0);
    ASSERT_TRUE(replace_file(target, "newer", why)) << why.toStdString();
    EXPECT_EQ(read_all(victim), "precious");
    EXPECT_EQ(read_all(target), "newer");

    // A folder under the name, or no folder for it: refused, nothing left behind.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.csv"));
    EXPECT_FALSE(replace_file(dir.filePath("folder.csv"), "x", why));
    EXPECT_EQ(why, QStringLiteral("その名前はフォルダーです"));
    EXPECT_FALSE(replace_file(dir.filePath("no/such/folder/dim.csv"), "x", why));
    EXPECT_EQ(why, QStringLiteral("ファイルかフォルダーがありません"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 3);
}

// Written piece by piece: nothing under the name until the commit; a
// replacement dropped (an error of the caller) leaves no file of its own.
TEST(ReplaceFile, PieceByPieceShowsOnlyAtTheCommit) {
    QTemporaryDir dir;
    const QString target = dir.filePath("runs.json");
    write_bytes(target, "old");
    {
        FileReplacement out(target);
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(out.write("new, "));
        EXPECT_EQ(read_all(target), "old");
    }
    EXPECT_EQ(read_all(target), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    FileReplacement out(target);
    ASSERT_TRUE(out.open() && out.write("new, ") && out.write("whole"));
    ASSERT_TRUE(out.commit()) << out.why().toStdString();
    EXPECT_EQ(read_all(target), "new, whole");
    EXPECT_FALSE(out.write("more"));
    EXPECT_FALSE(out.why().isEmpty());
}

// The reasons inside messages are Japanese and name the cause: a full disk is
// not a program using the file.
TEST(FileReasons, InJapaneseAndTrueToTheCause) {
    const struct {
        int err;
        const char* says;
    } cases[] = {
        {ENOSPC, "ディスクに空きがありません"},
        {EDQUOT, "使用量の上限"},
        {EROFS, "読み取り専用"},
        {EACCES, "権限がありません"},
        {EPERM, "権限がありません"},
        {EISDIR, "フォルダーです"},
        {ENOENT, "ありません"},
        {EFBIG, "大きすぎます"},
        {EIO, "装置の読み書き"},
        {EBUSY, "他のプログラムが使用中"},
        {ENAMETOOLONG, "長すぎます"},
        {EXDEV, "別の装置"},
    };
    for (const auto& c : cases) {
        const QString reason = system_error_reason(c.err);
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.says))) << c.err << ": " << reason.toStdString();
        if (c.err != EBUSY) {
            EXPECT_FALSE(reason.contains(QStringLiteral("使用中"))) << c.err;
        }
    }
    // An unusual number is named with the system's own text.
    EXPECT_TRUE(
        system_error_reason(EOWNERDEAD).startsWith(QStringLiteral("エラー番号 %1: ").arg(EOWNERDEAD)));

    EXPECT_EQ(read_file_problem(kErrPathAccess, true, 64 * 1024 * 1024),
              QStringLiteral("ファイルが大きすぎます。上限は 64 MB です"));
    EXPECT_EQ(read_file_problem(kErrPathAccess, true, 1000),
              QStringLiteral("ファイルが大きすぎます。上限は 1000 バイト です"));
    EXPECT_EQ(read_file_problem(kErrNotFound, false, 10), QStringLiteral("ファイルがありません"));
    EXPECT_EQ(read_file_problem(kErrPermission, false, 10), QStringLiteral("読む権限がありません"));
    EXPECT_TRUE(read_file_problem(kErrPathAccess, false, 10).contains(QStringLiteral("フォルダー")));
}

// One file under two names: the same path written two ways, a link, a hard
// link; two files are two, even with equal bytes.
TEST(SameFile, ByNameLinkOrInode) {
    QTemporaryDir dir;
    const QString log = dir.filePath("ruvo_log.db");
    write_bytes(log, "x");
    write_bytes(dir.filePath("other.db"), "x");
    ASSERT_TRUE(QFile::link(log, dir.filePath("link.png")));
    ASSERT_TRUE(QFile::link(dir.filePath("later.db"), dir.filePath("dangling.png")));
    ASSERT_EQ(
        ::link(QFile::encodeName(log).constData(), QFile::encodeName(dir.filePath("hard.db")).constData()),
        0);
    const struct {
        QString a, b;
        bool same;
    } cases[] = {
        {log, log, true},
        {dir.filePath("./ruvo_log.db"), log, true},
        {dir.filePath("link.png"), log, true},
        {log, dir.filePath("link.png"), true},
        {dir.filePath("hard.db"), log, true},
        {dir.filePath("dangling.png"), dir.filePath("later.db"), true},
        {dir.filePath("other.db"), log, false},
        {dir.filePath("missing.png"), log, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a.toStdString() << " / " << c.b.toStdString();
}

// A disk that fills during the write: every write and the final flush are
// checked, the old file stays whole and the new one is removed. The full disk
// is a file-size limit on this process (writes past it fail with EFBIG, the
// signal it would send is ignored meanwhile).
TEST(ReplaceFile, AFullDiskKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath("dim.csv");
    write_bytes(target, "old index\r\n");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4096;
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString why;
    const bool ok = replace_file(target, QByteArray(10000, 'y'), why);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(read_all(target), "old index\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "the new file is removed";
}

} // namespace
} // namespace ruvo
