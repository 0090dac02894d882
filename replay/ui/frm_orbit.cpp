/*
 * Shows a trajectory file as a side view of the ascent and replays it one row at a time. The
 * constructor builds a fixed window holding a 305×305 picture with its two axes, two marker
 * circles, seven value labels, the start and close buttons and the replay timer. load reads the
 * file into a separate ReplayState and copies it into the shared st_ only when the read succeeds,
 * then resets the markers and labels and plots. start_clicked rewinds row_ through start_replay
 * and starts the timer. Each tick calls replay_tick, which advances row_ and moves both markers;
 * tick then takes the next interval and the label texts from its result and stops the timer after
 * the last row.
 */
#include "frm_orbit.h"

#include "base/ui/look.h"

#include "replay/orbit_file.h"
#include "replay/orbit_plot.h"
#include "replay/replay_tick.h"

#include "base/ports.h"
#include "base/qt_text.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace ruvo::replay {

namespace {

// A label lying on the picture: see-through, and letting the picture's
// tooltip show over it.
QLabel* picture_label(QWidget* pic, const QString& name, const QString& text, int x, int y, Rgb color) {
    auto* l = new QLabel(text, pic);
    l->setObjectName(name);
    l->setFont(pgothic_font(8.25, true));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setAutoFillBackground(false);
    set_text_color(l, color);
    l->move(x, y);
    // No size was given, so adjustSize fits the label to its text.
    l->adjustSize();
    return l;
}

} // namespace

FrmOrbit::FrmOrbit(ReplayState& st, Messages& messages, QWidget* parent)
    : QWidget(parent), st_(st), messages_(messages) {
    setObjectName(QStringLiteral("frmOrbit"));
    setWindowTitle(QStringLiteral("Ruvo-SAT (orbit)"));
    setFixedSize(321, 411);
    setAcceptDrops(true);

    // The axes cross at 280, 280, the launch point that plot_flight and the markers measure from.
    picOrbit_ = new PictureWidget(305, 305, this);
    picOrbit_->setObjectName(QStringLiteral("picOrbit"));
    picOrbit_->set_back_color(Qt::black);
    picOrbit_->move(8, 8);
    picOrbit_->setToolTip(
        QStringLiteral("空間ｽｹｰﾙ：白点線=全噴射ﾃﾞｰﾀの高度・距離、赤点線=高度・距離が2.5kmまで"));

    linY_ = new LineWidget(picOrbit_, QPointF(280, 10), QPointF(280, 301), rgb(128, 128, 255));
    linY_->setObjectName(QStringLiteral("linY"));
    linX_ = new LineWidget(picOrbit_, QPointF(10, 280), QPointF(301, 280), rgb(255, 0, 0));
    linX_->setObjectName(QStringLiteral("linX"));

    lblCM_[0] = picture_label(picOrbit_, QStringLiteral("lblCM0"), QStringLiteral("高度(km)"), 240, 8,
                              rgb(128, 128, 255));
    lblCM_[1] = picture_label(picOrbit_, QStringLiteral("lblCM1"), QStringLiteral("距離(km)"), 8, 288,
                              rgb(255, 0, 0));
    lblCM_[2] = picture_label(picOrbit_, QStringLiteral("lblCM2"), QStringLiteral("地球"), 192, 288,
                              rgb(255, 255, 255));

    shaSAT1_ = new ShapeWidget(ShapeWidget::Kind::Circle, picOrbit_);
    shaSAT1_->setObjectName(QStringLiteral("shaSAT1"));
    shaSAT2_ = new ShapeWidget(ShapeWidget::Kind::Circle, picOrbit_);
    shaSAT2_->setObjectName(QStringLiteral("shaSAT2"));
    // Both markers are 5×5 at 278, 278, centred on that crossing. The white one follows the
    // whole-flight scale and the red one the near scale.
    for (auto [shape, color] : {std::pair{shaSAT1_, qbcolor(15)}, std::pair{shaSAT2_, qbcolor(12)}}) {
        shape->set_solid_fill(true);
        shape->set_border_color(color);
        shape->set_fill_color(color);
        shape->resize(5, 5);
        shape->move(278, 278);
    }
    // The red marker stays hidden until replay_tick shows it.
    shaSAT2_->set_visible(false);

    const QFont under = pgothic_font(9, true);
    lblT_ = make_label(QStringLiteral("lblT"), 24, 320, 152, under);
    lblY_ = make_label(QStringLiteral("lblY"), 24, 336, 152, under);
    lblA_ = make_label(QStringLiteral("lblA"), 24, 352, 152, under);
    lblX_ = make_label(QStringLiteral("lblX"), 24, 368, 152, under);
    lblV_ = make_label(QStringLiteral("lblV"), 176, 320, 137, under);
    lblE_ = make_label(QStringLiteral("lblE"), 176, 336, 137, under);
    lblEL_ = make_label(QStringLiteral("lblEL"), 176, 352, 137, under);
    lblY_->setToolTip(QStringLiteral("発射地点の水平面からの高度"));
    lblA_->setToolTip(QStringLiteral("実高度=動径-地球半径"));
    lblX_->setToolTip(QStringLiteral("発射地点の垂直面からの距離"));

    cmdStart_ = new QPushButton(QStringLiteral("start"), this);
    cmdStart_->setObjectName(QStringLiteral("cmdStart"));
    cmdStart_->setGeometry(176, 376, 57, 25);
    cmdStart_->setDefault(true);
    cmdStart_->setAutoDefault(true);
    cmdClose_ = new QPushButton(QStringLiteral("close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdClose_->setGeometry(240, 376, 57, 25);
    cmdClose_->setAutoDefault(true); // Enter on a focused close button closes
    connect(cmdStart_, &QPushButton::clicked, this, &FrmOrbit::start_clicked);
    connect(cmdClose_, &QPushButton::clicked, this, &FrmOrbit::close_clicked);
    cmdStart_->setFocus();

    tmrOrbit_.setObjectName(QStringLiteral("tmrOrbit"));
    // Intervals run from 1 ms to 718 ms per row. A precise timer keeps them close, where a coarse
    // one may drift by a few percent.
    tmrOrbit_.setTimerType(Qt::PreciseTimer);
    connect(&tmrOrbit_, &QTimer::timeout, this, &FrmOrbit::tick);
}

QLabel* FrmOrbit::make_label(const QString& name, int x, int y, int w, const QFont& font) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setFont(font);
    l->setGeometry(x, y, w, 16);
    return l;
}

bool FrmOrbit::load(const QString& path) {
    // Read aside: a file that fails leaves the flight on show as it was.
    ReplayState next;
    if (const int rc = read_orbit_file(next, path); rc != 0) {
        // The box names the file it looked for.
        messages_.show(to_qstring(failure_text(rc)) + u'\n' +
                           QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                       MsgIcon::Critical, QStringLiteral("error"));
        return false;
    }
    // The timer is stopped before the swap so that no pending tick continues the old row_ over the
    // new rows.
    tmrOrbit_.stop();
    row_ = 0;
    // st_ is a reference to the caller's state, so the new rows replace the caller's own.
    st_ = std::move(next);
    // The markers and labels as the window opened.
    shaSAT1_->move(278, 278);
    shaSAT1_->set_visible(true);
    shaSAT2_->move(278, 278);
    shaSAT2_->set_visible(false);
    for (QLabel* l : {lblT_, lblY_, lblA_, lblX_, lblV_, lblE_, lblEL_})
        l->clear();
    // Columns before the scale, which reads the derived distance, and the plot last, using that
    // scale.
    derive_columns(st_);
    set_scale(st_);
    plot_flight(st_, *picOrbit_);
    return true;
}

void FrmOrbit::start_clicked() {
    tmrOrbit_.stop();
    // With no rows, start_replay returns false and the timer stays stopped. Otherwise the first
    // row appears after 1 ms.
    if (!start_replay(st_, row_)) return;
    tmrOrbit_.setInterval(1);
    tmrOrbit_.start();
}

void FrmOrbit::tick() {
    const TickResult t = replay_tick(st_, row_, *shaSAT1_, *shaSAT2_);
    // Nothing was shown: the replay is already past its last row or there are no rows.
    if (!t.shown) {
        tmrOrbit_.stop();
        return;
    }
    // The gap before the next row is this row's wait, for example 718 ms between rows a tick
    // apart.
    tmrOrbit_.setInterval(t.interval_ms);
    lblT_->setText(to_qstring(t.labels.T));
    lblY_->setText(to_qstring(t.labels.Y));
    lblA_->setText(to_qstring(t.labels.A));
    lblX_->setText(to_qstring(t.labels.X));
    lblV_->setText(to_qstring(t.labels.V));
    lblE_->setText(to_qstring(t.labels.E));
    lblEL_->setText(to_qstring(t.labels.EL));
    // The last row stays on show and the timer halts until start is pressed again.
    if (!t.more) tmrOrbit_.stop();
}

void FrmOrbit::close_clicked() {
    close();
}

void FrmOrbit::keyPressEvent(QKeyEvent* event) {
    // Enter anywhere in the window presses the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdStart_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A trajectory file dropped on the window replaces the one on show.
void FrmOrbit::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only a single local file is accepted, so any other drag shows no drop target.
    if (urls.size() == 1 && urls.first().isLocalFile()) event->acceptProposedAction();
}

void FrmOrbit::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    // The result is not needed here: a failing file has already shown its error box and left the
    // current flight in place.
    load(urls.first().toLocalFile());
}

void FrmOrbit::closeEvent(QCloseEvent* event) {
    // Stopping the timer first keeps ticks from arriving after the window has closed.
    tmrOrbit_.stop();
    QWidget::closeEvent(event);
}

} // namespace ruvo::replay
