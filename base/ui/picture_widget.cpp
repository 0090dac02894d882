/*
 * Keeps a PictureWidget's drawings in an ARGB image at the screen's device pixel ratio. Drawing
 * calls go through one painter that opens on first use and closes before the pixels are set
 * directly, read or shown. Both paintEvent and composed() stack the same three layers: back
 * colour, scaled background, drawings. Each drawing call goes through changed(), so a run of calls
 * asks for one update until paintEvent resets the flag. make_picture_box wraps a picture in a
 * sunken frame.
 */
#include "picture_widget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace ruvo {

QColor to_qcolor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

namespace {

// The pixel density the drawings are kept at: the highest of the screens,
// whichever the window ends up on.
double screen_ratio() {
    // qApp is null before the application object exists; ratios below 1 are raised to 1, so the
    // drawing is never smaller than the picture.
    const double r = qApp ? qApp->devicePixelRatio() : 1.0;
    return r > 1.0 ? r : 1.0;
}

QSize device_size(int width, int height, double ratio) {
    // Rounded up so the image covers the whole picture, and the 1e-9 keeps exact products from
    // rounding up through floating error: 400 × 1.5 gives 600, while 401 × 1.5 = 601.5 gives 602.
    return QSize(static_cast<int>(std::ceil(width * ratio - 1e-9)),
                 static_cast<int>(std::ceil(height * ratio - 1e-9)));
}

} // namespace

PictureWidget::PictureWidget(int width, int height, QWidget* parent)
    : QWidget(parent), width_(width), height_(height), ratio_(screen_ratio()),
      drawing_(device_size(width, height, ratio_), QImage::Format_ARGB32_Premultiplied), back_(Qt::white) {
    // The widget keeps the design size in logical pixels, while drawing_ is ratio times larger.
    setFixedSize(width, height);
    // With the ratio set, painters draw in picture coordinates and drawImage at (0, 0) covers
    // exactly the widget's area.
    drawing_.setDevicePixelRatio(ratio_);
    // Transparent, so the back colour and the background show where nothing is drawn.
    drawing_.fill(Qt::transparent);
}

void PictureWidget::set_back_color(const QColor& color) {
    back_ = color;
    update();
}

void PictureWidget::set_background(const QImage& image) {
    // Scaled to the drawing's device size, not to width_ × height_, so it lines up pixel for pixel
    // with the drawings; a null image removes the background.
    background_ = image.isNull()
                      ? QImage()
                      : image.scaled(drawing_.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    background_.setDevicePixelRatio(ratio_);
    update();
}

QPainter& PictureWidget::painter() {
    // Opened by the first drawing call of a run and left open; finish_painting() closes it.
    if (!painter_.isActive()) painter_.begin(&drawing_);
    return painter_;
}

// Declared const because drawing() and composed() are const; painter_ is mutable for this.
void PictureWidget::finish_painting() const {
    if (painter_.isActive()) painter_.end();
}

void PictureWidget::changed() {
    // Only the first change since the last paint calls update(); paintEvent clears the flag.
    if (repaint_asked_) return;
    repaint_asked_ = true;
    update();
}

QImage PictureWidget::composed() const {
    // Closes the open painter so drawing_ is not read while a painter is still active on it.
    finish_painting();
    QImage out(drawing_.size(), QImage::Format_RGB32);
    out.setDevicePixelRatio(ratio_);
    out.fill(back_);
    QPainter p(&out);
    if (!background_.isNull()) p.drawImage(0, 0, background_);
    p.drawImage(0, 0, drawing_);
    return out;
}

void PictureWidget::clear() {
    finish_painting();
    // Clears only the drawings: background_ and back_ stay.
    drawing_.fill(Qt::transparent);
    changed();
}

void PictureWidget::pset(double x, double y, Rgb color) {
    // Rounded to the nearest pixel, e.g. 2.5 gives 3 and 2.4 gives 2; points off the picture are
    // dropped.
    const long px = std::lround(x), py = std::lround(y);
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return;
    // At ratio 1 the pixel is set directly, which needs the painter closed. Otherwise one picture
    // pixel spans several device pixels (1.5 × 1.5 at ratio 1.5), so it is filled through the
    // painter.
    if (ratio_ == 1.0) {
        finish_painting();
        drawing_.setPixelColor(static_cast<int>(px), static_cast<int>(py), to_qcolor(color));
    } else {
        // The picture's pixel: every device pixel it covers.
        painter().fillRect(QRectF(double(px), double(py), 1, 1), to_qcolor(color));
    }
    changed();
}

void PictureWidget::line(double x1, double y1, double x2, double y2, Rgb color) {
    // Non-finite coordinates are skipped without asking for a repaint.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    QPainter& p = painter();
    p.setPen(QPen(to_qcolor(color), line_width_));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    changed();
}

void PictureWidget::circle(double cx, double cy, double radius, Rgb outline) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius)) return;
    QPainter& p = painter();
    p.setPen(QPen(to_qcolor(outline), line_width_));
    // The shared painter may still hold the brush of an earlier filled_circle, so it is cleared
    // here.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, cy), radius, radius);
    changed();
}

void PictureWidget::filled_circle(double cx, double cy, double radius, Rgb outline) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius)) return;
    QPainter& p = painter();
    p.setPen(QPen(to_qcolor(outline), line_width_));
    p.setBrush(to_qcolor(fill_));
    p.drawEllipse(QPointF(cx, cy), radius, radius);
    changed();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    // Closes the painter so the image is complete before it is shown, and clears the flag so the
    // next change asks for a repaint again.
    finish_painting();
    repaint_asked_ = false;
    QPainter p(this);
    p.fillRect(rect(), back_);
    if (!background_.isNull()) p.drawImage(0, 0, background_);
    p.drawImage(0, 0, drawing_);
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    emit clicked(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

PictureWidget* make_picture_box(QWidget* parent, const QRect& outer, const QColor& back, QFrame** frame) {
    auto* box = new QFrame(parent);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(kPictureBoxBorder);
    box->setGeometry(outer);
    auto* pic =
        new PictureWidget(outer.width() - 2 * kPictureBoxBorder, outer.height() - 2 * kPictureBoxBorder, box);
    pic->move(kPictureBoxBorder, kPictureBoxBorder);
    pic->set_back_color(back);
    if (frame) *frame = box;
    return pic;
}

} // namespace ruvo
