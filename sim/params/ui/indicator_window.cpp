/*
 * Gives an indicator window its white picture and lets callers put centred blue text on it;
 * blue_label takes the picture that set_up returns as its parent.
 */
#include "indicator_window.h"

#include "base/ui/look.h"
#include "base/ui/picture_widget.h"

#include <QLabel>

namespace ruvo::params::indicator {

PictureWidget* set_up(QWidget* window, const QString& caption) {
    window->setWindowTitle(caption);
    // An indicator is unloaded when it closes and comes back new.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The picture plus kMargin on each side, so a 100 px picture gives a 110 px square.
    window->setFixedSize(kPicture + 2 * kMargin, kPicture + 2 * kMargin);
    auto* pic = new PictureWidget(kPicture, kPicture, window);
    pic->move(kMargin, kMargin);
    pic->set_back_color(Qt::white);
    pic->set_line_width(2);
    return pic;
}

QLabel* blue_label(QWidget* picture, const QString& text, int cx, int cy) {
    auto* label = new QLabel(text, picture);
    label->setFont(pgothic_font(9, true));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    set_text_color(label, kBlue);
    // Sized to its text first, so half its width and height centre it on (cx, cy).
    label->adjustSize();
    label->move(cx - label->width() / 2, cy - label->height() / 2);
    return label;
}

} // namespace ruvo::params::indicator
