#include "trajectory_file.h"

#include "base/files.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruvo::flight {

namespace {

enum class OpenResult { Opened, Failed, InUse };

// Opens `path` for writing as a regular file of its own, locked against other
// writers, and empties it. A link under the name is removed and a new file
// made in its place; a pipe, a device or a folder is not opened for writing
// (O_NONBLOCK: a pipe with no reader would otherwise hold the open).
OpenResult open_locked(const QString& path, FileHandle& out) {
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) return OpenResult::Failed;
    // A few rounds at most: each one only follows a link removed or a file
    // replaced by someone else between two steps.
    for (int round = 0; round < 4; ++round) {
        FileHandle f(::open(native.constData(),
                            O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
        if (!f.is_open()) {
            if (errno == ELOOP) { // a symbolic link under the name: replace it
                if (::unlink(native.constData()) != 0 && errno != ENOENT) return OpenResult::Failed;
                continue;
            }
            return OpenResult::Failed;
        }
        struct stat st {};
        if (::fstat(f.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return OpenResult::Failed;
        if (::flock(f.fd(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return OpenResult::InUse;
            // A file system without locks: written all the same.
        }
        // The name must still be this file (not replaced since it was opened).
        struct stat named {};
        if (::lstat(native.constData(), &named) != 0 || named.st_dev != st.st_dev ||
            named.st_ino != st.st_ino)
            continue;
        if (st.st_nlink > 1) { // a hard link to a file elsewhere: leave that file alone
            if (::unlink(native.constData()) != 0) return OpenResult::Failed;
            continue;
        }
        if (!clear_nonblocking(f.fd())) return OpenResult::Failed;
        if (::ftruncate(f.fd(), 0) != 0) return OpenResult::Failed;
        out = std::move(f);
        return OpenResult::Opened;
    }
    return OpenResult::Failed;
}

} // namespace

QString TrajectoryFile::cannot_write_text(const QString& path) {
    // Not an entry error: the flight goes on without its trajectory file.
    return QStringLiteral("噴射軌道ﾃﾞｰﾀを書き込めません。(%1)").arg(path);
}

QString TrajectoryFile::in_use_text(const QString& path) {
    return QStringLiteral("噴射軌道ﾃﾞｰﾀ･ﾌｧｲﾙは他の実行が書き込み中です。(%1)").arg(path);
}

TrajectoryFile::TrajectoryFile(QString path) : path_(std::move(path)) {}

TrajectoryFile::~TrajectoryFile() {
    // No message from here: whoever would be told may be gone already.
    messages_ = nullptr;
    flush();
    close_quietly();
}

QByteArray TrajectoryFile::header() {
    return QByteArray::fromStdString(trajectory_header());
}

QByteArray TrajectoryFile::row(double time, const sim::SimState& s) {
    return QByteArray::fromStdString(trajectory_row(time, s));
}

bool TrajectoryFile::open(Messages& messages) {
    close();
    messages_ = &messages;
    row_count_ = 0;
    data_rows_ = 0;
    rows_written_ = 0;
    written_ = 0;
    pending_.clear();
    failed_ = false;
    const OpenResult opened = open_locked(path_, file_);
    if (opened != OpenResult::Opened) {
        failed_ = true;
        messages.show(opened == OpenResult::InUse ? in_use_text(path_) : cannot_write_text(path_),
                      MsgIcon::Information, QStringLiteral("information"));
        return false;
    }
    const QByteArray h = header();
    if (write_all(file_.fd(), h.constData(), h.size()) != h.size()) {
        fail(0);
        return false;
    }
    written_ = h.size();
    return true;
}

void TrajectoryFile::close() {
    flush();
    close_quietly();
}

void TrajectoryFile::close_quietly() {
    pending_.clear();
    file_.reset(); // closing also releases the lock
}

void TrajectoryFile::fail(int rows_kept) {
    // Back to the last whole row. A cut that fails too leaves the file as it
    // is: nothing more can be done for it.
    [[maybe_unused]] const int cut = file_.is_open() ? ::ftruncate(file_.fd(), written_) : 0;
    rows_written_ = rows_kept;
    data_rows_ = rows_kept;
    close_quietly();
    if (failed_) return;
    failed_ = true;
    if (messages_)
        messages_->show(cannot_write_text(path_), MsgIcon::Information, QStringLiteral("information"));
}

bool TrajectoryFile::flush() {
    if (!file_.is_open() || pending_.isEmpty()) return !failed_;
    const qint64 n = write_all(file_.fd(), pending_.constData(), pending_.size());
    if (n == pending_.size()) {
        written_ += n;
        rows_written_ = data_rows_;
        pending_.clear();
        return true;
    }
    // Keep the rows written whole; the partial one is cut away by fail().
    const QByteArray done = pending_.left(n);
    const qsizetype last_end = done.lastIndexOf("\r\n");
    const qsizetype whole = last_end < 0 ? 0 : last_end + 2;
    written_ += whole;
    fail(rows_written_ + static_cast<int>(done.left(whole).count("\r\n")));
    return false;
}

void TrajectoryFile::write(const QByteArray& bytes) {
    if (failed_ || !file_.is_open()) return;
    pending_ += bytes;
    ++data_rows_;
}

void TrajectoryFile::write_step_row(const sim::SimState& s) {
    double time = 0;
    if (!next_step_row_time(row_count_, time) || !is_open()) return;
    write(row(time, s));
}

void TrajectoryFile::write_tick_row(const sim::SimState& s) {
    if (!is_open()) return;
    write(row(s.FlightTime, s));
    flush();
}

} // namespace ruvo::flight
