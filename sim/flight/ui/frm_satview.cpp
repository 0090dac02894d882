#include "frm_satview.h"

#include "trace_layout.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace ruvo::flight {

FrmSatView::FrmSatView(sim::SimState& state, sim::Screen& screen, QWidget* parent)
    : QWidget(parent, Qt::Window), s_(state), screen_(screen) {
    setWindowTitle(QStringLiteral("Ruvo SAT (satellite view)"));
    setFixedSize(px(3255), px(4065));
    move(kSideWindowX, kSatViewWindowY);
    setFont(ms_pgothic(9));

    picSatView = make_picture_box(this, tw_rect(120, 120, 3015, 3015), pale_blue());
    picSatView->setToolTip(QStringLiteral(
        "衛星からの眺め、地表上の赤円は打上げ地点、緑円は赤道と子午線の交点、白円は衛星電波の有効範囲"));
    shaOO = make_marker(picSatView, 7, qbcolor(0), qbcolor(10));
    shaMH = make_marker(picSatView, 7, qbcolor(0), qbcolor(12));

    // Fixed pitch, so that the two texts' "=" stand one under the other.
    lblSatVelocity = new QLabel(this);
    lblSatVelocity->setGeometry(tw_rect(120, 3195, 3015, 225));
    lblSatVelocity->setFont(ms_gothic(9));
    lblSatAltitude = new QLabel(this);
    lblSatAltitude->setGeometry(tw_rect(120, 3435, 3015, 225));
    lblSatAltitude->setFont(ms_gothic(9));

    cmdClose = new QPushButton(QStringLiteral("close"), this);
    cmdClose->setGeometry(tw_rect(1080, 3675, 1095, 345));
    cmdClose->setFont(ms_pgothic(9, true));
    cmdClose->setDefault(true);
    cmdClose->setAutoDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &FrmSatView::close_view);

    screen_.globe[sim::kPicSatView] = picSatView;
    screen_.shaOO[sim::kPicSatView] = shaOO;
    screen_.shaMH[sim::kPicSatView] = shaMH;
}

FrmSatView::~FrmSatView() {
    if (screen_.globe[sim::kPicSatView] == picSatView) screen_.globe[sim::kPicSatView] = nullptr;
    if (screen_.shaOO[sim::kPicSatView] == shaOO) screen_.shaOO[sim::kPicSatView] = nullptr;
    if (screen_.shaMH[sim::kPicSatView] == shaMH) screen_.shaMH[sim::kPicSatView] = nullptr;
}

void FrmSatView::open() {
    show();
    raise();
    s_.SatViewOn = 1;
}

void FrmSatView::close_view() {
    hide();
    s_.SatViewOn = 0;
}

void FrmSatView::closeEvent(QCloseEvent* event) {
    event->ignore();
    close_view();
}

void FrmSatView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (cmdClose->isEnabled()) cmdClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ruvo::flight
