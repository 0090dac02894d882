#pragma once
// Opening, reading and replacing files the way every program here does it.
//
// Reading: a file is opened without blocking and taken only when it is a
// regular file. A named pipe, a device (a link to /dev/zero), a socket or a
// folder in its place fails like a file that cannot be opened, error 75,
// instead of holding the program on an open or read that never ends. Every
// reader states a cap fitting its file; a file beyond it is not read at all,
// so memory stays in proportion to what the reader keeps.
//
// Replacing: a whole file is written to a new file beside it and renamed over
// the name. A link planted under the name is replaced, not written through,
// and a failed write (a full disk) leaves the old file as it was.
#include <QByteArray>
#include <QString>

namespace ruvo {

// The download index dim.csv: the largest taken, bytes, both by the
// downloader that writes it and by the update check that reads it. An index
// lists a few entries of a title and a version or date each, well under 1 KB.
inline constexpr qint64 kMaxIndexFileBytes = 64 * 1024;

// An open descriptor, closed when the object goes.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : fd_(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int fd() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }
    int release();
    void reset(int fd = -1);

  private:
    int fd_ = -1;
};

// Opens `path` for reading without blocking; only a regular file is kept.
// Returns 0 with `file` open, or the error number: 53 not found, 70 permission
// denied, 75 anything else (not a regular file, a loop of links, ...).
int open_regular_file(const QString& path, FileHandle& file);

// Reads the whole of `path`, a regular file of at most `max_bytes`, into
// `bytes`. Returns 0 or the error number of open_regular_file; a larger file
// (or one that grows past the cap while read) is error 75 with `*too_large`
// set, and nothing of it is kept.
int read_file(const QString& path, QByteArray& bytes, qint64 max_bytes, bool* too_large = nullptr);

// What a failed read_file() of a cap of `max_bytes` met, in Japanese words
// for a message: its error number `rc` and its `too_large`.
QString read_file_problem(int rc, bool too_large, qint64 max_bytes);

// What the system's error number `err` (errno) of a failed open, write,
// rename or flush means, in Japanese words for a message: a full disk, a
// read-only place, no permission, a folder where a file should be... An
// unusual number is named with the system's own text.
QString system_error_reason(int err);

// A size cap in words: "64 MB", "64 KB", "1000 バイト".
QString size_text(qint64 bytes);

// Whether `a` and `b` name one file: the same path once made absolute, a
// link to the other, or another name of it (a hard link, a path through a
// linked folder).
bool same_file(const QString& a, const QString& b);

// Plain blocking reads and writes from here on: clears O_NONBLOCK on `fd`,
// opened with it so that a pipe or a device could not hold the open. False
// when the descriptor's flags cannot be changed.
bool clear_nonblocking(int fd);

// Replaces `path` with a file holding `bytes`: written to a new file in the
// same folder ("<path>.<random>.tmp", the random part a 64-bit number in
// base 36, locked with flock() while it is written), every write, the flush
// to disk and the close checked, then renamed over `path`. True on success;
// on failure `path` is unchanged, the new file is removed and `why` says
// what failed, in Japanese.
bool replace_file(const QString& path, const QByteArray& bytes, QString& why);

// replace_file() for a file written piece by piece (a large export):
//   FileReplacement out(path);
//   ok = out.open() && out.write(...) && ... && out.commit();   // else out.why()
// Nothing shows under `path` until commit() has succeeded; the new file is
// removed when the object goes without a commit (a failed write, an error of
// the caller). After the first failure every call fails with its reason.
class FileReplacement {
  public:
    explicit FileReplacement(const QString& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    bool commit();
    // What failed first, in Japanese; empty while nothing has.
    const QString& why() const { return why_; }

  private:
    bool fail(const QString& text);

    QByteArray target_, temp_;
    FileHandle out_;
    QString why_;
    bool failed_ = false;
};

// Writes all of `bytes` at the descriptor's position, going on after short
// writes and interrupts. The number of bytes written: less than bytes.size()
// after an error, whose errno is then kept.
qint64 write_all(int fd, const char* data, qint64 size);

} // namespace ruvo
