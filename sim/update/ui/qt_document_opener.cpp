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
    if (const OpenResult checked = check_local_document(address); checked != OpenResult::Opened)
        return checked;
    auto* window = new FrmDocument;
    window->on_loaded = [this, window, address](bool ok) {
        if (ok) return;
        window->close(); // and deleted
        messages_->show(document_problem(OpenResult::Unreadable, address), MsgIcon::Information,
                        QStringLiteral("information"));
    };
    window->load(QFileInfo(address).absoluteFilePath());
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

QtDocumentOpener::~QtDocumentOpener() {
    for (const auto& w : windows_)
        if (w) w->on_loaded = nullptr;
}

QList<FrmDocument*> QtDocumentOpener::windows() const {
    QList<FrmDocument*> out;
    for (const auto& w : windows_)
        if (w) out.append(w.data());
    return out;
}

} // namespace ruvo::update
