/*
 * Builds the fonts and widgets of the window designs. Value boxes shrink their font from a design
 * size until the text fits the room inside the box, and put the value and its description together
 * in the tool tip. ValueLabel refits whenever its text, design font, description or size changes.
 * make_value_box gives a line edit the same refit on every text change.
 */
#include "look.h"

#include "picture_widget.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>
#include <QStyle>

#include <algorithm>

namespace ruvo {

namespace {

// The families are tried in order, so a system without the first face uses the next one.
QFont make_font(const QStringList& families, double points, bool bold) {
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

QFont gothic_font(double points, bool bold) {
    return make_font({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"),
                      QStringLiteral("Noto Sans Mono CJK JP")},
                     points, bold);
}

QFont pgothic_font(double points, bool bold) {
    return make_font({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")},
                     points, bold);
}

void set_text_color(QWidget* widget, Rgb color) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, to_qcolor(color));
    widget->setPalette(pal);
}

// A line edit draws its text in the Text role and a label in WindowText, so both are set.
void set_box_text_color(QWidget* box, Rgb color) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::WindowText, to_qcolor(color));
    pal.setColor(QPalette::Text, to_qcolor(color));
    box->setPalette(pal);
}

QLabel* right_label(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

bool text_fits(const QFont& font, const QString& text, int room) {
    // The advance, and one pixel for a glyph that reaches past it.
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(text) + 1 <= room;
}

QFont fitting_font(const QFont& design, const QString& text, int room) {
    QFont f = design;
    // A font sized in pixels reports a point size of -1 and is returned unchanged.
    if (text.isEmpty() || design.pointSizeF() <= 0) return f;
    // Steps down by a quarter point, so a 9 pt design tries 9, 8.75, 8.5 and so on; if nothing
    // above 1 pt fits, 1 pt is used even though the text still overflows.
    for (double pt = design.pointSizeF(); pt > 1.0; pt -= 0.25) {
        f.setPointSizeF(pt);
        if (text_fits(f, text, room)) return f;
    }
    f.setPointSizeF(1.0);
    return f;
}

// A value "12.5" with the description "Speed" gives a two-line tip.
QString value_tip(const QString& text, const QString& description) {
    if (text.isEmpty()) return description;
    if (description.isEmpty()) return text;
    return text + u'\n' + description;
}

int text_room(const QLabel& box) {
    // contentsRect already leaves out the frame; the margin is taken off both sides.
    return box.contentsRect().width() - 2 * box.margin();
}

int text_room(const QLineEdit& box) {
    // A line edit keeps 2 px free on either side of its text, inside its
    // text margins (and its frame, when it has one).
    constexpr int kInner = 2;
    const QMargins m = box.textMargins();
    int room = box.contentsRect().width() - m.left() - m.right() - 2 * kInner;
    if (box.hasFrame()) room -= 2 * box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
    return room;
}

void make_value_box(QLineEdit* box, const QString& description) {
    // Tab passes it by: it shows, it takes nothing. A click still selects
    // its text for copying.
    if (box->isReadOnly()) box->setFocusPolicy(Qt::ClickFocus);
    const QFont design = box->font();
    // The design font is captured once, so each refit starts from the design size; starting from
    // the current font would let the font only shrink.
    auto fit = [box, design, description](const QString& text) {
        box->setFont(fitting_font(design, text, text_room(*box)));
        box->setToolTip(value_tip(text, description));
        // Read from its beginning should it ever not fit.
        box->setCursorPosition(0);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    // The connection fires only on later changes, so the text already present is fitted now.
    fit(box->text());
}

ValueLabel::ValueLabel(QWidget* parent, const QString& description)
    : QLabel(parent), design_(font()), description_(description) {
    setToolTip(description_);
}

void ValueLabel::set_value(const QString& text) {
    setText(text);
    fit();
}

void ValueLabel::set_design_font(const QFont& font) {
    design_ = font;
    fit();
}

void ValueLabel::set_description(const QString& description) {
    description_ = description;
    fit();
}

void ValueLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // The room depends on the width, so the fit is redone after the resize.
    fit();
}

void ValueLabel::fit() {
    setFont(fitting_font(design_, text(), text_room(*this)));
    setToolTip(value_tip(text(), description_));
}

ValueLabel* box_label(QWidget* parent, const QRect& geometry, Rgb text, const QFont& font,
                      const QString& description) {
    auto* l = new ValueLabel(parent, description);
    l->setGeometry(geometry);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setLineWidth(1);
    l->setAlignment(Qt::AlignCenter);
    // Set after the geometry, so the first fit measures the final width.
    l->set_design_font(font);
    set_text_color(l, text);
    return l;
}

ValueLabel* plain_box_label(QWidget* parent, const QRect& geometry, Rgb text, Rgb back) {
    auto* l = new ValueLabel(parent);
    l->setGeometry(geometry);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without auto-fill, the Window colour set below would not be painted.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, to_qcolor(back));
    pal.setColor(QPalette::WindowText, to_qcolor(text));
    l->setPalette(pal);
    return l;
}

QLineEdit* flat_value_box(QWidget* parent, const QRect& geometry, Rgb text, const QFont& font,
                          const QString& description) {
    auto* t = new QLineEdit(parent);
    t->setGeometry(geometry);
    t->setFrame(false);
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // One pixel on the right keeps right-aligned text off the edge.
    t->setTextMargins(0, 0, 1, 0);
    t->setFont(font);
    set_box_text_color(t, text);
    // Called last because it takes the current font as the design and measures the room from the
    // geometry and margins set above.
    make_value_box(t, description);
    return t;
}

} // namespace ruvo
