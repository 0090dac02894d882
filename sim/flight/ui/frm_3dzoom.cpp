#include "frm_3dzoom.h"

#include "trace_layout.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace ruvo::flight {

Frm3DZoom::Frm3DZoom(sim::SimState& state, sim::Screen& screen, QWidget* parent)
    : QWidget(parent, Qt::Window), s_(state), screen_(screen) {
    setWindowTitle(QStringLiteral("Ruvo SAT (3D zoom)"));
    setFixedSize(px(3255), px(4065));
    move(kSideWindowX, kZoomWindowY);
    setFont(ms_pgothic(9));

    pic3DZoom = make_picture_box(this, tw_rect(120, 120, 3015, 3015), pale_blue());
    pic3DZoom->setToolTip(QStringLiteral("地表上の赤円は打上げ地点、緑円は赤道と子午線の交点、黒円は衛星の射"
                                         "影点、白円は衛星電波の有効範囲、赤（青）線は動径"));
    linR = new LineWidget(pic3DZoom, {0, 0}, {0, 0}, qbcolor(12));
    linR->hide();
    sha3Z = make_marker(pic3DZoom, 7, qbcolor(12), qbcolor(12));
    shaOO = make_marker(pic3DZoom, 7, qbcolor(0), qbcolor(10));
    shaMH = make_marker(pic3DZoom, 7, qbcolor(0), qbcolor(12));

    // Fixed pitch, so that the two texts' "=" stand one under the other.
    lblRArea = new QLabel(this);
    lblRArea->setGeometry(tw_rect(120, 3195, 3015, 225));
    lblRArea->setFont(ms_gothic(9));
    lblARatio = new QLabel(this);
    lblARatio->setGeometry(tw_rect(120, 3435, 3015, 225));
    lblARatio->setFont(ms_gothic(9));

    cmdClose = new QPushButton(QStringLiteral("close"), this);
    cmdClose->setGeometry(tw_rect(1080, 3675, 1095, 345));
    cmdClose->setFont(ms_pgothic(9, true));
    cmdClose->setDefault(true);
    cmdClose->setAutoDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &Frm3DZoom::close_view);

    screen_.globe[sim::kPic3DZoom] = pic3DZoom;
    screen_.shaOO[sim::kPic3DZoom] = shaOO;
    screen_.shaMH[sim::kPic3DZoom] = shaMH;
    screen_.sha3Z = sha3Z;
    screen_.linRZoom = linR;
}

Frm3DZoom::~Frm3DZoom() {
    if (screen_.globe[sim::kPic3DZoom] == pic3DZoom) screen_.globe[sim::kPic3DZoom] = nullptr;
    if (screen_.shaOO[sim::kPic3DZoom] == shaOO) screen_.shaOO[sim::kPic3DZoom] = nullptr;
    if (screen_.shaMH[sim::kPic3DZoom] == shaMH) screen_.shaMH[sim::kPic3DZoom] = nullptr;
    if (screen_.sha3Z == sha3Z) screen_.sha3Z = nullptr;
    if (screen_.linRZoom == linR) screen_.linRZoom = nullptr;
}

void Frm3DZoom::open() {
    show();
    raise();
    s_.ZoomOn = 1;
}

void Frm3DZoom::close_view() {
    hide();
    s_.ZoomOn = 0;
}

void Frm3DZoom::closeEvent(QCloseEvent* event) {
    event->ignore();
    close_view();
}

void Frm3DZoom::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (cmdClose->isEnabled()) cmdClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ruvo::flight
