// pelkin FILE: copies the download index from the address in the environment
// value RUVO_INDEX_URL (a file path, file:// or http:// URL) into FILE.
// Without the value, or when the index cannot be had, it writes nothing: the
// simulator's update check then reports that the download site could not be
// reached. It never starts a shell.
#include "fetch.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <cstdio>

namespace {

// The simulator reads the index ten seconds after it started this program.
constexpr int kTimeoutMs = 8000;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1].isEmpty()) {
        std::fprintf(stderr, "usage: pelkin FILE\n");
        return 2;
    }
    const QString target = args[1];
    const QString address = qEnvironmentVariable("RUVO_INDEX_URL");
    using ruvo::pelkin::Source;
    switch (ruvo::pelkin::source_kind(address)) {
    case Source::None: return 0;
    case Source::Unsupported:
        std::fprintf(stderr, "pelkin: unsupported address %s\n", qPrintable(address));
        return 1;
    case Source::File: {
        QByteArray bytes;
        if (!ruvo::pelkin::read_local(address, bytes)) {
            std::fprintf(stderr, "pelkin: cannot read %s\n", qPrintable(address));
            return 1;
        }
        return ruvo::pelkin::write_index(target, bytes) ? 0 : 1;
    }
    case Source::Http: break;
    }

    QNetworkAccessManager net;
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(kTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = net.get(request);
    int code = 1;
    QObject::connect(reply, &QNetworkReply::finished, &app, [&] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
            code = ruvo::pelkin::write_index(target, reply->readAll()) ? 0 : 1;
        } else {
            std::fprintf(stderr, "pelkin: %s\n", qPrintable(reply->errorString()));
        }
        app.quit();
    });
    app.exec();
    return code;
}
