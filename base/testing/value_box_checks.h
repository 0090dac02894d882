#pragma once
// For the window tests: whether a value box shows its whole text, measured
// as a reader sees it: the text's width in the box's font against the box's
// contents rectangle, less the inner margins the box keeps free.
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace ruvo::testing {

// Empty when the text fits; else what was measured.
inline QString cut_text(const QString& what, const QFont& font, const QString& text, int room) {
    const int need = QFontMetrics(font).horizontalAdvance(text);
    if (need < room) return {};
    return QStringLiteral("%1: \"%2\" needs %3 px, the box has %4 px").arg(what, text).arg(need).arg(room);
}

// A frameless line edit keeps 2 px free either side inside its text margins.
inline QString cut_text(const QLineEdit& box) {
    const QMargins m = box.textMargins();
    return cut_text(box.objectName(), box.font(), box.text(),
                    box.contentsRect().width() - m.left() - m.right() - 4);
}

inline QString cut_text(const QLabel& box) {
    return cut_text(box.objectName(), box.font(), box.text(), box.contentsRect().width() - 2 * box.margin());
}

} // namespace ruvo::testing
