/*
 * Builds plain or bold fonts of a given point size from a list of face names, which Qt tries in
 * order; the two public functions differ only in their lists.
 */
#include "ui_fonts.h"

#include <QStringList>

namespace ruvo::sim {

namespace {

QFont make(const QStringList& families, int points, bool bold) {
    QFont f;
    f.setFamilies(families);
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

} // namespace

QFont gothic_font(int points, bool bold) {
    return make({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")},
                points, bold);
}

QFont pgothic_font(int points, bool bold) {
    return make({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")},
                points, bold);
}

} // namespace ruvo::sim
