#pragma once
// A stepper slider of the thrust window: a borderless picture box, blue when
// not selected and red when selected, with a yellow mark whose left edge the
// chart sets. It reports clicks, typed characters (the arrows and Page Up /
// Down as the characters they stand for), drags and the loss of the focus;
// what they do is the window's (see rocket_sliders.h).
#include "base/palette.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"

#include <QWidget>

namespace ruvo::thrust {

// Keys beside the four characters, for a keyboard without a number pad and
// for students who reach for the arrows: Right and Up step as "+", Left and
// Down as "-", Page Up as "*" and Page Down as "/". '\0' for any other key
// code (Qt::Key).
char key_of_key_code(int key);

class SliderBox : public QWidget {
    Q_OBJECT
  public:
    // Size in pixels; the mark is `mark_width` wide and as high as the box,
    // at its design position `mark_left`.
    SliderBox(int width, int height, int mark_width, int mark_left, QWidget* parent = nullptr);

    Rgb back_color() const { return back_; }
    void set_back_color(Rgb color);
    // The yellow mark, moved by the chart.
    ShapeWidget& mark() { return *mark_; }

  signals:
    void clicked();
    // A character typed on the box, as step_key() takes it: ASCII as it is,
    // any other character '\0'.
    void typed(char key);
    // A drag with the left button: where the mark's middle is wanted, as a
    // fraction of the travel (0 the left end, 1 the right end; beyond them
    // outside the box).
    void dragged(double fraction);
    void focus_lost();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    Rgb back_;
    ShapeWidget* mark_;
};

} // namespace ruvo::thrust
