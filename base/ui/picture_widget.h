#pragma once
// A picture box: a fixed-size area whose drawings persist in an image until
// cleared, over a back colour and an optional background picture (the world
// map) that clearing keeps.
#include "../ports.h"
#include "../twips_px.h"

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace ruvo {

QColor to_qcolor(Rgb c);

class PictureWidget : public QWidget, public Picture {
    Q_OBJECT
  public:
    explicit PictureWidget(int width, int height, QWidget* parent = nullptr);

    void set_back_color(const QColor& color);
    // Scaled to the picture's size.
    void set_background(const QImage& image);
    // The background and the drawings as they are shown.
    QImage composed() const;
    const QImage& drawing() const {
        finish_painting();
        return drawing_;
    }

    // Picture
    int width() const override { return width_; }
    int height() const override { return height_; }
    // Device pixels per pixel of the picture: the drawings are kept at the
    // highest pixel density of the screens (1.5 on a projector PC scaled to
    // 150 %), so that lines and circles stay sharp; the picture's own
    // coordinates, width() and height() stay in pixels of the design.
    // drawing() and composed() hold device pixels (as many as the picture's
    // when the ratio is 1).
    double pixel_ratio() const { return ratio_; }
    void clear() override;
    void pset(double x, double y, Rgb color) override;
    void line(double x1, double y1, double x2, double y2, Rgb color) override;
    void circle(double cx, double cy, double radius, Rgb outline) override;
    void filled_circle(double cx, double cy, double radius, Rgb outline) override;
    void set_fill_color(Rgb color) override { fill_ = color; }
    void set_line_width(int px) override { line_width_ = px < 1 ? 1 : px; }

  signals:
    void clicked(QPoint at);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // Lines and circles come in runs (a globe is hundreds of edges): one
    // painter stays open on the drawing across a run and is closed before
    // anything reads or sets the pixels directly; the repaint is asked for
    // once until it has happened.
    QPainter& painter();
    void finish_painting() const;
    void changed();

    int width_, height_;
    double ratio_;
    QImage background_;
    QImage drawing_;
    mutable QPainter painter_;
    bool repaint_asked_ = false;
    QColor back_;
    Rgb fill_{};
    int line_width_ = 1;
};

// A sunken picture box at an outer rectangle, px, on `parent`; the returned
// picture is its interior, with `back` as its back colour. `frame`, when
// given, receives the box (to show and hide it as a whole).
PictureWidget* make_picture_box(QWidget* parent, const QRect& outer_px, const QColor& back,
                                QFrame** frame = nullptr);

} // namespace ruvo
