#include "frm_trace.h"

#include "frm_3dzoom.h"
#include "frm_satview.h"
#include "trace_layout.h"

#include "base/qt_text.h"
#include "sim/display/trace_drawing.h"
#include "sim/flight/presenter.h"
#include "sim/globe/vpoint.h"
#include "sim/record/recorder.h"
#include "sim/record/run_record.h"

#include "base/ui/look.h"
#include "base/ui/window_places.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>

namespace ruvo::flight {

namespace {

constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 255);
constexpr Rgb kWhite = rgb(255, 255, 255);
// The engine indicator before the count-down ends and after burnout.
constexpr Rgb kEngineOffFill = rgb(128, 128, 255);

QImage world_map() {
    static const QImage map(QStringLiteral(":/ruvo/worldmap.png"));
    return map;
}

} // namespace

FrmTrace::FrmTrace(sim::SimState& state, sim::Screen& screen, globe::GlobeMesh& mesh, Messages& messages,
                   Launcher& launcher, QString trajectory_path, QWidget* parent)
    : QWidget(parent, Qt::Window), s_(state), screen_(screen), registration_(screen), mesh_(mesh),
      messages_(messages), launcher_(launcher),
      file_(std::make_unique<TrajectoryFile>(std::move(trajectory_path))),
      run_(std::make_unique<TraceRun>(state, *file_)) {
    setWindowTitle(QStringLiteral("Ruvo SAT (orbit)"));
    // The window's size stands for its client area here, so that the bottom
    // row of options fits below the pictures.
    setFixedSize(twips_px(9375), twips_px(10710));
    move(twips_px(5490), twips_px(450));
    setFont(pgothic_font(9, false));

    build_map();
    build_3d();
    build_2d();
    build_results();
    build_options();

    ui_.tmrCD = new QTimer(this);
    ui_.tmrCD->setInterval(1000);
    connect(ui_.tmrCD, &QTimer::timeout, this, &FrmTrace::count_down_tick);
    ui_.tmrTrace = new QTimer(this);
    connect(ui_.tmrTrace, &QTimer::timeout, this, &FrmTrace::trace_tick);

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
    // On a screen too small for the design (1920 x 1080 at 150 %) the window
    // scrolls; its controls keep their places. The frame is taken as the
    // parameter window's (the window manager's title bar and borders).
    if (const QScreen* sc = QWidget::screen())
        scroll_when_too_large(*this, sc->availableGeometry(), QMargins(4, 30, 4, 4));
}

FrmTrace::~FrmTrace() {
    // The zoom and satellite-view windows are children: they unregister
    // themselves, and this window's own entries go with its registration.
    // The program ends during a run: the run ends, and what was flown is kept.
    run_->end();
}

// ---------------------------------------------------------------- layout

void FrmTrace::build_map() {
    const QString tip =
        QStringLiteral("青線は軌道方程式の軌跡、赤線は運動方程式の近似解軌跡、白円は衛星電波の有効範囲");
    const QRect outer = twips_rect(120, 120, 9135, 4575);
    ui_.picMap = make_picture_box(this, outer, Qt::white);
    ui_.picMapR = make_picture_box(this, outer, Qt::white, &ui_.fraMapR);
    for (PictureWidget* p : {ui_.picMap, ui_.picMapR}) {
        p->set_background(world_map());
        p->setToolTip(tip);
    }
    ui_.fraMapR->hide();

    // Meridians at longitudes -90, 0, 90 and parallels at 45, 0, -45, dotted.
    const int xs[3] = {twips_px(2265), twips_px(4545), twips_px(6810)};
    const int ys[3] = {twips_px(1095), twips_px(2235), twips_px(3375)};
    for (int k = 0; k < 2; ++k) {
        PictureWidget* p = k == 0 ? ui_.picMap : ui_.picMapR;
        for (int i = 0; i < 3; ++i) {
            ui_.linMap[6 * k + i] =
                new LineWidget(p, QPointF(xs[i], 0), QPointF(xs[i], kMapH), qbcolor(9), Qt::DotLine);
            ui_.linMap[6 * k + 3 + i] =
                new LineWidget(p, QPointF(0, ys[i]), QPointF(kMapW, ys[i]), qbcolor(9), Qt::DotLine);
        }
    }

    // The latitude and longitude, red on white, at the map's lower left.
    auto map_label = [](PictureWidget* pic, const QString& text, int y) {
        ValueLabel* l = plain_box_label(pic, twips_rect(240, y, 1335, 225), kRed, kWhite);
        l->set_value(text);
        return l;
    };
    ui_.lblLatitude = map_label(ui_.picMap, QStringLiteral("緯度 ="), 3480);
    ui_.lblLongitude = map_label(ui_.picMap, QStringLiteral("経度 ="), 3720);
    ui_.lblLatitudeR = map_label(ui_.picMapR, QStringLiteral("緯度 ="), 3480);
    ui_.lblLongitudeR = map_label(ui_.picMapR, QStringLiteral("経度 ="), 3720);

    ui_.shaMap = make_marker(ui_.picMap, twips_px(105), qbcolor(12), qbcolor(12));
    ui_.shaMap2 = make_marker(ui_.picMap, twips_px(105), qbcolor(9), qbcolor(9));
    ui_.shaMapR = make_marker(ui_.picMapR, twips_px(105), qbcolor(12), qbcolor(12));

    ui_.lblCD = new QLabel(QStringLiteral("3"), ui_.picMap);
    ui_.lblCD->setGeometry(twips_rect(4080, 1800, 975, 855));
    ui_.lblCD->setAlignment(Qt::AlignCenter);
    QFont cd = pgothic_font(42, false);
    ui_.lblCD->setFont(cd);
    set_text_color(ui_.lblCD, kRed);
    ui_.lblCD->hide();
}

void FrmTrace::build_3d() {
    ui_.pic3D = make_picture_box(this, twips_rect(120, 4800, 4575, 4575), Qt::white);
    ui_.pic3D->setToolTip(QStringLiteral(
        "地表上の赤円は打上げ地点、緑円は赤道と子午線の交点、衛星と地球の中心を結ぶ赤（青）線は動径"));
    ui_.lbl3D = new QLabel(QStringLiteral("3D軌道"), ui_.pic3D);
    ui_.lbl3D->move(4, 3);

    ui_.linR = new LineWidget(ui_.pic3D, {0, 0}, {0, 0}, qbcolor(12));
    ui_.linR->hide();
    ui_.sha3D = make_marker(ui_.pic3D, 7, qbcolor(12), qbcolor(12));
    ui_.shaOO = make_marker(ui_.pic3D, 5, qbcolor(0), qbcolor(10));
    ui_.shaMH = make_marker(ui_.pic3D, 5, qbcolor(0), qbcolor(12));

    // The flight direction, red on white, along the panel's bottom.
    const int y1 = kPic3DW - 36, y2 = kPic3DW - 19;
    ui_.lblFPA = right_label(ui_.pic3D, QStringLiteral("飛行経路角="), QRect(2, y1, 76, 16));
    ui_.lblAZM = right_label(ui_.pic3D, QStringLiteral("飛行方位角="), QRect(2, y2, 76, 16));
    for (QLabel* l : {ui_.lblFPA, ui_.lblAZM})
        set_text_color(l, kRed);
    ui_.txtFPA = flat_value_box(ui_.pic3D, QRect(80, y1, 48, 16), kRed, font(), QStringLiteral("度"));
    ui_.txtAZM = flat_value_box(ui_.pic3D, QRect(80, y2, 48, 16), kRed, font(), QStringLiteral("度"));
}

void FrmTrace::build_2d() {
    ui_.pic2D = make_picture_box(this, twips_rect(4800, 4800, 4455, 3375), Qt::white);
    ui_.pic2D->setToolTip(
        QStringLiteral("噴射軌道ﾃﾞｰﾀ（赤点線は位置［縦軸-距離/横軸-高度］、青点線は速度［縦軸-速度/"
                       "横軸-時間］、緑点線は仰角［縦軸-仰角/横軸-時間］）"));
    ui_.lbl2D = new QLabel(QStringLiteral("2D軌道"), ui_.pic2D);
    ui_.lbl2D->move(4, 3);

    ui_.shaEngine = new ShapeWidget(ShapeWidget::Kind::Rectangle, ui_.pic2D);
    ui_.shaEngine->set_solid_fill(true);
    show_engine(false);
    ui_.shaEngine->resize(twips_px(75), twips_px(255));
    ui_.shaEngine->move(twips_px(4200), twips_px(3000));

    ui_.sha2D = make_marker(ui_.pic2D, twips_px(60), qbcolor(12), qbcolor(12));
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
    const QFont small = pgothic_font(8, false);
    auto place = [&](int c, int r, const QString& label, Rgb colour, const QString& unit) {
        right_label(this, label, QRect(col[c], top + r * row, label_w[c], row - 1))->setFont(small);
        return flat_value_box(this,
                              QRect(col[c] + label_w[c], top + r * row, col_w - label_w[c] - 1, row - 1),
                              colour, small, unit);
    };
    // Hours, minutes and seconds under the time they split, a third of the
    // column each, so that hundreds of hours show whole.
    auto hms = [&](int c, int r, Rgb colour, std::array<QLineEdit*, 3>& out) {
        const QString units[3] = {QStringLiteral("時"), QStringLiteral("分"), QStringLiteral("秒")};
        const int w = col_w / 3, right = col[c] + col_w - 1;
        for (int i = 0; i < 3; ++i)
            out[i] = flat_value_box(this, QRect(right - (3 - i) * w, top + r * row, w - 1, row - 1), colour,
                                    small, units[i]);
    };
    const QString km = QStringLiteral("km"), kms = QStringLiteral("km/s"), sec = QStringLiteral("s"),
                  deg = QStringLiteral("度");

    ui_.txtAttainV = place(0, 0, QStringLiteral("到達速度="), kBlue, kms);
    ui_.txtAttainA = place(0, 1, QStringLiteral("到達高度="), kBlue, km);
    ui_.txtShootT = place(0, 2, QStringLiteral("噴射時間="), kBlue, sec);
    ui_.txtIsp = place(0, 3, QStringLiteral("比推力="), kBlue, sec);
    ui_.txtINC = place(0, 4, QStringLiteral("傾斜角="), kBlue, deg);
    ui_.txtLAN = place(0, 5, QStringLiteral("昇交点="), kBlue, deg);
    ui_.txtPER = place(0, 6, QStringLiteral("近点角="), kBlue, deg);

    ui_.txtE = place(1, 0, QStringLiteral("離心率="), kBlue, QString());
    ui_.txtA = place(1, 1, QStringLiteral("長半径="), kBlue, km);
    ui_.txtB = place(1, 2, QStringLiteral("短半径="), kBlue, km);
    ui_.txtL = place(1, 3, QStringLiteral("半直弦="), kBlue, km);
    ui_.txtPeriod = place(1, 4, QStringLiteral("周期="), kBlue, sec);
    hms(1, 5, kBlue, ui_.txtP);

    ui_.txtVelocity = place(2, 0, QStringLiteral("速度="), kRed, kms);
    ui_.txtAltitude = place(2, 1, QStringLiteral("高度="), kRed, km);
    ui_.txtR = place(2, 2, QStringLiteral("動径="), kRed, km);
    ui_.txtAngle = place(2, 3, QStringLiteral("真近角="), kRed, deg);
    ui_.txtTime = place(2, 4, QStringLiteral("時間="), kRed, sec);
    hms(2, 5, kRed, ui_.txtT);
}

void FrmTrace::build_options() {
    ui_.chkOrbitCont = new QCheckBox(QStringLiteral("軌道制御 （仰角）"), this);
    ui_.chkOrbitCont->move(twips_px(360), twips_px(9600));
    ui_.chkOrbitCont->setChecked(true);
    ui_.chkOrbitCont->setToolTip(
        QStringLiteral("噴射終了後の仰角(未ﾁｪｯｸ：噴射終了時点の仰角、ﾁｪｯｸ：ｵﾌﾟｼｮﾝﾎﾞﾀﾝで選択した仰角)"));
    ui_.chkOrbitData = new QCheckBox(QStringLiteral("噴射軌道ﾃﾞｰﾀ出力"), this);
    ui_.chkOrbitData->move(twips_px(2280), twips_px(9600));

    for (std::size_t i = 0; i < ui_.optEL.size(); ++i) {
        const QString degrees = QString::number(sim::kCoastElevations[i]);
        ui_.optEL[i] = new QRadioButton(degrees, this);
        ui_.optEL[i]->move(twips_px(600) + 44 * static_cast<int>(i), twips_px(9840));
        ui_.optEL[i]->setToolTip(QStringLiteral("仰角%1度").arg(degrees));
    }
    ui_.optEL[0]->setChecked(true);

    ui_.chkRange = new QCheckBox(QStringLiteral("衛星電波有効範囲"), this);
    ui_.chkRange->move(twips_px(360), twips_px(10080));
    ui_.chkShrink = new QCheckBox(QStringLiteral("衛星視点遠近処理"), this);
    ui_.chkShrink->move(twips_px(360), twips_px(10320));
    ui_.chkShrink->setChecked(true);

    connect(ui_.chkOrbitCont, &QCheckBox::toggled, this, [this](bool on) {
        for (QRadioButton* o : ui_.optEL)
            o->setEnabled(on);
        sync_options();
    });
    for (QCheckBox* c : {ui_.chkOrbitData, ui_.chkRange, ui_.chkShrink})
        connect(c, &QCheckBox::toggled, this, &FrmTrace::sync_options);
    for (QRadioButton* o : ui_.optEL)
        connect(o, &QRadioButton::toggled, this, &FrmTrace::sync_options);

    auto button = [this](const QString& caption, int x) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(twips_rect(x, 10080, 1035, 375));
        b->setFont(pgothic_font(9, true));
        return b;
    };
    ui_.cmdSatView = button(QStringLiteral("sat view"), 2280);
    ui_.cmd3DZoom = button(QStringLiteral("3D zoom"), 3480);
    ui_.cmdStart = button(QStringLiteral("start"), 4680);
    ui_.cmdStop = button(QStringLiteral("stop"), 5760);
    ui_.cmdClose = button(QStringLiteral("close"), 6840);
    ui_.cmdOrbit = button(QStringLiteral("orbit"), 7920);
    ui_.cmdStart->setDefault(true);
    for (QPushButton* b :
         {ui_.cmdSatView, ui_.cmd3DZoom, ui_.cmdStart, ui_.cmdStop, ui_.cmdClose, ui_.cmdOrbit})
        b->setAutoDefault(true);

    connect(ui_.cmdSatView, &QPushButton::clicked, this, [this] { sat_view_->open(); });
    connect(ui_.cmd3DZoom, &QPushButton::clicked, this, [this] { zoom_->open(); });
    connect(ui_.cmdStart, &QPushButton::clicked, this, &FrmTrace::start_clicked);
    connect(ui_.cmdStop, &QPushButton::clicked, this, &FrmTrace::stop_clicked);
    connect(ui_.cmdClose, &QPushButton::clicked, this, &FrmTrace::close_clicked);
    connect(ui_.cmdOrbit, &QPushButton::clicked, this, &FrmTrace::orbit_clicked);
}

void FrmTrace::register_screen() {
    registration_.put_globe(sim::kPic3D, ui_.pic3D, ui_.shaOO, ui_.shaMH);
    registration_.put(screen_.picMap, ui_.picMap);
    registration_.put(screen_.picMapR, ui_.picMapR);
    registration_.put(screen_.pic2D, ui_.pic2D);
    registration_.put(screen_.shaMap, ui_.shaMap);
    registration_.put(screen_.shaMap2, ui_.shaMap2);
    registration_.put(screen_.shaMapR, ui_.shaMapR);
    registration_.put(screen_.sha3D, ui_.sha3D);
    registration_.put(screen_.linR3D, ui_.linR);
    registration_.put(screen_.sha2D, ui_.sha2D);
    registration_.own_options();
    sync_options();
}

void FrmTrace::sync_options() {
    // What the run reads into its settings, what the views read into the Screen.
    RunSettings& run = run_->settings();
    run.chkOrbitCont = ui_.chkOrbitCont->isChecked();
    run.chkOrbitData = ui_.chkOrbitData->isChecked();
    for (std::size_t i = 0; i < ui_.optEL.size(); ++i)
        if (ui_.optEL[i]->isChecked()) run.optEL = static_cast<int>(i);
    sim::ViewOptions& views = screen_.options;
    views.chkRange = ui_.chkRange->isChecked();
    views.chkShrink = ui_.chkShrink->isChecked();
}

// ---------------------------------------------------------------- run control

void FrmTrace::prepare_run() {
    ui_.cmd3DZoom->setEnabled(false);
    ui_.cmdStop->setEnabled(false);
    ui_.cmdClose->setEnabled(true);
    show_engine(false);
    ui_.tmrTrace->setInterval(static_cast<int>(s_.StepMs));
}

void FrmTrace::draw_run_start() {
    display::draw_run_start(screen_, s_, *this);
}

void FrmTrace::start_clicked() {
    ui_.cmdStart->setEnabled(false);
    count_down_ = 3;
    ui_.lblCD->setText(QString::number(count_down_));
    ui_.lblCD->show();
    ui_.tmrCD->start();
    ui_.chkOrbitCont->setEnabled(false);
    ui_.chkOrbitData->setEnabled(false);
    if (ui_.chkOrbitData->isChecked()) file_->open(messages_);
    // The run is recorded from the launch point the OK set up.
    run_->set_observer(&recording_);
    run_->start();
}

void FrmTrace::count_down_tick() {
    --count_down_;
    ui_.lblCD->setText(QString::number(count_down_));
    if (count_down_ >= 0) return;
    ui_.tmrCD->stop();
    ui_.lblCD->hide();
    ui_.cmd3DZoom->setEnabled(true);
    ui_.cmdStop->setEnabled(true);
    ui_.tmrTrace->start();
    show_engine(true);
    QApplication::beep();
}

void FrmTrace::stop_clicked() {
    paused_ = !paused_;
    if (paused_) {
        ui_.tmrTrace->stop();
        ui_.cmdStop->setText(QStringLiteral("resume"));
    } else {
        ui_.cmdStop->setText(QStringLiteral("stop"));
        ui_.tmrTrace->start();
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
    ui_.tmrTrace->stop();
    ui_.tmrCD->stop();
    // Closed during the coast (or before the burn ended): the run ends here.
    // A run a tick ended has ended already.
    run_->end();
    if (on_run_end) on_run_end();
    zoom_->close_view();
    sat_view_->close_view();
    hide();
    // Deleted once the event loop is back: a tick that ends the run is still
    // inside this window's member functions.
    deleteLater();
}

void FrmTrace::keep_record() {
    record::Recorder* recorder = recording_.recorder();
    if (!recorder || !recorder->has_flown() || !on_record) return;
    // The log knows the run by the number it gave on the first keeping
    // (burnout), so that the end replaces it instead of adding another.
    if (recorder != kept_recorder_) kept_recorder_ = recorder, kept_id_ = 0;
    record::RunRecord run = record::record_of(*recorder);
    run.id = kept_id_;
    on_record(run);
    kept_id_ = run.id;
}

void FrmTrace::orbit_clicked() {
    // The replay program reads orb_data.csv from the current folder; it runs
    // on its own. If it cannot be started the user is told, and the run goes on.
    // Without the file there is nothing to replay: the student is told how
    // to make one instead of meeting the replay's error box.
    if (!QFileInfo::exists(file_->path())) {
        messages_.show(QStringLiteral("軌道ﾃﾞｰﾀ･ﾌｧｲﾙ %1 がまだありません。\n"
                                      "「噴射軌道ﾃﾞｰﾀ出力」にチェックを入れてから start を押すと、"
                                      "噴射中の軌道が書き出されます。")
                           .arg(QDir::toNativeSeparators(QFileInfo(file_->path()).absoluteFilePath())),
                       MsgIcon::Information, QStringLiteral("information"));
        return;
    }
    if (!launcher_.start(QStringLiteral("ruvo_obt"), QStringList{}, WindowState::Normal))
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
    const TickOutcome out = run_->tick();
    display::draw_tick(screen_, s_, out.plot, *this);
    for (TickEvent e : out.events)
        apply(e, out);
    in_tick_ = false;
    if (run_ended(out.result)) {
        // The run has ended and the notice was shown; the window ends as by
        // the close button.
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
        display::draw_predicted_orbit(screen_, s_, out.plot);
        break;
    case TickEvent::ShapeNotice:
    case TickEvent::BurnoutNotice:
    case TickEvent::EndNotice:
        if (const auto n = tick_notice(e, out)) show_notice(*n, messages_);
        break;
    }
}

void FrmTrace::ticked(const sim::SimState&, const TickOutcome& o) {
    // The burn's end and the run's end are kept before their notices, so
    // that nothing of the burn is lost while one is open.
    if (o.result != FlightEnd::Flying) keep_record();
}

void FrmTrace::closed(const sim::SimState&) {
    keep_record();
}

void FrmTrace::globe(int code, double vlat, double vlon, bool redraw) {
    globe::draw_globe(mesh_, s_, screen_, static_cast<std::int16_t>(code), vlat, vlon, redraw);
}

void FrmTrace::range_overlay(bool shown) {
    // The map overlay shows the current circle over the bare map; unticked,
    // the track map under it shows again.
    ui_.fraMapR->setVisible(shown);
}

void FrmTrace::zoom_coverage(const display::Coverage& c) {
    zoom_->show_area(to_qstring(area_text(c.area)));
    zoom_->show_area_ratio(to_qstring(ratio_text(c.ratio)));
}

void FrmTrace::sat_view_values(const sim::FlightState& flight) {
    sat_view_->show_velocity(to_qstring(sat_velocity_text(flight)));
    sat_view_->show_altitude(to_qstring(sat_altitude_text(flight)));
}

void FrmTrace::show_engine(bool burning) {
    // Burning: light red with a light red border; off: pale blue with a light
    // blue border (before the count-down ends and after burnout).
    ui_.shaEngine->set_border_color(qbcolor(burning ? 12 : 9));
    ui_.shaEngine->set_fill_color(burning ? qbcolor(12) : kEngineOffFill);
}

void FrmTrace::show_map_point(const QString& latitude, const QString& longitude) {
    ui_.lblLatitude->set_value(latitude);
    ui_.lblLatitudeR->set_value(latitude);
    ui_.lblLongitude->set_value(longitude);
    ui_.lblLongitudeR->set_value(longitude);
}

void FrmTrace::show_reached(const BurnoutState& b) {
    show_engine(false);
    const ReachedTexts t = reached_texts(b);
    ui_.txtAttainV->setText(to_qstring(t.txtAttainV));
    ui_.txtAttainA->setText(to_qstring(t.txtAttainA));
    ui_.txtShootT->setText(to_qstring(t.txtShootT));
    ui_.txtIsp->setText(to_qstring(t.txtIsp));
}

void FrmTrace::show_elements(const BurnoutState& b) {
    const ElementTexts t = element_texts(b);
    ui_.txtE->setText(to_qstring(t.txtE));
    ui_.txtA->setText(to_qstring(t.txtA));
    ui_.txtB->setText(to_qstring(t.txtB));
    ui_.txtL->setText(to_qstring(t.txtL));
    ui_.txtINC->setText(to_qstring(t.txtINC));
    ui_.txtLAN->setText(to_qstring(t.txtLAN));
    ui_.txtPER->setText(to_qstring(t.txtPER));
    ui_.txtPeriod->setText(to_qstring(t.txtPeriod));
    for (int i = 0; i < 3; ++i)
        ui_.txtP[i]->setText(to_qstring(t.txtP[i]));
    show_map_point(to_qstring(t.lblLatitude), to_qstring(t.lblLongitude));
    ui_.txtFPA->setText(to_qstring(t.txtFPA));
    ui_.txtAZM->setText(to_qstring(t.txtAZM));
}

void FrmTrace::show_coast(const CoastReport& c) {
    const CoastTexts t = coast_texts(c);
    show_map_point(to_qstring(t.latitude), to_qstring(t.longitude));
    ui_.txtVelocity->setText(to_qstring(t.velocity));
    ui_.txtAltitude->setText(to_qstring(t.altitude));
    ui_.txtR->setText(to_qstring(t.radius));
    ui_.txtAngle->setText(to_qstring(t.angle));
    ui_.txtFPA->setText(to_qstring(t.fpa));
    ui_.txtAZM->setText(to_qstring(t.azm));
    ui_.txtTime->setText(to_qstring(t.time));
    for (int i = 0; i < 3; ++i)
        ui_.txtT[i]->setText(to_qstring(t.t[i]));
}

void FrmTrace::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (ui_.cmdStart->isEnabled()) ui_.cmdStart->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ruvo::flight
