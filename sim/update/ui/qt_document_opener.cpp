#include "qt_document_opener.h"

#include "base/ui/window_places.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QScreen>
#include <QUrl>

namespace ruvo::update {

namespace {
// px between the corners of two documents opened one after the other: a
// title bar and a little more, so that each title can be read.
constexpr int kCascadeStep = 32;
// Steps before the cascade starts again: help and the four of explan.
constexpr int kCascadeDepth = 4;
} // namespace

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
    // that help and the four of explan can all be seen: the windows are made
    // small enough for the whole cascade to stay on the screen, beside the
    // anchor and clear of it when there is one.
    const int n = int(windows().size());
    const int k = n % (kCascadeDepth + 1);
    const QPoint step(kCascadeStep * k, kCascadeStep * k);
    const QWidget* ref = anchor_ && anchor_->isVisible() ? anchor_.data() : nullptr;
    const QScreen* screen = ref ? ref->screen() : window->screen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        const QMargins m = ref ? frame_margins(*ref) : QMargins();
        const QSize most = room.size() - QSize(kCascadeDepth * kCascadeStep + m.left() + m.right(),
                                               kCascadeDepth * kCascadeStep + m.top() + m.bottom());
        window->resize(window->size().boundedTo(most));
        QRect frame(room.topLeft(), window->size().grownBy(m));
        if (ref) frame = place_window_beside(*window, *ref, {Side::Right, Side::Left}, {ref});
        QRect target = frame.translated(step);
        // Past the screen's edge (a parameter window moved far right): as
        // far as the screen allows.
        if (!room.contains(target)) {
            if (target.right() > room.right()) target.moveRight(room.right());
            if (target.bottom() > room.bottom()) target.moveBottom(room.bottom());
            if (target.left() < room.left()) target.moveLeft(room.left());
            if (target.top() < room.top()) target.moveTop(room.top());
        }
        window->move(target.topLeft());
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
