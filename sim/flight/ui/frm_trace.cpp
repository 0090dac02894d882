#include "frm_trace.h"

#include "frm_3dzoom.h"
#include "frm_satview.h"
#include "trace_layout.h"

#include "sim/display/trace_drawing.h"
#include "sim/flight/presenter.h"
#include "sim/flight/run.h"
#include "sim/globe/markers.h"
#include "sim/globe/wframe.h"

#include "base/ui/look.h"
#include "base/ui/window_places.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPalette>

namespace ruvo::flight {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
// The engine indicator before the count-down ends and after burnout.
constexpr Rgb kEngineOffFill = rgb(128, 128, 255);

QImage world_map() {
    static const QImage map(QStringLiteral(":/ruvo/worldmap.png"));
    return map;
}

void set_text_colour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// A label lying on a picture: red on white with a border (the map's
// latitude and longitude).
ValueLabel* map_label(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new ValueLabel(parent);
    l->setGeometry(twips_rect(x, y, 1335, 225));
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, kRed);
    l->setPalette(p);
    l->set_value(text);
    return l;
}

// A result box: right-aligned, without border, read only (the run writes it);
// a value box, so that every value shows whole, with the unit in its tool tip.
QLineEdit* result_box(QWidget* parent, const QRect& r, const QColor& colour, const QString& unit,
                      const QFont& font) {
    auto* t = new QLineEdit(parent);
    t->setGeometry(r);
    t->setFrame(false);
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setTextMargins(0, 0, 1, 0);
    t->setFont(font);
    set_text_colour(t, colour);
    make_value_box(t, unit);
    return t;
}

QLabel* result_label(QWidget* parent, const QString& text, const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

FrmTrace::FrmTrace(sim::SimState& state, sim::Screen& screen, globe::GlobeMesh& mesh, Messages& messages,
                   Launcher& launcher, QString trajectory_path, QWidget* parent)
    : QWidget(parent, Qt::Window), s_(state), screen_(screen), registration_(screen), mesh_(mesh),
      messages_(messages), launcher_(launcher),
      file_(std::make_unique<TrajectoryFile>(std::move(trajectory_path))) {
    setWindowTitle(QStringLiteral("Ruvo SAT (orbit)"));
    // The window's size stands for its client area here, so that the bottom
    // row of options fits below the pictures.
    setFixedSize(twips_px(9375), twips_px(10710));
    move(twips_px(5490), twips_px(450));
    setFont(ms_pgothic(9));

    build_map();
    build_3d();
    build_2d();
    build_results();
    build_options();

    tmrCD = new QTimer(this);
    tmrCD->setInterval(1000);
    connect(tmrCD, &QTimer::timeout, this, &FrmTrace::count_down_tick);
    tmrTrace = new QTimer(this);
    connect(tmrTrace, &QTimer::timeout, this, &FrmTrace::trace_tick);

    zoom_ = new Frm3DZoom(s_, screen_, this);
    sat_view_ = new FrmSatView(s_, screen_, this);
    // Beside this window, clear of it and of the parameter window; the
    // second of the two to open goes under the first.
    auto place_side_view = [this](GlobeViewWindow* view, GlobeViewWindow* other) {
        if (other->isVisible())
            place_window_beside(*view, *other, {Side::Below, Side::Above, Side::Right, Side::Left},
                                {keep_clear_.data(), this, other});
        else
            place_window_beside(*view, *this, {Side::Right, Side::Left, Side::Below, Side::Above},
                                {keep_clear_.data(), this});
    };
    zoom_->place = [this, place_side_view] { place_side_view(zoom_, sat_view_); };
    sat_view_->place = [this, place_side_view] { place_side_view(sat_view_, zoom_); };
    register_screen();
}

FrmTrace::~FrmTrace() {
    // The zoom and satellite-view windows are children: they unregister
    // themselves, and this window's own entries go with its registration.
    file_->close();
}

// ---------------------------------------------------------------- layout

void FrmTrace::build_map() {
    const QString tip =
        QStringLiteral("青線は軌道方程式の軌跡、赤線は運動方程式の近似解軌跡、白円は衛星電波の有効範囲");
    const QRect outer = twips_rect(120, 120, 9135, 4575);
    picMap = make_picture_box(this, outer, Qt::white);
    picMapR = make_picture_box(this, outer, Qt::white, &fraMapR);
    for (PictureWidget* p : {picMap, picMapR}) {
        p->set_background(world_map());
        p->setToolTip(tip);
    }
    fraMapR->hide();

    // Meridians at longitudes -90, 0, 90 and parallels at 45, 0, -45, dotted.
    const int xs[3] = {twips_px(2265), twips_px(4545), twips_px(6810)};
    const int ys[3] = {twips_px(1095), twips_px(2235), twips_px(3375)};
    for (int k = 0; k < 2; ++k) {
        PictureWidget* p = k == 0 ? picMap : picMapR;
        for (int i = 0; i < 3; ++i) {
            linMap[6 * k + i] =
                new LineWidget(p, QPointF(xs[i], 0), QPointF(xs[i], kMapH), qbcolor(9), Qt::DotLine);
            linMap[6 * k + 3 + i] =
                new LineWidget(p, QPointF(0, ys[i]), QPointF(kMapW, ys[i]), qbcolor(9), Qt::DotLine);
        }
    }

    lblLatitude = map_label(picMap, QStringLiteral("緯度 ="), 240, 3480);
    lblLongitude = map_label(picMap, QStringLiteral("経度 ="), 240, 3720);
    lblLatitudeR = map_label(picMapR, QStringLiteral("緯度 ="), 240, 3480);
    lblLongitudeR = map_label(picMapR, QStringLiteral("経度 ="), 240, 3720);

    shaMap = make_marker(picMap, twips_px(105), qbcolor(12), qbcolor(12));
    shaMap2 = make_marker(picMap, twips_px(105), qbcolor(9), qbcolor(9));
    shaMapR = make_marker(picMapR, twips_px(105), qbcolor(12), qbcolor(12));

    lblCD = new QLabel(QStringLiteral("3"), picMap);
    lblCD->setGeometry(twips_rect(4080, 1800, 975, 855));
    lblCD->setAlignment(Qt::AlignCenter);
    QFont cd = ms_pgothic(42);
    lblCD->setFont(cd);
    set_text_colour(lblCD, kRed);
    lblCD->hide();
}

void FrmTrace::build_3d() {
    pic3D = make_picture_box(this, twips_rect(120, 4800, 4575, 4575), Qt::white);
    pic3D->setToolTip(QStringLiteral(
        "地表上の赤円は打上げ地点、緑円は赤道と子午線の交点、衛星と地球の中心を結ぶ赤（青）線は動径"));
    lbl3D = new QLabel(QStringLiteral("3D軌道"), pic3D);
    lbl3D->move(4, 3);

    linR = new LineWidget(pic3D, {0, 0}, {0, 0}, qbcolor(12));
    linR->hide();
    sha3D = make_marker(pic3D, 7, qbcolor(12), qbcolor(12));
    shaOO = make_marker(pic3D, 5, qbcolor(0), qbcolor(10));
    shaMH = make_marker(pic3D, 5, qbcolor(0), qbcolor(12));

    // The flight direction, red on white, along the panel's bottom.
    const int y1 = kPic3DW - 36, y2 = kPic3DW - 19;
    lblFPA = result_label(pic3D, QStringLiteral("飛行経路角="), QRect(2, y1, 76, 16));
    lblAZM = result_label(pic3D, QStringLiteral("飛行方位角="), QRect(2, y2, 76, 16));
    for (QLabel* l : {lblFPA, lblAZM})
        set_text_colour(l, kRed);
    txtFPA = result_box(pic3D, QRect(80, y1, 48, 16), kRed, QStringLiteral("度"), font());
    txtAZM = result_box(pic3D, QRect(80, y2, 48, 16), kRed, QStringLiteral("度"), font());
}

void FrmTrace::build_2d() {
    pic2D = make_picture_box(this, twips_rect(4800, 4800, 4455, 3375), Qt::white);
    pic2D->setToolTip(
        QStringLiteral("噴射軌道ﾃﾞｰﾀ（赤点線は位置［縦軸-距離/横軸-高度］、青点線は速度［縦軸-速度/"
                       "横軸-時間］、緑点線は仰角［縦軸-仰角/横軸-時間］）"));
    lbl2D = new QLabel(QStringLiteral("2D軌道"), pic2D);
    lbl2D->move(4, 3);

    shaEngine = new ShapeWidget(ShapeWidget::Kind::Rectangle, pic2D);
    shaEngine->set_solid_fill(true);
    shaEngine->set_border_color(qbcolor(9));
    shaEngine->set_fill_color(kEngineOffFill);
    shaEngine->resize(twips_px(75), twips_px(255));
    shaEngine->move(twips_px(4200), twips_px(3000));

    sha2D = make_marker(pic2D, twips_px(60), qbcolor(12), qbcolor(12));
}

void FrmTrace::build_results() {
    // Three columns from y = 8400 twips under the side view: what burnout
    // reached and the orbit's plane, the orbit's shape and period, and the
    // coast's current values. Each row: label, then the box; the unit in the
    // box's tooltip.
    // Columns 100 px wide from the side view's left edge; the first column's
    // labels are a character longer.
    const int top = twips_px(8400), row = 16, col_w = 100;
    const int col[3] = {twips_px(4800), twips_px(4800) + col_w, twips_px(4800) + 2 * col_w};
    const int label_w[3] = {50, 42, 42};
    const QFont small = ms_pgothic(8);
    auto place = [&](int c, int r, const QString& label, const QColor& colour, const QString& unit) {
        result_label(this, label, QRect(col[c], top + r * row, label_w[c], row - 1))->setFont(small);
        return result_box(this, QRect(col[c] + label_w[c], top + r * row, col_w - label_w[c] - 1, row - 1),
                          colour, unit, small);
    };
    // Hours, minutes and seconds under the time they split, a third of the
    // column each, so that hundreds of hours show whole.
    auto hms = [&](int c, int r, const QColor& colour, std::array<QLineEdit*, 3>& out) {
        const QString units[3] = {QStringLiteral("時"), QStringLiteral("分"), QStringLiteral("秒")};
        const int w = col_w / 3, right = col[c] + col_w - 1;
        for (int i = 0; i < 3; ++i)
            out[i] = result_box(this, QRect(right - (3 - i) * w, top + r * row, w - 1, row - 1), colour,
                                units[i], small);
    };
    const QString km = QStringLiteral("km"), kms = QStringLiteral("km/s"), sec = QStringLiteral("s"),
                  deg = QStringLiteral("度");

    txtAttainV = place(0, 0, QStringLiteral("到達速度="), kBlue, kms);
    txtAttainA = place(0, 1, QStringLiteral("到達高度="), kBlue, km);
    txtShootT = place(0, 2, QStringLiteral("噴射時間="), kBlue, sec);
    txtIsp = place(0, 3, QStringLiteral("比推力="), kBlue, sec);
    txtINC = place(0, 4, QStringLiteral("傾斜角="), kBlue, deg);
    txtLAN = place(0, 5, QStringLiteral("昇交点="), kBlue, deg);
    txtPER = place(0, 6, QStringLiteral("近点角="), kBlue, deg);

    txtE = place(1, 0, QStringLiteral("離心率="), kBlue, QString());
    txtA = place(1, 1, QStringLiteral("長半径="), kBlue, km);
    txtB = place(1, 2, QStringLiteral("短半径="), kBlue, km);
    txtL = place(1, 3, QStringLiteral("半直弦="), kBlue, km);
    txtPeriod = place(1, 4, QStringLiteral("周期="), kBlue, sec);
    hms(1, 5, kBlue, txtP);

    txtVelocity = place(2, 0, QStringLiteral("速度="), kRed, kms);
    txtAltitude = place(2, 1, QStringLiteral("高度="), kRed, km);
    txtR = place(2, 2, QStringLiteral("動径="), kRed, km);
    txtAngle = place(2, 3, QStringLiteral("真近角="), kRed, deg);
    txtTime = place(2, 4, QStringLiteral("時間="), kRed, sec);
    hms(2, 5, kRed, txtT);
}

void FrmTrace::build_options() {
    chkOrbitCont = new QCheckBox(QStringLiteral("軌道制御 （仰角）"), this);
    chkOrbitCont->move(twips_px(360), twips_px(9600));
    chkOrbitCont->setChecked(true);
    chkOrbitCont->setToolTip(
        QStringLiteral("噴射終了後の仰角(未ﾁｪｯｸ：噴射終了時点の仰角、ﾁｪｯｸ：ｵﾌﾟｼｮﾝﾎﾞﾀﾝで選択した仰角)"));
    chkOrbitData = new QCheckBox(QStringLiteral("噴射軌道ﾃﾞｰﾀ出力"), this);
    chkOrbitData->move(twips_px(2280), twips_px(9600));

    const char* degrees[5] = {"0", "5", "10", "15", "20"};
    for (int i = 0; i < 5; ++i) {
        optEL[i] = new QRadioButton(QString::fromLatin1(degrees[i]), this);
        optEL[i]->move(twips_px(600) + 44 * i, twips_px(9840));
        optEL[i]->setToolTip(QStringLiteral("仰角%1度").arg(QString::fromLatin1(degrees[i])));
    }
    optEL[0]->setChecked(true);

    chkRange = new QCheckBox(QStringLiteral("衛星電波有効範囲"), this);
    chkRange->move(twips_px(360), twips_px(10080));
    chkShrink = new QCheckBox(QStringLiteral("衛星視点遠近処理"), this);
    chkShrink->move(twips_px(360), twips_px(10320));
    chkShrink->setChecked(true);

    connect(chkOrbitCont, &QCheckBox::toggled, this, [this](bool on) {
        for (QRadioButton* o : optEL)
            o->setEnabled(on);
        sync_options();
    });
    for (QCheckBox* c : {chkOrbitData, chkRange, chkShrink})
        connect(c, &QCheckBox::toggled, this, &FrmTrace::sync_options);
    for (QRadioButton* o : optEL)
        connect(o, &QRadioButton::toggled, this, &FrmTrace::sync_options);

    auto button = [this](const QString& caption, int x) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(twips_rect(x, 10080, 1035, 375));
        b->setFont(ms_pgothic(9, true));
        return b;
    };
    cmdSatView = button(QStringLiteral("sat view"), 2280);
    cmd3DZoom = button(QStringLiteral("3D zoom"), 3480);
    cmdStart = button(QStringLiteral("start"), 4680);
    cmdStop = button(QStringLiteral("stop"), 5760);
    cmdClose = button(QStringLiteral("close"), 6840);
    cmdOrbit = button(QStringLiteral("orbit"), 7920);
    cmdStart->setDefault(true);
    for (QPushButton* b : {cmdSatView, cmd3DZoom, cmdStart, cmdStop, cmdClose, cmdOrbit})
        b->setAutoDefault(true);

    connect(cmdSatView, &QPushButton::clicked, this, [this] { sat_view_->open(); });
    connect(cmd3DZoom, &QPushButton::clicked, this, [this] { zoom_->open(); });
    connect(cmdStart, &QPushButton::clicked, this, &FrmTrace::start_clicked);
    connect(cmdStop, &QPushButton::clicked, this, &FrmTrace::stop_clicked);
    connect(cmdClose, &QPushButton::clicked, this, &FrmTrace::close_clicked);
    connect(cmdOrbit, &QPushButton::clicked, this, &FrmTrace::orbit_clicked);
}

void FrmTrace::register_screen() {
    registration_.put_globe(sim::kPic3D, pic3D, shaOO, shaMH);
    registration_.put(screen_.picMap, picMap);
    registration_.put(screen_.picMapR, picMapR);
    registration_.put(screen_.pic2D, pic2D);
    registration_.put(screen_.shaMap, shaMap);
    registration_.put(screen_.shaMap2, shaMap2);
    registration_.put(screen_.shaMapR, shaMapR);
    registration_.put(screen_.sha3D, sha3D);
    registration_.put(screen_.linR3D, linR);
    registration_.put(screen_.sha2D, sha2D);
    registration_.own_options();
    sync_options();
}

void FrmTrace::sync_options() {
    sim::TraceOptions& o = screen_.options;
    o.chkOrbitCont = chkOrbitCont->isChecked();
    o.chkOrbitData = chkOrbitData->isChecked();
    o.chkRange = chkRange->isChecked();
    o.chkShrink = chkShrink->isChecked();
    for (int i = 0; i < 5; ++i)
        if (optEL[i]->isChecked()) o.optEL = i;
}

// ---------------------------------------------------------------- run control

void FrmTrace::prepare_run() {
    cmd3DZoom->setEnabled(false);
    cmdStop->setEnabled(false);
    cmdClose->setEnabled(true);
    shaEngine->set_border_color(qbcolor(9));
    shaEngine->set_fill_color(kEngineOffFill);
    tmrTrace->setInterval(static_cast<int>(s_.StepMs));
}

void FrmTrace::draw_run_start() {
    picMap->clear(); // the map picture itself stays
    globe(sim::kPic3D, s_.ViewLat, s_.ViewLon, true);
    // The Earth on the side view: a light blue disc with a black edge.
    pic2D->clear();
    pic2D->set_fill_color(qbcolor(9));
    pic2D->filled_circle(s_.Pic2DHalfW, s_.Pic2DHalfH, sim::kEarthRadius * s_.Pic2DScale, qbcolor(0));
}

void FrmTrace::start_clicked() {
    cmdStart->setEnabled(false);
    lblCD->setText(QStringLiteral("3"));
    lblCD->show();
    tmrCD->start();
    chkOrbitCont->setEnabled(false);
    chkOrbitData->setEnabled(false);
    if (chkOrbitData->isChecked()) file_->open(messages_);
}

void FrmTrace::count_down_tick() {
    const int n = lblCD->text().toInt() - 1;
    lblCD->setText(QString::number(n));
    if (n >= 0) return;
    tmrCD->stop();
    lblCD->hide();
    cmd3DZoom->setEnabled(true);
    cmdStop->setEnabled(true);
    tmrTrace->start();
    shaEngine->set_border_color(qbcolor(12));
    shaEngine->set_fill_color(qbcolor(12));
    QApplication::beep();
}

void FrmTrace::stop_clicked() {
    if (cmdStop->text() == QStringLiteral("stop")) {
        tmrTrace->stop();
        cmdStop->setText(QStringLiteral("resume"));
    } else {
        cmdStop->setText(QStringLiteral("stop"));
        tmrTrace->start();
    }
}

void FrmTrace::close_clicked() {
    end_run();
}

void FrmTrace::closeEvent(QCloseEvent* event) {
    if (!ended_) end_run();
    event->accept();
}

void FrmTrace::end_run() {
    if (ended_) return;
    ended_ = true;
    tmrTrace->stop();
    tmrCD->stop();
    if (chkOrbitData->isChecked()) file_->close();
    restore_committed(s_);
    if (on_run_end) on_run_end();
    zoom_->close_view();
    sat_view_->close_view();
    hide();
    // Deleted once the event loop is back: a tick that ends the run is still
    // inside this window's member functions.
    deleteLater();
}

void FrmTrace::orbit_clicked() {
    // The replay program reads orb_data.csv from the current folder; it runs
    // on its own. If it cannot be started the user is told, and the run goes on.
    if (!launcher_.start(QStringLiteral("ruvo_obt"), {}, WindowState::Normal))
        messages_.show(QStringLiteral("ruvo_obt を起動できませんでした。"), MsgIcon::Exclamation,
                       QStringLiteral("error"));
}

void FrmTrace::trace_tick() {
    // A notice of a tick (the orbit's shape, burnout, a collision) runs a
    // nested event loop in which the timer still fires: those ticks are
    // skipped, so no tick runs while such a notice is open and ticks never
    // overlap.
    if (in_tick_ || ended_) return;
    in_tick_ = true;
    const TickOutcome out = flight::trace_tick(s_, screen_, *file_, this);
    for (TickEvent e : out.events)
        apply(e, out);
    in_tick_ = false;
    if (run_ended(out.result)) {
        // The file has been closed, the committed values put back and the
        // notice shown; the run ends as by the close button.
        end_run();
        return;
    }
    if (out.coast_values) show_coast(*out.coast_values);
}

void FrmTrace::apply(TickEvent e, const TickOutcome& out) {
    switch (e) {
    case TickEvent::Reached:
        show_reached(*out.burnout);
        break;
    case TickEvent::Elements:
        show_elements(*out.burnout);
        break;
    case TickEvent::PredictedOrbit:
        draw_predicted_orbit(s_, screen_);
        break;
    case TickEvent::ShapeNotice:
    case TickEvent::BurnoutNotice:
    case TickEvent::EndNotice:
        if (const auto n = tick_notice(e, out)) show_notice(*n, messages_);
        break;
    }
}

void FrmTrace::powered_plots(const sim::SimState& s) {
    display::plot_powered_dots(s, s, *pic2D);
}

void FrmTrace::globe(int code, double vlat, double vlon, bool redraw) {
    const auto c = static_cast<std::int16_t>(code);
    if (redraw) globe::wframe(mesh_, s_, s_.OrbitRadius, screen_, c, vlat, vlon, 1, 0, 0, 8);
    globe::oo00(s_, s_, s_.OrbitRadius, screen_, c, vlat, vlon, 0);
    globe::myhome(s_, s_, s_.OrbitRadius, screen_, c, vlat, vlon, 0);
}

void FrmTrace::range(const sim::SimState& s, double sat_lat, double sat_lon) {
    // The map overlay shows the current circle over the bare map; unticked,
    // the track map under it shows again.
    if (chkRange->isChecked()) {
        fraMapR->show();
        display::draw_map_range(s, s, sat_lat, sat_lon, *picMapR);
    } else {
        fraMapR->hide();
    }
    if (s.ZoomOn == 1) {
        display::draw_zoom_range(s, s, s, zoom_->drawing());
        const display::Coverage c = display::coverage(s);
        zoom_->show_area(area_text(c.area));
        zoom_->show_area_ratio(ratio_text(c.ratio));
    }
    if (s.SatViewOn == 1) {
        display::draw_satview_range(s, s, chkShrink->isChecked(), sat_view_->drawing());
        sat_view_->show_velocity(sat_velocity_text(s));
        sat_view_->show_altitude(sat_altitude_text(s));
    }
}

void FrmTrace::show_reached(const BurnoutState& b) {
    shaEngine->set_border_color(qbcolor(9));
    shaEngine->set_fill_color(kEngineOffFill);
    const ReachedTexts t = reached_texts(b);
    txtAttainV->setText(t.txtAttainV);
    txtAttainA->setText(t.txtAttainA);
    txtShootT->setText(t.txtShootT);
    txtIsp->setText(t.txtIsp);
}

void FrmTrace::show_elements(const BurnoutState& b) {
    const ElementTexts t = element_texts(b);
    txtE->setText(t.txtE);
    txtA->setText(t.txtA);
    txtB->setText(t.txtB);
    txtL->setText(t.txtL);
    txtINC->setText(t.txtINC);
    txtLAN->setText(t.txtLAN);
    txtPER->setText(t.txtPER);
    txtPeriod->setText(t.txtPeriod);
    for (int i = 0; i < 3; ++i)
        txtP[i]->setText(t.txtP[i]);
    lblLatitude->set_value(t.lblLatitude);
    lblLatitudeR->set_value(t.lblLatitude);
    lblLongitude->set_value(t.lblLongitude);
    lblLongitudeR->set_value(t.lblLongitude);
    txtFPA->setText(t.txtFPA);
    txtAZM->setText(t.txtAZM);
}

void FrmTrace::show_coast(const CoastReport& c) {
    const CoastTexts t = coast_texts(c);
    lblLatitude->set_value(t.latitude);
    lblLatitudeR->set_value(t.latitude);
    lblLongitude->set_value(t.longitude);
    lblLongitudeR->set_value(t.longitude);
    txtVelocity->setText(t.velocity);
    txtAltitude->setText(t.altitude);
    txtR->setText(t.radius);
    txtAngle->setText(t.angle);
    txtFPA->setText(t.fpa);
    txtAZM->setText(t.azm);
    txtTime->setText(t.time);
    for (int i = 0; i < 3; ++i)
        txtT[i]->setText(t.t[i]);
}

void FrmTrace::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (cmdStart->isEnabled()) cmdStart->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ruvo::flight
