#pragma once
// pelkin: the stand-in for the index downloader. It copies the download index
// from the address in RUVO_INDEX_URL (a file path, a file:// URL or an
// http:// URL) into the file named on its command line.
#include "base/files.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace ruvo::pelkin {

enum class Source { None, File, Http, Unsupported };

// The whole download, from the request to the last byte, must be done within
// this many ms: the simulator reads the index ten seconds after it started
// this program. A server that answers slowly, a byte at a time, is cut off.
constexpr int kDeadlineMs = 8000;

// What kind of address `address` is; an empty address is None.
Source source_kind(const QString& address);
// The local path of a file path or file:// URL.
QString local_path(const QString& address);

// Replaces `target` with `bytes` through a new file in the same folder and a
// rename, so that a reader never sees half an index and a link planted under
// the name is replaced, not written through. Every write and the final flush
// are checked; false on failure, `target` then unchanged and `why` telling.
bool write_index(const QString& target, const QByteArray& bytes, QString& why);

// Reads a local index: a regular file of at most kMaxIndexFileBytes (a
// larger source is refused and nothing is written), opened without blocking
// (a pipe or a device is refused at once). False when it cannot be read,
// `why` telling.
bool read_local(const QString& address, QByteArray& bytes, QString& why);

// Limits of one download; the program uses the constants above, tests shorter ones.
struct HttpLimits {
    int deadline_ms = kDeadlineMs;
    qint64 max_bytes = kMaxIndexFileBytes;
};

// Downloads `url` within the limits, running an event loop of its own until
// the answer is complete, refused or cut off. True with the body for a
// complete answer of status 2xx; false otherwise, `body` then empty and `why`
// telling.
bool fetch_http(const QUrl& url, const HttpLimits& limits, QByteArray& body, QString& why);

} // namespace ruvo::pelkin
