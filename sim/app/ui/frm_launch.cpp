/*
 * Builds the first splash window and drives the count-down: each one-second tick moves the marker
 * taken from the second splash window, and the tenth tick ends the splash. end_splash is guarded
 * by a flag, so it runs its callbacks once, whether a tick or a title-bar close ends the splash.
 * The close callback runs before the finished one.
 */
#include "frm_launch.h"

#include "base/ui/look.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "splash_layout.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace ruvo::app {

FrmLaunch::FrmLaunch(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Ruvo SAT (galaxy)"));
    const QRect r = splash::interior(735, 885, 4815, 4440);
    move(r.topLeft());
    setFixedSize(r.size());
    ui_.picLaunch = new PictureWidget(r.width(), r.height(), this);
    ui_.picLaunch->set_back_color(Qt::black);
    ui_.picLaunch->set_background(QImage(QStringLiteral(":/splash/splash_galaxy.png")));

    ui_.lblSatellite = new QLabel(QStringLiteral("Velistra satellite v.v"), ui_.picLaunch);
    QFont font = pgothic_font(12, true);
    font.setItalic(true);
    ui_.lblSatellite->setFont(font);
    ui_.lblSatellite->setAlignment(Qt::AlignCenter);
    ui_.lblSatellite->setAttribute(Qt::WA_TranslucentBackground);
    set_text_color(ui_.lblSatellite, qbcolor(15));
    ui_.lblSatellite->setGeometry(twips_rect(600, 3240, 3255, 375));

    ui_.tmrLaunch = new QTimer(this);
    ui_.tmrLaunch->setInterval(1000);
    connect(ui_.tmrLaunch, &QTimer::timeout, this, &FrmLaunch::tick);
}

void FrmLaunch::set_satellite_text(const QString& text) {
    ui_.lblSatellite->setText(text);
}

void FrmLaunch::start_count_down() {
    ui_.tmrLaunch->start();
}

void FrmLaunch::tick() {
    ++ticks_;
    // Ticks 1 to 9 move the marker, so tick 10, about ten seconds after start_count_down, ends the
    // splash.
    if (ticks_ > 9) {
        end_splash();
        return;
    }
    // The marker is gone if its window was closed; the ticks still count toward the end.
    if (!marker_) return;
    marker_->move(marker_->left() + 12, marker_->top());
    // On tick 9 the marker has moved 9 × 12 = 108 px from its start.
    if (ticks_ == 9) {
        // The last second: a light red square.
        marker_->set_fill_color(qbcolor(12));
        marker_->set_solid_fill(true);
    }
}

void FrmLaunch::end_splash() {
    // on_close_splash closes this window, which calls closeEvent and so end_splash again; the flag
    // makes that second call do nothing.
    if (ended_) return;
    ended_ = true;
    ui_.tmrLaunch->stop();
    if (on_close_splash) on_close_splash();
    if (on_finished) on_finished();
}

void FrmLaunch::closeEvent(QCloseEvent* event) {
    end_splash();
    event->accept();
}

} // namespace ruvo::app
