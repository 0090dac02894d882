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

QString read_file_problem(int rc, bool too_large, qint64 max_bytes) {
    if (too_large) return QStringLiteral("larger than %1 bytes").arg(max_bytes);
    if (rc == kErrNotFound) return QStringLiteral("no such file");
    if (rc == kErrPermission) return QStringLiteral("permission denied");
    return QStringLiteral("not a regular file that can be read");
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

bool replace_file(const QString& path, const QByteArray& bytes, QString* why) {
    auto fail = [&](const QString& text) {
        if (why) *why = text;
        return false;
    };
    auto system_text = [](int err) { return QString::fromLocal8Bit(std::strerror(err)); };
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) return fail(QStringLiteral("no file name"));
    struct stat st {};
    // A folder under the name cannot be replaced by a rename (a link to one can).
    if (::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(QStringLiteral("a folder"));

    // A new file beside the target, under a name nobody else holds; the mode
    // is the usual one for a new file (0666 less the umask).
    FileHandle out;
    QByteArray temp;
    for (int attempt = 0; attempt < 100 && !out.is_open(); ++attempt) {
        temp = native + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            out.reset(fd);
            // Held while the file is written: the next start of a program
            // removes a temporary file of ours only when no writer holds it
            // (working_folder.h, remove_stale_temporaries).
            ::flock(fd, LOCK_EX | LOCK_NB);
        } else if (errno != EEXIST)
            return fail(system_text(errno));
    }
    if (!out.is_open()) return fail(QStringLiteral("no free temporary name"));

    int err = 0;
    if (write_all(out.fd(), bytes.constData(), bytes.size()) != bytes.size()) err = errno;
    // The data must be on the disk before the name points at it: a full disk
    // or a failing device can first show here.
    if (!err && ::fsync(out.fd()) != 0) err = errno;
    if (!err && ::close(out.release()) != 0) err = errno;
    // rename() replaces the name itself: a link there is replaced, not followed.
    if (!err && ::rename(temp.constData(), native.constData()) != 0) err = errno;
    if (err) {
        out.reset();
        ::unlink(temp.constData());
        return fail(system_text(err));
    }
    return true;
}

} // namespace ruvo
