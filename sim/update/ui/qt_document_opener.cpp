#include "qt_document_opener.h"

#include "base/ui/window_places.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QScreen>
#include <QUrl>

namespace ruvo::update {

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
    // that the four of explan can all be seen; beside the anchor, clear of
    // it, when there is one, as far as the screen leaves room for the step.
    const int n = int(windows().size());
    const QPoint step(28 * (n % 8), 28 * (n % 8));
    if (anchor_ && anchor_->isVisible()) {
        const QRect frame =
            place_window_beside(*window, *anchor_, {Side::Right, Side::Left}, {anchor_.data()});
        const QScreen* screen = anchor_->screen();
        const QRect room = screen ? screen->availableGeometry() : frame;
        if (room.contains(frame.translated(step))) window->move(window->pos() + step);
    } else {
        window->move(QPoint(40, 30) + step);
    }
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

} // namespace ruvo::update
