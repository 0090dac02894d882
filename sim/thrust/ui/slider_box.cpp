#include "slider_box.h"

#include "sim/thrust/rocket_sliders.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ruvo::thrust {

char key_of_key_code(int key) {
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        return '+';
    case Qt::Key_Left:
    case Qt::Key_Down:
        return '-';
    case Qt::Key_PageUp:
        return '*';
    case Qt::Key_PageDown:
        return '/';
    default:
        return '\0';
    }
}

SliderBox::SliderBox(int width, int height, int mark_width, int mark_left, QWidget* parent)
    : QWidget(parent), back_(kSliderBlue), mark_(new ShapeWidget(ShapeWidget::Kind::Rectangle, this)) {
    setFixedSize(width, height);
    // Only a click selects a slider, so the slider with the focus is the red one.
    setFocusPolicy(Qt::ClickFocus);
    mark_->set_solid_fill(true);
    mark_->set_fill_color(kSliderMark);
    mark_->set_border_color(kSliderMark);
    mark_->resize(mark_width, height);
    mark_->move(mark_left, 0);
}

void SliderBox::set_back_color(Rgb color) {
    back_ = color;
    update();
}

void SliderBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), to_qcolor(back_));
}

void SliderBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    event->accept();
}

void SliderBox::mouseMoveEvent(QMouseEvent* event) {
    // A drag with the left button moves the mark's middle to the pointer.
    if (!(event->buttons() & Qt::LeftButton)) return;
    const double travel = width() - mark_->width();
    if (travel > 0) emit dragged((event->position().x() - mark_->width() / 2.0) / travel);
    event->accept();
}

void SliderBox::keyPressEvent(QKeyEvent* event) {
    // The arrows and Page Up / Down stand for the four keys (rocket_sliders.h).
    if (const char key = key_of_key_code(event->key()); key != '\0') {
        emit typed(key);
        event->accept();
        return;
    }
    const QString text = event->text();
    // Enter and Escape belong to the window (its default button); keys that
    // type no character (shift) step nothing.
    if (text.isEmpty() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Every character is told, a step key or not: any key puts the value
    // back within its slider's bounds.
    for (QChar c : text)
        emit typed(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\0');
    event->accept();
}

void SliderBox::focusOutEvent(QFocusEvent* event) {
    // A message box or another window taking over keeps the selection: the
    // focus comes back here with the window. Any other loss deselects.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focus_lost();
    QWidget::focusOutEvent(event);
}

} // namespace ruvo::thrust
