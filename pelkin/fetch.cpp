#include "fetch.h"

#include "base/files.h"
#include "base/items.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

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

bool write_index(const QString& target, const QByteArray& bytes, QString& why) {
    return replace_file(target, bytes, why);
}

bool read_local(const QString& address, QByteArray& bytes, QString& why) {
    bool too_large = false;
    const int rc = read_file(local_path(address), bytes, kMaxIndexFileBytes, &too_large);
    if (rc == 0) return true;
    why = read_file_problem(rc, too_large, kMaxIndexFileBytes);
    return false;
}

bool fetch_http(const QUrl& url, const HttpLimits& limits, QByteArray& body, QString& why) {
    body.clear();
    why.clear();
    QNetworkAccessManager net;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The deadline below is the one limit in time: Qt's own transfer timeout
    // starts again with every byte, so a slow trickle would never meet it.
    request.setTransferTimeout(0);
    QNetworkReply* reply = net.get(request);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);

    auto cut_off = [&](const QString& text) {
        if (why.isEmpty()) why = text;
        reply->abort();
    };
    auto over_cap = [&] {
        return QStringLiteral("the answer is longer than %1 bytes").arg(limits.max_bytes);
    };
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        cut_off(QStringLiteral("no complete answer within %1 ms").arg(limits.deadline_ms));
    });
    // An announced length beyond the cap is refused before its body comes.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.max_bytes) cut_off(over_cap());
    });
    // The body is taken as it comes, so an endless one stops at the cap.
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->read(limits.max_bytes + 1 - body.size());
        if (body.size() > limits.max_bytes) cut_off(over_cap());
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(limits.deadline_ms);
    if (!reply->isFinished()) loop.exec();
    deadline.stop();

    if (why.isEmpty()) {
        body += reply->read(limits.max_bytes + 1 - body.size());
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError)
            why = reply->errorString();
        else if (status < 200 || status >= 300)
            why = QStringLiteral("HTTP status %1").arg(status);
        else if (body.size() > limits.max_bytes)
            why = over_cap();
    }
    reply->deleteLater();
    if (!why.isEmpty()) {
        body.clear();
        return false;
    }
    return true;
}

} // namespace ruvo::pelkin
