#include "qt_document_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace ruvo::sim::update {

OpenResult QtDocumentOpener::open(const QString& address) {
    if (is_web_address(address))
        return QDesktopServices::openUrl(QUrl(address)) ? OpenResult::Opened : OpenResult::Unreadable;
    const QFileInfo file(address);
    if (!file.exists()) return OpenResult::Missing;
    if (!file.isFile() || !file.isReadable()) return OpenResult::Unreadable;
    auto* window = new FrmDocument;
    if (!window->load(file.absoluteFilePath())) {
        delete window;
        return OpenResult::Unreadable;
    }
    // Each window a little lower and to the right of the one before, so
    // that the four of explan can all be seen.
    const int n = int(windows().size());
    window->move(40 + 28 * (n % 8), 30 + 28 * (n % 8));
    window->show();
    windows_.append(window);
    return OpenResult::Opened;
}

QList<FrmDocument*> QtDocumentOpener::windows() const {
    QList<FrmDocument*> out;
    for (const auto& w : windows_)
        if (w) out.append(w.data());
    return out;
}

} // namespace ruvo::sim::update
