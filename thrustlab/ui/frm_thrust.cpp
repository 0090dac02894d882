#include "frm_thrust.h"

#include "base/qt_text.h"
#include "frm_help_text.h"

#include "base/ui/look.h"

#include "thrustlab/multi_task.h"
#include "thrustlab/report.h"

#include "base/app_paths.h"
#include "base/files.h"
#include "base/items.h"
#include "base/numfmt.h"
#include "sim/thrust/thrust_chart.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace ruvo::lab {

using thrust::kSliders;
using thrust::Slider;

namespace {

constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 255);

// This window lies 120 twips lower than the simulator's thrust window.
constexpr int kDown = 120;
constexpr std::array<int, thrust::kSliderCount> kRowTop = {4920, 5160, 5400, 5640, 5880};

} // namespace

FrmThrust::FrmThrust(LabState& state, Messages& messages, Launcher& launcher, LabHooks hooks, QWidget* parent)
    : QWidget(parent), state_(state), messages_(messages), launcher_(launcher), hooks_(std::move(hooks)) {
    build();
    connect(&poll_timer_, &QTimer::timeout, this, &FrmThrust::poll);
    load_defaults(state_);
    thrustset();
}

FrmThrust::~FrmThrust() {
    poll_timer_.stop();
    run_.reset(); // stops the workers
}

void FrmThrust::build() {
    setWindowTitle(QStringLiteral("ﾛｹｯﾄ噴射実験ｼﾐｭﾚｰｼｮﾝ"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips_px(4470), twips_px(7320));
    setFont(pgothic_font(9, true));

    build_chart();

    ui_.picStatus = new PictureWidget(twips_px(3975), twips_px(135), this);
    ui_.picStatus->move(twips_px(240), twips_px(4680));
    ui_.picStatus->set_back_color(palette().color(QPalette::Base));
    ui_.picStatus->set_fill_color(kRed);
    ui_.picStatus->setToolTip(QStringLiteral("進捗状況"));

    const QFont value_font = pgothic_font(6.75, true);
    for (Slider s : kSliders) {
        const size_t i = static_cast<size_t>(s);
        const int top = kRowTop[i];
        ui_.captions[i] = new QLabel(to_qstring(thrust::slider_caption(s)), this);
        ui_.captions[i]->setGeometry(twips_rect(240, top, 1215, 255));
        ui_.captions[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ui_.sliders[i] = new thrust::SliderBox(
            twips_px(thrust::twips::kSliderWidth), twips_px(thrust::twips::kSliderHeight),
            twips_px(thrust::twips::kMarkWidth), twips_px(thrust::twips::kMarkLeft), this);
        ui_.sliders[i]->move(twips_px(1560), twips_px(top));
        ui_.sliders[i]->setToolTip(to_qstring(thrust::slider_tooltip(s)));
        ui_.values[i] = box_label(this, twips_rect(3480, top, 735, 210), kBlue, value_font,
                                  s == Slider::MassRatio ? QStringLiteral("0.05～0.15")
                                                         : to_qstring(thrust::value_tooltip(s)));
        if (s == Slider::Mass) {
            connect(ui_.sliders[i], &thrust::SliderBox::clicked, this, [this, s] { slider_clicked(s); });
            connect(ui_.sliders[i], &thrust::SliderBox::typed, this,
                    [this, s](char key) { slider_typed(s, key); });
            connect(ui_.sliders[i], &thrust::SliderBox::dragged, this,
                    [this, s](double f) { slider_dragged(s, f); });
            connect(ui_.sliders[i], &thrust::SliderBox::focus_lost, this,
                    [this, i] { ui_.sliders[i]->set_back_color(thrust::kSliderBlue); });
        } else {
            // Shows what the search sets; not stepped by hand here.
            ui_.sliders[i]->setEnabled(false);
        }
    }

    auto button = [this](const QString& text, int left, int top, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(twips_rect(left, top, 1095, 375));
        b->setToolTip(tip);
        // Enter on a focused button presses that button.
        b->setAutoDefault(true);
        return b;
    };
    ui_.cmdJet = button(QStringLiteral("jet exp"), 240, 6240, QStringLiteral("噴射実験ｼﾐｭﾚｰｼｮﾝ"));
    ui_.cmdJet->setDefault(true);
    ui_.cmdCancel = button(QStringLiteral("cancel"), 1680, 6240, QStringLiteral("取消"));
    ui_.cmdCancel->setEnabled(false);
    ui_.cmdQuit = button(QStringLiteral("quit"), 3120, 6240, QStringLiteral("終了"));
    ui_.cmdHelp = button(QStringLiteral("help"), 1680, 6720, QStringLiteral("使用説明書"));
    ui_.cmdVersion = button(QStringLiteral("version"), 3120, 6720, QStringLiteral("版番"));
    ui_.chkMT = new QCheckBox(QStringLiteral("Multi Task"), this);
    ui_.chkMT->setFont(pgothic_font(8.25, true));
    QRect mt = twips_rect(240, 6840, 1215, 180);
    mt.setHeight(std::max(mt.height(), ui_.chkMT->sizeHint().height()));
    ui_.chkMT->setGeometry(mt);
    ui_.chkMT->setToolTip(QStringLiteral("ﾏﾙﾁﾀｽｸ処理"));

    connect(ui_.cmdJet, &QPushButton::clicked, this, &FrmThrust::jet_clicked);
    connect(ui_.cmdCancel, &QPushButton::clicked, this, &FrmThrust::cancel_clicked);
    connect(ui_.cmdQuit, &QPushButton::clicked, this, &FrmThrust::quit_clicked);
    connect(ui_.cmdHelp, &QPushButton::clicked, this, &FrmThrust::help_clicked);
    connect(ui_.cmdVersion, &QPushButton::clicked, this, &FrmThrust::version_clicked);
}

void FrmThrust::build_chart() {
    ui_.chart = thrust::build_chart_area(this, 120 + kDown);
}

void FrmThrust::thrustset() {
    const thrust::ChartInputs in = chart_inputs(state_);
    thrust::ChartControls c{ui_.chart.picThrust, ui_.chart.shaMR, ui_.chart.shaEV, ui_.chart.shaEL, {}};
    for (Slider s : kSliders)
        c.marks[static_cast<size_t>(s)] = &ui_.sliders[static_cast<size_t>(s)]->mark();
    const thrust::ChartReadout out = thrust::draw_thrust_chart(in, thrust::standard_geometry(), c);
    for (Slider s : kSliders)
        ui_.values[static_cast<size_t>(s)]->set_value(to_qstring(out.values[static_cast<size_t>(s)]));
    ui_.chart.lblAT->set_value(to_qstring(out.at));
    ui_.chart.lblAG->set_value(to_qstring(out.ag));
    ui_.chart.lblET->set_value(to_qstring(out.et));
}

void FrmThrust::slider_clicked(Slider s) {
    thrust::SliderBox* box = ui_.sliders[static_cast<size_t>(s)];
    if (thrust::slider_click(box->back_color()) == thrust::ClickAction::FocusAway) {
        // This window has no "OK": the focus goes to "quit", which turns the slider blue.
        ui_.cmdQuit->setFocus(Qt::OtherFocusReason);
        return;
    }
    box->set_back_color(thrust::kSliderRed);
    box->setFocus(Qt::MouseFocusReason);
}

void FrmThrust::slider_typed(Slider s, char key) {
    // A search in progress flies from its own launch mass; a step here only
    // changes what the window shows until the search ends.
    thrust::Rocket r = rocket_of(state_);
    const bool redraw = thrust::step_key(r, s, key, messages_);
    store_rocket(state_, r);
    if (redraw) thrustset();
}

void FrmThrust::slider_dragged(Slider s, double fraction) {
    // A drag selects the slider as a click does, then moves its value.
    thrust::SliderBox* box = ui_.sliders[static_cast<size_t>(s)];
    if (box->back_color() != thrust::kSliderRed) {
        box->set_back_color(thrust::kSliderRed);
        box->setFocus(Qt::MouseFocusReason);
    }
    thrust::Rocket r = rocket_of(state_);
    const bool redraw = thrust::drag_to(r, s, fraction);
    store_rocket(state_, r);
    if (redraw) thrustset();
}

void FrmThrust::jet_clicked() {
    // One search at a time: "jet exp" is disabled until a search has ended,
    // and a click that was queued before that is ignored here.
    if (run_ || ended_) return;

    if (multi_task_applies(state_, ui_.chkMT->isChecked())) {
        const int started = start_copies(state_, launcher_);
        if (started < 11)
            messages_.show(QStringLiteral("vexaro を %1 個しか起動できませんでした。(11 個中)").arg(started),
                           MsgIcon::Exclamation, QStringLiteral("error"));
        end_program();
        return;
    }

    ui_.cmdJet->setEnabled(false);
    ui_.cmdCancel->setEnabled(true);
    state_.Altitude = 0;
    before_ = rocket_of(state_);
    ui_.picStatus->clear();
    drawn_ = 0;
    SearchSetup setup = setup_of(state_);
    if (hooks_.shape_setup) hooks_.shape_setup(setup);
    run_ = std::make_unique<SearchRun>(std::move(setup), hooks_.threads);
    ui_.picStatus->setToolTip(qformat_number(0, "0.000%"));
    poll_timer_.start(hooks_.poll_ms);
}

void FrmThrust::cancel_clicked() {
    if (!run_) return;
    run_->cancel();
    ui_.cmdCancel->setEnabled(false);
    // "jet exp" comes back once the flights in progress have ended (finish()).
}

void FrmThrust::poll() {
    if (!run_) return;
    draw_progress(run_->finished_count());
    if (run_->done()) finish();
}

void FrmThrust::draw_progress(std::int64_t count) {
    const double p = static_cast<double>(count) / run_->setup().estimate;
    ui_.picStatus->setToolTip(qformat_number(p, "0.000%"));
    // A filled box from the left to p of the width, clipped at the right edge.
    const double right = std::min(p * ui_.picStatus->width(), static_cast<double>(ui_.picStatus->width()));
    if (count == 0 || right <= drawn_) return;
    for (int y = 0; y < ui_.picStatus->height(); ++y)
        ui_.picStatus->line(0, y, right, y, kRed);
    drawn_ = right;
}

void FrmThrust::restore_before() {
    // After a cancelled search or one without lift-off the window shows the
    // rocket from before the search again, with its launch mass.
    store_rocket(state_, before_);
    thrustset();
}

void FrmThrust::finish() {
    poll_timer_.stop();
    const SearchResult result = run_->wait();
    draw_progress(result.combinations);
    const SearchSetup setup = run_->setup();
    run_.reset();
    // The result box is modal; "jet exp" stays off while it is open.
    ended_ = true;
    if (result.cancelled) {
        restore_before();
    } else if (!result.has_record) {
        restore_before();
        messages_.show(QStringLiteral("離陸不可!!!"), MsgIcon::Information, QStringLiteral("information"));
    } else {
        const BestRecord& b = result.best;
        state_.Mass = b[slot::LaunchMass];
        state_.MassRatio = b[slot::MassRatio];
        state_.MassFlow = b[slot::MassFlow];
        state_.ExhaustVelocity = b[slot::ExhaustVelocity];
        state_.Elevation = b[slot::Elevation];
        thrustset();
        const std::vector<std::string> lines = report_lines(setup, b);
        // The box names the file under the report, so that a student finds
        // it in the per-user temporary folder.
        QString why;
        const QString folder = report_folder(why);
        const QString name = report_file_name(setup.elevation_from, setup.elevation_to);
        const QString path = folder.isEmpty() ? QString() : QDir(folder).filePath(name);
        QString box = to_qstring(report_box_text(lines));
        if (!path.isEmpty()) box += QStringLiteral("\n\n報告ファイル: ") + QDir::toNativeSeparators(path);
        messages_.show(box, MsgIcon::Information, QStringLiteral("information"));
        // The file is written after the box has been closed.
        const bool written =
            !path.isEmpty() && write_report_file(path, report_file_bytes(to_qstring_list(lines)), why);
        if (!written)
            messages_.show(QStringLiteral("報告ファイルを書き込めませんでした。\n") +
                               QDir::toNativeSeparators(path.isEmpty() ? name : path) + u'\n' + why,
                           MsgIcon::Exclamation, QStringLiteral("error"));
    }
    ended_ = false;
    ui_.cmdCancel->setEnabled(false);
    ui_.cmdJet->setEnabled(true);
    emit search_ended();
}

void FrmThrust::quit_clicked() {
    end_program();
}

void FrmThrust::end_program() {
    // At once, also in the middle of a search: the flights in progress are dropped.
    poll_timer_.stop();
    if (run_) run_->abort();
    run_.reset();
    if (hooks_.end_program)
        hooks_.end_program();
    else
        QCoreApplication::exit(0);
}

void FrmThrust::help_clicked() {
    // The manual lies in the working folder; the shipped copy serves when the
    // user has deleted theirs. It is read once, as a regular file of a
    // manual's size: a pipe, a device or a huge file in its place would hold
    // the window or fill its memory.
    QString path = QDir::current().filePath(QStringLiteral("vexaro.txt"));
    QByteArray manual;
    int rc = read_file(path, manual, kMaxManualBytes);
    if (rc == kErrNotFound) {
        path = QDir(shared_data_dir()).filePath(QStringLiteral("vexaro.txt"));
        rc = read_file(path, manual, kMaxManualBytes);
    }
    if (rc == kErrNotFound) {
        messages_.show(QStringLiteral("使用説明書 vexaro.txt が見つかりません。"), MsgIcon::Exclamation,
                       QStringLiteral("help"));
        return;
    }
    bool opened = rc == kFileOk;
    if (opened && hooks_.open_document)
        opened = hooks_.open_document(path);
    else if (opened)
        show_help_text(path, manual);
    if (!opened)
        messages_.show(QStringLiteral("使用説明書 vexaro.txt を開けませんでした。"), MsgIcon::Exclamation,
                       QStringLiteral("help"));
}

void FrmThrust::version_clicked() {
    // The box holds a search in progress while it is open: no new flight
    // starts, and the bar and the result wait (the poll timer would otherwise
    // show the result over it). Closed, the search goes on where it stood.
    const bool hold = static_cast<bool>(run_);
    if (hold) {
        poll_timer_.stop();
        run_->set_paused(true);
    }
    messages_.show(version_box_text(), MsgIcon::Information, "version");
    // A search that ended meanwhile (quit drops it) is not resumed.
    if (hold && run_) {
        run_->set_paused(false);
        poll_timer_.start(hooks_.poll_ms);
    }
}

void FrmThrust::keyPressEvent(QKeyEvent* event) {
    // Enter anywhere else in the window presses the default button, "jet exp".
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (ui_.cmdJet->isEnabled()) ui_.cmdJet->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmThrust::closeEvent(QCloseEvent* event) {
    event->accept();
    end_program();
}

} // namespace ruvo::lab
