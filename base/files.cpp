#include "files.h"

#include "items.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruvo {

FileHandle::~FileHandle() {
    reset();
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
}

int FileHandle::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void FileHandle::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

int open_regular_file(const QString& path, FileHandle& file) {
    file.reset();
    if (path.isEmpty()) return kErrNotFound;
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK: opening a named pipe with no writer, or a device, would
    // otherwise wait; for a regular file the flag changes nothing.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return kErrNotFound;
        if (errno == EACCES || errno == EPERM) return kErrPermission;
        return kErrPathAccess;
    }
    FileHandle opened(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return kErrPathAccess;
    if (!clear_nonblocking(fd)) return kErrPathAccess;
    file = std::move(opened);
    return kFileOk;
}

bool same_file(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (fa.absoluteFilePath() == fb.absoluteFilePath()) return true;
    // A link names its target even when the target is not there yet.
    if (fa.isSymLink() && QFileInfo(fa.symLinkTarget()).absoluteFilePath() == fb.absoluteFilePath())
        return true;
    if (fb.isSymLink() && QFileInfo(fb.symLinkTarget()).absoluteFilePath() == fa.absoluteFilePath())
        return true;
    struct stat sa {
    }, sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool clear_nonblocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

int read_file(const QString& path, QByteArray& bytes, qint64 max_bytes, bool* too_large) {
    bytes.clear();
    if (too_large) *too_large = false;
    FileHandle file;
    if (const int rc = open_regular_file(path, file); rc != kFileOk) return rc;
    auto refuse_size = [&] {
        bytes.clear();
        bytes.squeeze();
        if (too_large) *too_large = true;
        return kErrPathAccess;
    };
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0) return kErrPathAccess;
    if (st.st_size > max_bytes) return refuse_size();
    bytes.reserve(static_cast<qsizetype>(st.st_size));
    // One byte past the cap tells a file that grew while it was read.
    char buf[65536];
    for (;;) {
        const qint64 room = max_bytes + 1 - bytes.size();
        const ssize_t n = ::read(file.fd(), buf, static_cast<size_t>(std::min<qint64>(room, sizeof buf)));
        if (n < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            return kErrPathAccess;
        }
        if (n == 0) break;
        bytes.append(buf, n);
        if (bytes.size() > max_bytes) return refuse_size();
    }
    return kFileOk;
}

QString size_text(qint64 bytes) {
    constexpr qint64 kKB = 1024, kMB = 1024 * 1024;
    if (bytes >= kMB && bytes % kMB == 0) return QStringLiteral("%1 MB").arg(bytes / kMB);
    if (bytes >= kKB && bytes % kKB == 0) return QStringLiteral("%1 KB").arg(bytes / kKB);
    return QStringLiteral("%1 バイト").arg(bytes);
}

QString read_file_problem(int rc, bool too_large, qint64 max_bytes) {
    if (too_large) return QStringLiteral("ファイルが大きすぎます。上限は %1 です").arg(size_text(max_bytes));
    if (rc == kErrNotFound) return QStringLiteral("ファイルがありません");
    if (rc == kErrPermission) return QStringLiteral("読む権限がありません");
    return QStringLiteral("普通のファイルではありません (フォルダー、パイプ、装置など)");
}

QString system_error_reason(int err) {
    switch (err) {
    case ENOSPC:
        return QStringLiteral("ディスクに空きがありません");
    case EDQUOT:
        return QStringLiteral("ディスクの使用量の上限を超えます");
    case EROFS:
        return QStringLiteral("読み取り専用の場所です");
    case EACCES:
    case EPERM:
        return QStringLiteral("権限がありません");
    case EISDIR:
        return QStringLiteral("その名前はフォルダーです");
    case ENOENT:
        return QStringLiteral("ファイルかフォルダーがありません");
    case ENOTDIR:
        return QStringLiteral("途中の名前がフォルダーではありません");
    case ENAMETOOLONG:
        return QStringLiteral("名前が長すぎます");
    case ELOOP:
        return QStringLiteral("リンクが多すぎるか、循環しています");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます");
    case EIO:
        return QStringLiteral("装置の読み書きに失敗しました");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("他のプログラムが使用中です");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます");
    case ENOMEM:
        return QStringLiteral("メモリーが足りません");
    case EEXIST:
        return QStringLiteral("同じ名前のものが既にあります");
    case EXDEV:
        return QStringLiteral("別の装置へは名前を変えられません");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("装置がありません");
    default:
        break;
    }
    return QStringLiteral("エラー番号 %1: %2").arg(err).arg(QString::fromLocal8Bit(std::strerror(err)));
}

qint64 write_all(int fd, const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (n == 0) {
            errno = ENOSPC;
            break;
        }
        done += n;
    }
    return done;
}

FileReplacement::FileReplacement(const QString& path) : target_(QFile::encodeName(path)) {}

FileReplacement::~FileReplacement() {
    if (out_.is_open() || !temp_.isEmpty()) {
        out_.reset();
        if (!temp_.isEmpty()) ::unlink(temp_.constData());
    }
}

bool FileReplacement::fail(const QString& text) {
    if (why_.isEmpty()) why_ = text;
    failed_ = true;
    return false;
}

bool FileReplacement::open() {
    if (target_.isEmpty()) return fail(QStringLiteral("ファイル名がありません"));
    struct stat st {};
    // A folder under the name cannot be replaced by a rename (a link to one can).
    if (::lstat(target_.constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return fail(system_error_reason(EISDIR));

    // A new file beside the target, under a name nobody else holds; the mode
    // is the usual one for a new file (0666 less the umask).
    for (int attempt = 0; attempt < 100 && !out_.is_open(); ++attempt) {
        const QByteArray temp =
            target_ + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            out_.reset(fd);
            temp_ = temp;
            // Held while the file is written: the next start of a program
            // removes a temporary file of ours only when no writer holds it
            // (working_folder.h, remove_stale_temporaries).
            ::flock(fd, LOCK_EX | LOCK_NB);
        } else if (errno != EEXIST) {
            return fail(system_error_reason(errno));
        }
    }
    if (!out_.is_open()) return fail(QStringLiteral("一時ファイルの名前が見つかりません"));
    return true;
}

bool FileReplacement::write(const char* data, qint64 size) {
    if (failed_ || !out_.is_open()) return fail(QStringLiteral("ファイルを開いていません"));
    if (write_all(out_.fd(), data, size) != size) return fail(system_error_reason(errno));
    return true;
}

bool FileReplacement::commit() {
    if (failed_ || !out_.is_open()) return fail(QStringLiteral("ファイルを開いていません"));
    int err = 0;
    // The data must be on the disk before the name points at it: a full disk
    // or a failing device can first show here.
    if (::fsync(out_.fd()) != 0) err = errno;
    if (!err && ::close(out_.release()) != 0) err = errno;
    // rename() replaces the name itself: a link there is replaced, not followed.
    if (!err && ::rename(temp_.constData(), target_.constData()) != 0) err = errno;
    if (err) return fail(system_error_reason(err)); // the destructor removes the new file
    temp_.clear();
    return true;
}

bool replace_file(const QString& path, const QByteArray& bytes, QString& why) {
    FileReplacement file(path);
    if (file.open() && file.write(bytes.constData(), bytes.size()) && file.commit()) return true;
    why = file.why();
    return false;
}

} // namespace ruvo
