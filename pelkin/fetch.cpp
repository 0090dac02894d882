#include "fetch.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace ruvo::pelkin {

Source source_kind(const QString& address) {
    if (address.isEmpty()) return Source::None;
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // A path with no scheme, or a one-letter "scheme" (a drive letter), is a file.
    if (scheme.isEmpty() || scheme.size() == 1) return Source::File;
    if (scheme == QStringLiteral("file")) return Source::File;
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) return Source::Http;
    return Source::Unsupported;
}

QString local_path(const QString& address) {
    const QUrl url(address);
    if (url.scheme().toLower() == QStringLiteral("file")) return url.toLocalFile();
    return address;
}

bool write_index(const QString& target, const QByteArray& bytes) {
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool read_local(const QString& address, QByteArray& bytes) {
    QFile in(local_path(address));
    if (!in.open(QIODevice::ReadOnly)) return false;
    bytes = in.readAll();
    return in.error() == QFileDevice::NoError;
}

} // namespace ruvo::pelkin
