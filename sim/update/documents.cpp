#include "documents.h"

#include "version.h"

namespace ruvo::sim::update {

QStringList help_addresses() { return {kDocumentBase + QStringLiteral("manual/ruvosat.pdf")}; }

QStringList explan_addresses() {
    return {kDocumentBase + QStringLiteral("R_range.pdf"), kDocumentBase + QStringLiteral("orbit2.pdf"),
            kDocumentBase + QStringLiteral("orbit.pdf"), kDocumentBase + QStringLiteral("rocket.pdf")};
}

// The viewer's own trouble (a site that does not answer) is the viewer's to
// show; only an address that no viewer took at all is told here.
void open_documents(const QStringList& addresses, DocumentOpener& opener, Messages& msg) {
    for (const QString& address : addresses) {
        if (!opener.open(address))
            msg.show(QStringLiteral("文書を開けませんでした。\r\n") + address, MsgIcon::Information,
                     QStringLiteral("information"));
    }
}

QString version_text() {
    // Major, ".", minor and, with no separator, the revision: 2.80 for 2.8.0.
    const QString title = QStringLiteral("Ruvo SAT (衛星軌道ｼﾐｭﾚｰｼｮﾝ) ") + QString::number(kVersionMajor) + u'.' +
                          QString::number(kVersionMinor) + QString::number(kVersionRevision);
    return title + QStringLiteral("\r\n教育用の人工衛星打ち上げシミュレーター") +
           QStringLiteral("\r\n計算結果は学習のための近似値です。");
}

void show_version(Messages& msg) { msg.show(version_text(), MsgIcon::Information, QStringLiteral("version")); }

} // namespace ruvo::sim::update
