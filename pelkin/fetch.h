#pragma once
// pelkin: the stand-in for the index downloader. It copies the download index
// from the address in RUVO_INDEX_URL (a file path, a file:// URL or an
// http:// URL) into the file named on its command line.
#include <QByteArray>
#include <QString>

namespace ruvo::pelkin {

enum class Source { None, File, Http, Unsupported };

// What kind of address `address` is; an empty address is None.
Source source_kind(const QString& address);
// The local path of a file path or file:// URL.
QString local_path(const QString& address);

// Replaces `target` with `bytes` through a temporary file in the same folder
// and a rename, so that a reader never sees half an index. False on failure,
// `target` then unchanged.
bool write_index(const QString& target, const QByteArray& bytes);

// Reads a local index; false when it cannot be read.
bool read_local(const QString& address, QByteArray& bytes);

} // namespace ruvo::pelkin
