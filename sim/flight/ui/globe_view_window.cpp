#include "globe_view_window.h"

#include "trace_layout.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace ruvo::flight {

namespace {

ValueLabel* text_line(QWidget* parent, int top_twips) {
    // Fixed pitch, so that the two texts' "=" stand one under the other.
    auto* l = new ValueLabel(parent);
    l->setGeometry(twips_rect(120, top_twips, 3015, 225));
    l->set_design_font(gothic_font(9, false));
    return l;
}

} // namespace

GlobeViewWindow::GlobeViewWindow(sim::SimState& state, sim::Screen& screen, sim::PictureCode code,
                                 int sim::SimState::*flag, const QString& title, int top,
                                 const QString& tooltip, QWidget* parent)
    : QWidget(parent, Qt::Window),
      picture_(make_picture_box(this, twips_rect(120, 120, 3015, 3015), pale_blue())),
      shaMH_(make_marker(picture_, 7, qbcolor(0), qbcolor(12))),
      shaOO_(make_marker(picture_, 7, qbcolor(0), qbcolor(10))), upper_line_(text_line(this, 3195)),
      lower_line_(text_line(this, 3435)), cmdClose_(new QPushButton(QStringLiteral("close"), this)),
      s_(state), registration_(screen), flag_(flag) {
    setWindowTitle(title);
    setFixedSize(twips_px(3255), twips_px(4065));
    // Until placed beside the trace window: beside its designed place.
    move(kSideWindowX, top);
    setFont(pgothic_font(9, false));
    picture_->setToolTip(tooltip);
    // The site marker lies over the origin marker where the two meet.
    shaOO_->stackUnder(shaMH_);

    cmdClose_->setGeometry(twips_rect(1080, 3675, 1095, 345));
    cmdClose_->setFont(pgothic_font(9, true));
    cmdClose_->setDefault(true);
    cmdClose_->setAutoDefault(true);
    connect(cmdClose_, &QPushButton::clicked, this, &GlobeViewWindow::close_view);

    registration_.put_globe(code, picture_, shaOO_, shaMH_);
}

void GlobeViewWindow::open() {
    // Placed once: reopened, it comes back where the user left it.
    if (!placed_ && place) place();
    placed_ = true;
    show();
    raise();
    s_.*flag_ = 1;
}

void GlobeViewWindow::close_view() {
    hide();
    s_.*flag_ = 0;
}

void GlobeViewWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    close_view();
}

void GlobeViewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (cmdClose_->isEnabled()) cmdClose_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ruvo::flight
