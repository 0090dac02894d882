#include "look.h"

#include "picture_widget.h"

#include <QLabel>
#include <QPalette>
#include <QStringList>

#include <cmath>

namespace ruvo {

int twips_px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QRect twips_rect(int left, int top, int width, int height) {
    return QRect(twips_px(left), twips_px(top), twips_px(width), twips_px(height));
}

namespace {

QFont make_font(const QStringList& families, double points, bool bold) {
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

QFont gothic_font(double points, bool bold) {
    return make_font({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")},
                     points, bold);
}

QFont pgothic_font(double points, bool bold) {
    return make_font({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                      QStringLiteral("Noto Sans CJK JP")},
                     points, bold);
}

void set_text_color(QWidget* widget, Rgb color) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, to_qcolor(color));
    widget->setPalette(pal);
}

QLabel* box_label(QWidget* parent, const QRect& geometry, Rgb text, const QFont& font) {
    auto* l = new QLabel(parent);
    l->setGeometry(geometry);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setLineWidth(1);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(font);
    set_text_color(l, text);
    return l;
}

} // namespace ruvo
