#pragma once
// A picture box: a fixed-size area whose drawings persist in an image until
// cleared, over a back colour and an optional background picture (the world
// map) that clearing keeps.
#include "../ports.h"

#include <QImage>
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
    const QImage& drawing() const { return drawing_; }

    // Picture
    int width() const override { return drawing_.width(); }
    int height() const override { return drawing_.height(); }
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
    QImage background_;
    QImage drawing_;
    QColor back_;
    Rgb fill_{};
    int line_width_ = 1;
};

} // namespace ruvo
