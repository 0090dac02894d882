#include "frm_launch.h"

#include "base/ui/look.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "sim/state/sim_state.h"
#include "splash_layout.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace ruvo::sim {

FrmLaunch::FrmLaunch(SimState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setWindowTitle(QStringLiteral("Ruvo SAT (galaxy)"));
    const QRect r = splash::interior(735, 885, 4815, 4440);
    move(r.topLeft());
    setFixedSize(r.size());
    picLaunch_ = new PictureWidget(r.width(), r.height(), this);
    picLaunch_->set_back_color(Qt::black);
    picLaunch_->set_background(QImage(QStringLiteral(":/splash/splash_galaxy.png")));

    lblSatellite_ = new QLabel(QStringLiteral("Velistra satellite v.v"), picLaunch_);
    QFont font = pgothic_font(12, true);
    font.setItalic(true);
    lblSatellite_->setFont(font);
    lblSatellite_->setAlignment(Qt::AlignCenter);
    lblSatellite_->setAttribute(Qt::WA_TranslucentBackground);
    set_text_color(lblSatellite_, qbcolor(15));
    lblSatellite_->setGeometry(twips_rect(600, 3240, 3255, 375));

    tmrLaunch_ = new QTimer(this);
    tmrLaunch_->setInterval(1000);
    connect(tmrLaunch_, &QTimer::timeout, this, &FrmLaunch::tick);
}

void FrmLaunch::tick() {
    ++state_.SplashTicks;
    if (state_.SplashTicks > 9) {
        end_splash();
        return;
    }
    if (!marker_) return;
    marker_->move(marker_->left() + 12, marker_->top());
    if (state_.SplashTicks == 9) {
        // The last second: a light red square.
        marker_->set_fill_color(qbcolor(12));
        marker_->set_solid_fill(true);
    }
}

void FrmLaunch::end_splash() {
    if (ended_) return;
    ended_ = true;
    tmrLaunch_->stop();
    if (on_close_splash) on_close_splash();
    if (on_finished) on_finished();
}

void FrmLaunch::closeEvent(QCloseEvent* event) {
    end_splash();
    event->accept();
}

} // namespace ruvo::sim
