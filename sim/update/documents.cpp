#include "documents.h"

#include "base/app_paths.h"
#include "version.h"

#include <QDir>
#include <QUrl>

namespace ruvo::update {

QString document_base() {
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
    if (b.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) b = QUrl(b).toLocalFile();
    if (!b.endsWith(u'/')) b += u'/';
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

QStringList guide_addresses(const QString& base) {
    return {document_address(base, QStringLiteral("guide.pdf"))};
}

// The viewer's own trouble with a web page is the desktop's to show; a local
// document that is missing or unreadable is named here, so that the user
// knows which file to look for.
void open_documents(const QStringList& addresses, DocumentOpener& opener, Messages& msg) {
    for (const QString& address : addresses) {
        switch (opener.open(address)) {
        case OpenResult::Opened:
            break;
        case OpenResult::Missing:
            msg.show(QStringLiteral("文書が見つかりません。\r\n") + address, MsgIcon::Information,
                     QStringLiteral("information"));
            break;
        case OpenResult::Unreadable:
            msg.show(QStringLiteral("文書を開けませんでした。\r\n") + address, MsgIcon::Information,
                     QStringLiteral("information"));
            break;
        }
    }
}

QString version_text() {
    // Major, ".", minor and, with no separator, the revision: 2.80 for 2.8.0.
    const QString title = QStringLiteral("Ruvo SAT (衛星軌道ｼﾐｭﾚｰｼｮﾝ) ") + QString::number(kVersionMajor) +
                          u'.' + QString::number(kVersionMinor) + QString::number(kVersionRevision);
    return title + QStringLiteral("\r\n教育用の人工衛星打ち上げシミュレーター") +
           QStringLiteral("\r\n計算結果は学習のための近似値です。");
}

void show_version(Messages& msg) {
    msg.show(version_text(), MsgIcon::Information, QStringLiteral("version"));
}

} // namespace ruvo::update
