#pragma once
// The thrust chart's area as the thrust window and vexaro's window both show
// it: the picture with its three axes and captions, the three red markers of
// the current setting, and the acceleration and burn-time frames with their
// value boxes. thrustset draws the curves into the picture and moves the
// markers; the window owns everything through Qt's parent chain.
#include "base/ui/look.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"

#include <array>

class QGroupBox;
class QLabel;

namespace ruvo::thrust {

struct ChartArea {
    PictureWidget* picThrust = nullptr;
    std::array<LineWidget*, 3> linH{}, linV{};
    std::array<QLabel*, 3> lblH{};
    ShapeWidget *shaMR = nullptr, *shaEV = nullptr, *shaEL = nullptr;
    QGroupBox *fraAcceleration = nullptr, *fraExhaustTime = nullptr;
    ValueLabel *lblAT = nullptr, *lblAG = nullptr, *lblET = nullptr;
};

// Builds the chart area on `parent` with its picture's top at `top` twips
// (the left is 120 twips, as in both windows).
ChartArea build_chart_area(QWidget* parent, int top);

} // namespace ruvo::thrust
