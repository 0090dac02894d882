/*
 * Declares the Qt widgets behind the Shape and Line ports. Each keeps the values the port reads
 * back (position, size, colours, ends) in its own fields and repaints from them.
 */
#pragma once
// A shape control lying on a picture: rectangle, square, oval or circle, with
// a border colour and a fill that is solid or transparent.
#include "../ports.h"

#include <QWidget>

namespace ruvo {

class ShapeWidget : public QWidget, public Shape {
    Q_OBJECT
  public:
    // Square and Circle are drawn in the largest centred square that fits the widget; Rectangle
    // and Oval fill it.
    enum class Kind { Rectangle, Square, Oval, Circle };
    ShapeWidget(Kind kind, QWidget* parent);

    void set_solid_fill(bool solid);
    // Widths below 1 become 1.
    void set_border_width(int px);
    Rgb border_color() const { return border_; }
    Rgb fill_color() const { return fill_; }
    bool solid_fill() const { return solid_; }

    // Shape
    void move(double left, double top) override;
    // The position stays; only the size changes.
    void resize(double width, double height) override;
    void set_visible(bool on) override { setVisible(on); }
    void set_border_color(Rgb color) override;
    void set_fill_color(Rgb color) override;
    // left(), top(), width() and height() return the unrounded values last given, not the widget's
    // rounded geometry.
    double left() const override { return left_; }
    double top() const override { return top_; }
    double width() const override { return w_; }
    double height() const override { return h_; }
    // Tests the widget's own hidden flag, so it stays true while a parent is hidden.
    bool visible() const override { return !isHidden(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_;
    Rgb border_{};
    Rgb fill_{};
    // By default the fill is transparent and only the border is drawn, until set_solid_fill(true).
    bool solid_ = false;
    int border_width_ = 1;
    double left_ = 0, top_ = 0, w_ = 0, h_ = 0;
};

// A line control: a fixed or movable straight line on a picture.
class LineWidget : public QWidget, public Line {
    Q_OBJECT
  public:
    LineWidget(QWidget* parent, QPointF from, QPointF to, Rgb color, Qt::PenStyle style = Qt::SolidLine,
               int width = 1);
    // The ends are in the parent's coordinates; the widget's geometry follows them.
    void set_ends(QPointF from, QPointF to);
    // Line
    void set_ends(double x1, double y1, double x2, double y2) override {
        set_ends(QPointF(x1, y1), QPointF(x2, y2));
    }
    void set_visible(bool on) override { setVisible(on); }
    void set_color(Rgb color) override;
    bool visible() const override { return !isHidden(); }
    Rgb color() const { return color_; }
    QPointF from() const { return from_; }
    QPointF to() const { return to_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void place();
    QPointF from_, to_;
    Rgb color_;
    Qt::PenStyle style_;
    // The pen width in px, which also sets the padding of the geometry.
    int width_;
};

} // namespace ruvo
