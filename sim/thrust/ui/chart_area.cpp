/*
 * Builds the chart area's widgets on `parent`: the picture, three grey axis pairs with captions,
 * three red circle markers and two frames holding the value labels. Every position is given in
 * twips and turned into pixels; the axes come from the shared twips tables that standard_geometry
 * also reads, so the curves land on them. Markers are only created and sized here;
 * draw_thrust_chart moves them later. Each widget is parented to the picture, a frame or `parent`,
 * so Qt deletes them with the window.
 */
#include "chart_area.h"

#include "base/qt_text.h"
#include "base/ui/look.h"
#include "sim/thrust/rocket_sliders.h"
#include "sim/thrust/thrust_chart.h"

#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace ruvo::thrust {

namespace {

constexpr Rgb kGrey = rgb(128, 128, 128);
constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 255);

} // namespace

ChartArea build_chart_area(QWidget* parent, int top) {
    ChartArea c;
    c.picThrust = new PictureWidget(twips_px(twips::kChartWidth), twips_px(twips::kChartHeight), parent);
    c.picThrust->move(twips_px(120), twips_px(top));
    // The picture's background takes the parent's window colour, so the chart blends with the
    // window around it.
    c.picThrust->set_back_color(parent->palette().color(QPalette::Window));
    const ChartAreaTexts& texts = chart_area_texts();
    c.picThrust->setToolTip(to_qstring(texts.picture_tip));
    // Converts twips to pixels in floating point, so the line ends keep their fractions of a
    // pixel.
    auto at = [](int x, int y) { return QPointF(x / double(kTwipsPerPixel), y / double(kTwipsPerPixel)); };
    for (size_t i = 0; i < 3; ++i) {
        const auto& h = twips::kLinH[i];
        const auto& v = twips::kLinV[i];
        // The axis lines are children of the picture, so their coordinates are in the picture's
        // pixels, not the window's.
        c.linH[i] = new LineWidget(c.picThrust, at(h[0], h[1]), at(h[2], h[3]), kGrey);
        c.linV[i] = new LineWidget(c.picThrust, at(v[0], v[1]), at(v[2], v[3]), kGrey);
        // Caption centred under the axis: 480 twips right of the axis start,
        // 120 twips below it.
        c.lblH[i] = new QLabel(to_qstring(texts.axes[i]), c.picThrust);
        c.lblH[i]->setFont(pgothic_font(8.25, true));
        // 135 twips is less than a line of this font: the label grows
        // downwards to show its text whole.
        QRect r = twips_rect(h[0] + 600, h[1] + 120, 855, 135);
        // Only the height can grow, and the top stays put, so a taller font pushes the caption
        // downwards and never upwards into the chart.
        r.setHeight(std::max(r.height(), c.lblH[i]->fontMetrics().height()));
        c.lblH[i]->setGeometry(r);
        c.lblH[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        set_text_color(c.lblH[i], kGrey);
    }
    // Each call makes a separate solid red circle of kMarkerSize twips on the picture; its
    // position is left to draw_thrust_chart.
    auto marker = [&c] {
        auto* s = new ShapeWidget(ShapeWidget::Kind::Circle, c.picThrust);
        s->set_solid_fill(true);
        s->set_border_color(kRed);
        s->set_fill_color(kRed);
        s->resize(twips_px(twips::kMarkerSize), twips_px(twips::kMarkerSize));
        return s;
    };
    c.shaMR = marker();
    c.shaEV = marker();
    c.shaEL = marker();

    // Every call makes a new grey-bordered frame on the picture; `r` is in the picture's pixels.
    auto frame = [&c](const QString& title, const QRect& r) {
        auto* f = new QGroupBox(title, c.picThrust);
        f->setGeometry(r);
        // The caption sits on the top border, which leaves the labels in the
        // frame their place below it.
        f->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid rgb(160, 160, 160); margin-top: 6px; }"
                                        "QGroupBox::title { subcontrol-origin: margin; left: 6px;"
                                        " padding: 0px 2px; color: rgb(128, 128, 128); }"));
        return f;
    };
    c.fraAcceleration = frame(to_qstring(texts.acceleration_frame), twips_rect(2520, 2400, 1335, 975));
    c.fraExhaustTime = frame(to_qstring(texts.burn_frame), twips_rect(2520, 3480, 1335, 615));
    const QFont label_font = pgothic_font(9, true);
    // The value labels' rectangles are relative to their frame: the acceleration frame holds two,
    // 360 twips apart vertically, and the burn frame one.
    c.lblAT = box_label(c.fraAcceleration, twips_rect(360, 210, 615, 255), kRed, label_font,
                        to_qstring(texts.at_tip));
    c.lblAG = box_label(c.fraAcceleration, twips_rect(360, 570, 615, 255), kBlue, label_font,
                        to_qstring(texts.ag_tip));
    c.lblET = box_label(c.fraExhaustTime, twips_rect(360, 210, 615, 255), kRed, label_font,
                        to_qstring(texts.et_tip));
    // Returned by value: the struct holds only pointers, while the widgets stay owned by their Qt
    // parents.
    return c;
}

} // namespace ruvo::thrust
