#include "frm_v_point.h"

#include "base/qt_text.h"
#include "base/ui/look.h"

#include "base/ui/picture_widget.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextDocument>

namespace ruvo::globe {

QString FrmVPoint::help_text() {
    return to_qstring(vpoint_texts().help);
}

FrmVPoint::FrmVPoint(sim::SimState& state, GlobeMesh& mesh, sim::Screen& screen, Messages& messages,
                     QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), mesh_(mesh), screen_(screen), registration_(screen),
      messages_(messages) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ruvo SAT (view point)"));
    setFont(gothic_font(9, true));
    setGeometry(twips_rect(6075, 885, 3255, 7035));
    setFixedSize(twips_px(3255), twips_px(7035));

    // The picture box: a sunken border around a white drawing area.
    ui_.picVPoint = make_picture_box(this, twips_rect(120, 120, 3015, 3015), Qt::white);
    const VPointTexts& texts = vpoint_texts();
    ui_.picVPoint->setToolTip(to_qstring(texts.picture_tip));
    ui_.picVPoint->setCursor(Qt::PointingHandCursor);
    // A click is a left button let go over the picture.
    ui_.picVPoint->installEventFilter(this);

    ui_.lblLongitude = new QLabel(to_qstring(texts.longitude_label), this);
    ui_.lblLongitude->setFont(pgothic_font(8.25, true));
    ui_.lblLongitude->setGeometry(twips_rect(360, 3360, 1575, 255));

    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(this);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setGeometry(twips_rect(1200 + 600 * i, 3600, 495, 270));
        box->setToolTip(to_qstring(texts.box_tips[static_cast<size_t>(i)]));
        box->setTextMargins(0, 0, 0, 0);
        ui_.txtLongitude[static_cast<size_t>(i)] = box;
    }

    auto button = [this](const QString& text, int x) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(twips_rect(x, 4080, 855, 375));
        return b;
    };
    ui_.cmdSet = button(QStringLiteral("set"), 240);
    ui_.cmdReset = button(QStringLiteral("reset"), 1200);
    ui_.cmdClose = button(QStringLiteral("close"), 2160);
    connect(ui_.cmdSet, &QPushButton::clicked, this, &FrmVPoint::set_click);
    connect(ui_.cmdReset, &QPushButton::clicked, this, &FrmVPoint::reset_click);
    connect(ui_.cmdClose, &QPushButton::clicked, this, &FrmVPoint::close);

    ui_.txtComment = new QPlainTextEdit(this);
    ui_.txtComment->setFont(pgothic_font(9, false));
    ui_.txtComment->setGeometry(twips_rect(240, 4680, 2775, 2175));
    ui_.txtComment->setToolTip(to_qstring(texts.help_tip));
    ui_.txtComment->setReadOnly(true);
    // A fixed help text sized to its box: a narrow margin, no scroll bar
    // across (the lines wrap).
    ui_.txtComment->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui_.txtComment->document()->setDocumentMargin(2);
    ui_.txtComment->setPlainText(
        help_text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).chopped(1));
    // Every line in view: the font steps down until the wrapped text fits
    // the box's height (fonts differ from the design's), 7 pt at the least,
    // then a scroll bar would show what is left.
    ui_.txtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int margins = 2 * (ui_.txtComment->frameWidth() + 2) + 2;
    const QRect room(0, 0, ui_.txtComment->width() - margins, ui_.txtComment->height() - margins);
    QFont comment = ui_.txtComment->font();
    for (double pt = comment.pointSizeF(); pt >= 7.0; pt -= 0.25) {
        comment.setPointSizeF(pt);
        const QRect need = QFontMetrics(comment).boundingRect(room.adjusted(0, 0, 0, 10000), Qt::TextWordWrap,
                                                              ui_.txtComment->toPlainText());
        if (need.height() <= room.height()) break;
    }
    ui_.txtComment->setFont(comment);

    registration_.put_globe(sim::kPicVPoint, ui_.picVPoint, nullptr, nullptr);
}

void FrmVPoint::set_longitude_texts(const LonBoxes& texts) {
    for (size_t i = 0; i < 3; ++i)
        ui_.txtLongitude[i]->setText(to_qstring(texts[i]));
}

LonBoxes FrmVPoint::longitude_texts() const {
    return {ui_.txtLongitude[0]->text().toStdString(), ui_.txtLongitude[1]->text().toStdString(),
            ui_.txtLongitude[2]->text().toStdString()};
}

void FrmVPoint::draw_view() {
    draw_globe(mesh_, state_, screen_, sim::kPicVPoint, state_.ViewLat, state_.ViewLon);
}

bool FrmVPoint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_.picVPoint && event->type() == QEvent::MouseButtonRelease) {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && ui_.picVPoint->rect().contains(e->position().toPoint()))
            picture_click();
    }
    return QWidget::eventFilter(watched, event);
}

void FrmVPoint::picture_click() {
    LonBoxes texts = longitude_texts();
    if (vpoint_click(form_, texts, state_, mesh_, screen_, messages_))
        ui_.txtLongitude[0]->setText(to_qstring(texts[0]));
}

void FrmVPoint::set_click() {
    LonBoxes out;
    if (vpoint_set(form_, longitude_texts(), state_, messages_, out) && on_set) on_set(out);
}

void FrmVPoint::reset_click() {
    LonBoxes texts;
    vpoint_reset(texts, state_, mesh_, screen_);
    set_longitude_texts(texts);
}

// The close button and the window's frame close the same way: leaving the
// parameter window's view, reset and OK disabled after a close by the frame
// would leave the user no way to start a run.
void FrmVPoint::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        if (on_close) on_close();
    }
    event->accept();
}

} // namespace ruvo::globe
