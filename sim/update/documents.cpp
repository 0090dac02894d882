/*
 * Works out where the shipped documents live and joins a base with a relative path into either a
 * web address or a cleaned local path. check_local_document decides whether a local file may go to
 * the viewer, document_problem turns a failed OpenResult into the text of a box, and
 * open_documents runs each address through a DocumentOpener and shows those boxes.
 */
#include "documents.h"

#include "base/app_paths.h"
#include "base/files.h"
#include "base/items.h"

#include <QDir>
#include <QUrl>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace ruvo::update {

QString document_base() {
    // A variable that is unset or only blanks falls back to the shipped folder.
    const QString set = qEnvironmentVariable("RUVO_DOCUMENT_BASE").trimmed();
    QString base = set.isEmpty() ? shared_data_dir() + QStringLiteral("/docs") : set;
    if (!base.endsWith(u'/')) base += u'/';
    return base;
}

bool is_web_address(const QString& address) {
    return address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

QString document_address(const QString& base, const QString& path) {
    QString b = base;
    if (!b.endsWith(u'/')) b += u'/';
    if (is_web_address(b)) return b + path;
    if (b.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        QUrl url(b);
        // "localhost" names this machine (QUrl would keep it as a share
        // name); another machine's file is not here: its address stays a
        // URL, which names no local file.
        if (url.host().compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) url.setHost(QString());
        if (!url.host().isEmpty()) return b + path;
        b = url.toLocalFile();
    }
    if (!b.endsWith(u'/')) b += u'/';
    // cleanPath folds repeated slashes and "." or ".." parts of the joined path.
    return QDir::cleanPath(b + path);
}

QStringList help_addresses(const QString& base) {
    return {document_address(base, QStringLiteral("manual/ruvosat.pdf"))};
}

QStringList explan_addresses(const QString& base) {
    return {document_address(base, QStringLiteral("R_range.pdf")),
            document_address(base, QStringLiteral("orbit2.pdf")),
            document_address(base, QStringLiteral("orbit.pdf")),
            document_address(base, QStringLiteral("rocket.pdf"))};
}

OpenResult check_local_document(const QString& path) {
    FileHandle file;
    // Only kErrNotFound maps to Missing; any other code but kFileOk gives Unreadable.
    switch (open_regular_file(path, file)) {
    case kFileOk:
        break;
    case kErrNotFound:
        return OpenResult::Missing;
    default:
        return OpenResult::Unreadable;
    }
    struct stat st {};
    // The size comes from the open descriptor, so the size check and the read refer to the same
    // file.
    if (::fstat(file.fd(), &st) != 0) return OpenResult::Unreadable;
    if (st.st_size > kMaxDocumentBytes) return OpenResult::TooLarge;
    char head[1024];
    qint64 got = 0;
    // Reads until the 1024-byte head is full, the file ends or a read fails; an interrupted read
    // is retried.
    while (got < qint64(sizeof head)) {
        const ssize_t n = ::read(file.fd(), head + got, sizeof head - size_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    // The marker may sit anywhere in the bytes read; an empty file reads nothing and is
    // Unreadable.
    return QByteArray::fromRawData(head, got).contains("%PDF-") ? OpenResult::Opened : OpenResult::Unreadable;
}

QString document_problem(OpenResult result, const QString& address) {
    switch (result) {
    case OpenResult::Opened:
        return {};
    case OpenResult::Missing:
        return QStringLiteral("文書が見つかりません。\r\n") + address;
    case OpenResult::Unreadable:
        return QStringLiteral("文書を開けませんでした。\r\n") + address;
    case OpenResult::TooLarge:
        // kMaxDocumentBytes >> 20 gives the cap in MB: 268435456 >> 20 is 256.
        return QStringLiteral("文書が大きすぎるため開きません(%1 MB まで)。\r\n")
                   .arg(kMaxDocumentBytes >> 20) +
               address;
    }
    return {};
}

QStringList guide_addresses(const QString& base) {
    return {document_address(base, QStringLiteral("guide.pdf"))};
}

// The viewer's own trouble with a web page is the desktop's to show; a local
// document that is missing or unreadable is named here, so that the user
// knows which file to look for.
void open_documents(const QStringList& addresses, DocumentOpener& opener, Messages& msg) {
    for (const QString& address : addresses) {
        const QString problem = document_problem(opener.open(address), address);
        if (!problem.isEmpty()) msg.show(problem, MsgIcon::Information, QStringLiteral("information"));
    }
}

} // namespace ruvo::update
