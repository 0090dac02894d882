/*
 * Builds and runs the simulator's main parameter window. build() lays out three group boxes
 * (position, rocket, view point) and two rows of buttons, with fixed pixel geometry. Buttons go
 * either to private slots or to std::function hooks that do nothing while unset. Entries travel as
 * text: fields() and set_fields() copy every line edit to and from ParameterFields, and the
 * params:: routines validate, apply defaults and presets against the shared SimState. Button
 * enabling is recomputed from three held_ flags, one per ButtonHolder. The azimuth and elevation
 * indicators are created on first use, tracked by QPointer and deleted with this window.
 */
#include "frm_parameter.h"

#include "base/numfmt.h"
#include "base/qt_text.h"
#include "base/ui/look.h"
#include "base/ui/qt_ports.h"
#include "base/ui/window_places.h"
#include "frm_azimuth.h"
#include "frm_elevation.h"
#include "sim/params/defaults.h"
#include "sim/params/indicators.h"
#include "sim/params/para_chk.h"
#include "sim/params/preset_file.h"
#include "sim/update/documents.h"
#include "sim/update/ui/qt_document_opener.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace ruvo::params {

namespace {

// Layout in pixels of the window's interior (twips / 15 of the design, less
// the frame and caption of the window itself).
constexpr int kClientW = 282, kClientH = 471;
constexpr int kFrameX = 4, kFrameW = 274;
constexpr int kLabelX = 6, kLabelW = 114;
constexpr int kFieldX = 120, kDmsW = 34, kDmsStep = 38, kFieldW = 80;
constexpr int kRightX = 206, kRightW = 60;
// Row r of a frame starts at kFirstRow + r * kRowStep; rows 21 high on a 26-pixel step leave a
// 5-pixel gap between them.
constexpr int kRowH = 21, kFirstRow = 20, kRowStep = 26;
constexpr int kButtonW = 62, kButtonH = 24;

// For example, row 6 gives 20 + 6 * 26 = 176 pixels from the top of its frame.
int row_y(int row) {
    return kFirstRow + row * kRowStep;
}

QLabel* row_label(QWidget* frame, const QString& caption, int row) {
    auto* l = new QLabel(caption, frame);
    l->setFont(pgothic_font(9, false));
    l->setGeometry(kLabelX, row_y(row), kLabelW, kRowH);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLineEdit* field(QWidget* frame, const QString& tooltip, int x, int row, int width) {
    auto* t = new QLineEdit(frame);
    t->setFont(gothic_font(9, true));
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setToolTip(tooltip);
    t->setGeometry(x, row_y(row), width, kRowH);
    return t;
}

// The degree, minute and second boxes sit at x = 120, 158 and 196, each 34 wide, so they end at
// 230 inside the 274-wide frame.
std::array<QLineEdit*, 3> dms_fields(QWidget* frame, const QString& degrees_tip, int row) {
    const QString tips[3] = {degrees_tip, QStringLiteral("0～59分"), QStringLiteral("0～59秒")};
    std::array<QLineEdit*, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[i] = field(frame, tips[i], kFieldX + i * kDmsStep, row, kDmsW);
    return out;
}

// The height is taken from the slot after the last row: for 3 rows, row_y(3) + 2 = 100, while the
// last row ends at 72 + 21 = 93.
QGroupBox* frame(QWidget* parent, const QString& caption, int y, int rows) {
    auto* f = new QGroupBox(caption, parent);
    f->setFont(pgothic_font(9, true));
    f->setGeometry(kFrameX, y, kFrameW, row_y(rows) + 2);
    return f;
}

QPushButton* button(QWidget* parent, const QString& caption, const QRect& where) {
    auto* b = new QPushButton(caption, parent);
    b->setFont(pgothic_font(9, true));
    b->setGeometry(where);
    // Without auto-default, a focused button does not become the dialog default. OK stays the only
    // default button, and keyPressEvent() decides what Enter presses.
    b->setAutoDefault(false);
    return b;
}

// Every indicator sits in the right-hand column (x 206, width 60), on the same row as the entry it
// belongs to.
ValueLabel* indicator_label(QWidget* parent, const QString& tooltip, Rgb text_color, int row) {
    return box_label(parent, QRect(kRightX, row_y(row), kRightW, kRowH), text_color, gothic_font(9, true),
                     tooltip);
}

} // namespace

FrmParameter::FrmParameter(sim::SimState& state, QWidget* parent) : QWidget(parent), state_(state) {
    // The owned message boxes and document opener are created before build(), so messages_ and
    // opener_ are set before any button can be clicked.
    own_messages_ = std::make_unique<QtMessages>(this);
    messages_ = own_messages_.get();
    own_opener_ = std::make_unique<update::QtDocumentOpener>(this);
    opener_ = own_opener_.get();
    build();
}

FrmParameter::~FrmParameter() {
    // The indicators are windows of their own; they go with this one.
    delete frmAzimuth_.data();
    delete frmElevation_.data();
}

void FrmParameter::set_messages(Messages* messages) {
    // A null argument falls back to the owned object, so messages_ is never left null.
    messages_ = messages ? messages : own_messages_.get();
}

void FrmParameter::set_document_opener(update::DocumentOpener* opener) {
    opener_ = opener ? opener : own_opener_.get();
}

void FrmParameter::build() {
    setWindowTitle(QStringLiteral("Ruvo SAT (parameter)"));
    setFixedSize(kClientW, kClientH);

    // Position.
    ui_.fraLocation = frame(this, QStringLiteral("位置"), 4, 3);
    row_label(ui_.fraLocation, QStringLiteral("緯度（度・分・秒） ="), 0);
    ui_.txtLatitude = dms_fields(ui_.fraLocation, QStringLiteral("-90～90度"), 0);
    row_label(ui_.fraLocation, QStringLiteral("経度（度・分・秒） ="), 1);
    ui_.txtLongitude = dms_fields(ui_.fraLocation, QStringLiteral("-180～180度"), 1);
    row_label(ui_.fraLocation, QStringLiteral("高度（km） ="), 2);
    // Altitude is narrower than the other fields (64 instead of 80) to leave room for the preset
    // box to its right.
    ui_.txtAltitude = field(ui_.fraLocation, QStringLiteral("0～50000km"), kFieldX, 2, 64);
    ui_.cmbOrbit = new QComboBox(ui_.fraLocation);
    ui_.cmbOrbit->setEditable(true);
    ui_.cmbOrbit->setInsertPolicy(QComboBox::NoInsert);
    ui_.cmbOrbit->setFont(pgothic_font(9, false));
    // The box starts at x 188 and is 274 - 120 - 68 - 6 = 80 wide, ending 6 pixels inside the
    // frame.
    ui_.cmbOrbit->setGeometry(kFieldX + 68, row_y(2), kFrameW - kFieldX - 68 - 6, kRowH + 1);
    // Names are never shortened in the drop-down; load_presets() widens it to the longest.
    ui_.cmbOrbit->view()->setTextElideMode(Qt::ElideNone);
    // NoInsert keeps typed text out of the item list. "-----" is what the box shows before any
    // preset has been chosen.
    ui_.cmbOrbit->setEditText(QStringLiteral("-----"));
    connect(ui_.cmbOrbit, &QComboBox::activated, this, &FrmParameter::apply_preset);

    // Rocket.
    const int stage_y = ui_.fraLocation->geometry().bottom() + 10;
    ui_.fraStage1 = frame(this, QStringLiteral("変数"), stage_y, 7);
    row_label(ui_.fraStage1, QStringLiteral("速度（km/s） ="), 0);
    ui_.txtVelocity = field(
        ui_.fraStage1, QStringLiteral("地表(高度=0km)から打ち上げる場合は 0km/s、地表以外の場合は 0km/s以上"),
        kFieldX, 0, kFieldW);
    ui_.lblVE = indicator_label(ui_.fraStage1, QStringLiteral("地球の自転慣性速度(km/s)"), qbcolor(9), 0);
    row_label(ui_.fraStage1, QStringLiteral("質量（kg） ="), 1);
    ui_.txtMass = field(ui_.fraStage1, QStringLiteral("10000～100000kg"), kFieldX, 1, kFieldW);
    // The thrust button spans rows 1 and 2: 72 + 21 - 46 = 47 pixels square, centred in the right
    // column at x = 206 + (60 - 47) / 2 = 212.
    const int thrust_h = row_y(2) + kRowH - row_y(1);
    ui_.cmdThrust = button(ui_.fraStage1, QStringLiteral("thrust"),
                           QRect(kRightX + (kRightW - thrust_h) / 2, row_y(1), thrust_h, thrust_h));
    ui_.cmdThrust->setToolTip(QStringLiteral("推力加速度設定(高度=0kmのみ有効)"));
    row_label(ui_.fraStage1, QStringLiteral("噴射後質量比 ="), 2);
    ui_.txtMassRatio = field(ui_.fraStage1, QStringLiteral("0.05～0.5"), kFieldX, 2, kFieldW);
    row_label(ui_.fraStage1, QStringLiteral("流量（kg/s） ="), 3);
    ui_.txtMassFlow =
        field(ui_.fraStage1, QStringLiteral("0超～質量x(1-噴射後質量比)kg/s未満"), kFieldX, 3, kFieldW);
    ui_.lblAT = indicator_label(ui_.fraStage1, QStringLiteral("ロケットの推力加速度(m/s^2)"), qbcolor(12), 3);
    row_label(ui_.fraStage1, QStringLiteral("排気速度（m/s） ="), 4);
    ui_.txtExhaustVelocity = field(ui_.fraStage1, QStringLiteral("1000～8000m/s"), kFieldX, 4, kFieldW);
    ui_.lblAG = indicator_label(ui_.fraStage1, QStringLiteral("地球の重力加速度(m/s^2)"), qbcolor(9), 4);
    row_label(ui_.fraStage1, QStringLiteral("方位角（度） ="), 5);
    ui_.txtAzimuth = field(ui_.fraStage1, QStringLiteral("-360～360度"), kFieldX, 5, kFieldW);
    ui_.cmdAzimuth =
        button(ui_.fraStage1, QStringLiteral("AZ"), QRect(kRightX, row_y(5), kRightW, kRowH + 1));
    ui_.cmdAzimuth->setToolTip(QStringLiteral("方位角視覚化"));
    row_label(ui_.fraStage1, QStringLiteral("仰角（度） ="), 6);
    ui_.txtElevation = field(ui_.fraStage1, QStringLiteral("1～90度"), kFieldX, 6, kFieldW);
    ui_.cmdElevation =
        button(ui_.fraStage1, QStringLiteral("EL"), QRect(kRightX, row_y(6), kRightW, kRowH + 1));
    ui_.cmdElevation->setToolTip(QStringLiteral("仰角視覚化"));

    // View point.
    const int view_y = ui_.fraStage1->geometry().bottom() + 10;
    ui_.fraView = frame(this, QStringLiteral("視点"), view_y, 2);
    row_label(ui_.fraView, QStringLiteral("緯度（度・分・秒） ="), 0);
    ui_.txtVLatitude = dms_fields(ui_.fraView, QStringLiteral("-90～90度"), 0);
    row_label(ui_.fraView, QStringLiteral("経度（度・分・秒） ="), 1);
    ui_.txtVLongitude = dms_fields(ui_.fraView, QStringLiteral("-180～180度"), 1);

    // Two rows of buttons.
    const int row1 = ui_.fraView->geometry().bottom() + 10, row2 = row1 + kButtonH + 6;
    // Columns 0 to 3 start at x 6, 74, 142 and 210; the last ends at 272, inside the 282-wide
    // window.
    auto col = [](int i) { return 6 + i * (kButtonW + 6); };
    ui_.cmdExplan = button(this, QStringLiteral("explan"), QRect(col(0), row1, kButtonW, kButtonH));
    ui_.cmdConfirm = button(this, QStringLiteral("view"), QRect(col(1), row1, kButtonW, kButtonH));
    ui_.cmdConfirm->setToolTip(QStringLiteral("視点の確認"));
    ui_.cmdReset = button(this, QStringLiteral("reset"), QRect(col(2), row1, kButtonW, kButtonH));
    ui_.cmdOK = button(this, QStringLiteral("OK"), QRect(col(3), row1, kButtonW, kButtonH));
    ui_.cmdOK->setDefault(true);
    ui_.cmdHelp = button(this, QStringLiteral("help"), QRect(col(0), row2, kButtonW, kButtonH));
    ui_.cmdVersion = button(this, QStringLiteral("version"), QRect(col(1), row2, kButtonW, kButtonH));
    ui_.cmdQuit = button(this, QStringLiteral("quit"), QRect(col(3), row2, kButtonW, kButtonH));
    ui_.cmdRecord = button(this, QStringLiteral("実験記録"), QRect(col(2), row2, kButtonW, kButtonH));
    ui_.cmdRecord->setToolTip(QStringLiteral("これまでの実験の一覧・比較グラフ・CSV保存"));

    // Each hook is looked up at click time, so it may be set or replaced after construction.
    connect(ui_.cmdOK, &QPushButton::clicked, this, [this] {
        if (on_ok) on_ok();
    });
    connect(ui_.cmdConfirm, &QPushButton::clicked, this, [this] {
        if (on_view) on_view();
    });
    connect(ui_.cmdReset, &QPushButton::clicked, this, &FrmParameter::init);
    connect(ui_.cmdThrust, &QPushButton::clicked, this, &FrmParameter::thrust_clicked);
    connect(ui_.cmdAzimuth, &QPushButton::clicked, this, &FrmParameter::azimuth_clicked);
    connect(ui_.cmdElevation, &QPushButton::clicked, this, &FrmParameter::elevation_clicked);
    connect(ui_.cmdHelp, &QPushButton::clicked, this, &FrmParameter::help_clicked);
    // A click opens the manual as ever; the right button offers the teacher's
    // guide beside it.
    ui_.cmdHelp->setToolTip(QStringLiteral("使用説明書（右クリック：指導の手引き）"));
    // The menu is a child of the help button and is deleted with it. Its manual entry calls
    // help_clicked(), the same as a left click.
    ui_.mnuHelp = new QMenu(ui_.cmdHelp);
    ui_.actManual = ui_.mnuHelp->addAction(QStringLiteral("使用説明書"), this, &FrmParameter::help_clicked);
    ui_.actGuide = ui_.mnuHelp->addAction(QStringLiteral("指導の手引き"), this, &FrmParameter::guide_clicked);
    // With CustomContextMenu, a right click emits customContextMenuRequested with a point in the
    // button's coordinates. That point is mapped to the screen before the popup opens.
    ui_.cmdHelp->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_.cmdHelp, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ui_.mnuHelp->popup(ui_.cmdHelp->mapToGlobal(at)); });
    connect(ui_.cmdExplan, &QPushButton::clicked, this, &FrmParameter::explan_clicked);
    connect(ui_.cmdVersion, &QPushButton::clicked, this, &FrmParameter::version_clicked);
    connect(ui_.cmdQuit, &QPushButton::clicked, this, &FrmParameter::quit);
    connect(ui_.cmdRecord, &QPushButton::clicked, this, [this] {
        if (on_record) on_record();
    });
}

// Reads every entry, including the view point's, as raw text; nothing is parsed or checked here.
ParameterFields FrmParameter::fields() const {
    ParameterFields f;
    for (int i = 0; i < 3; ++i) {
        f.Latitude[i] = ui_.txtLatitude[i]->text().toStdString();
        f.Longitude[i] = ui_.txtLongitude[i]->text().toStdString();
        f.VLatitude[i] = ui_.txtVLatitude[i]->text().toStdString();
        f.VLongitude[i] = ui_.txtVLongitude[i]->text().toStdString();
    }
    f.Altitude = ui_.txtAltitude->text().toStdString();
    f.Velocity = ui_.txtVelocity->text().toStdString();
    f.Mass = ui_.txtMass->text().toStdString();
    f.MassRatio = ui_.txtMassRatio->text().toStdString();
    f.MassFlow = ui_.txtMassFlow->text().toStdString();
    f.ExhaustVelocity = ui_.txtExhaustVelocity->text().toStdString();
    f.Azimuth = ui_.txtAzimuth->text().toStdString();
    f.Elevation = ui_.txtElevation->text().toStdString();
    return f;
}

void FrmParameter::set_fields(const ParameterFields& f) {
    for (int i = 0; i < 3; ++i) {
        ui_.txtLatitude[i]->setText(to_qstring(f.Latitude[i]));
        ui_.txtLongitude[i]->setText(to_qstring(f.Longitude[i]));
    }
    ui_.txtAltitude->setText(to_qstring(f.Altitude));
    ui_.txtVelocity->setText(to_qstring(f.Velocity));
    ui_.txtMass->setText(to_qstring(f.Mass));
    ui_.txtMassRatio->setText(to_qstring(f.MassRatio));
    ui_.txtMassFlow->setText(to_qstring(f.MassFlow));
    ui_.txtExhaustVelocity->setText(to_qstring(f.ExhaustVelocity));
    ui_.txtAzimuth->setText(to_qstring(f.Azimuth));
    ui_.txtElevation->setText(to_qstring(f.Elevation));
    // The view point's fields are written last, after the position and rocket entries.
    for (int i = 0; i < 3; ++i) {
        ui_.txtVLatitude[i]->setText(to_qstring(f.VLatitude[i]));
        ui_.txtVLongitude[i]->setText(to_qstring(f.VLongitude[i]));
    }
}

// The view longitude's three texts, returned exactly as typed.
std::array<QString, 3> FrmParameter::view_longitude_texts() const {
    return {ui_.txtVLongitude[0]->text(), ui_.txtVLongitude[1]->text(), ui_.txtVLongitude[2]->text()};
}

void FrmParameter::set_view_longitude_texts(const std::array<QString, 3>& texts) {
    for (size_t i = 0; i < 3; ++i)
        ui_.txtVLongitude[i]->setText(texts[i]);
}

// Only the five values the thrust window sets are written; position, velocity, azimuth and view
// point keep their texts.
void FrmParameter::set_rocket_fields(const ParameterFields& f) {
    ui_.txtMass->setText(to_qstring(f.Mass));
    ui_.txtMassRatio->setText(to_qstring(f.MassRatio));
    ui_.txtMassFlow->setText(to_qstring(f.MassFlow));
    ui_.txtExhaustVelocity->setText(to_qstring(f.ExhaustVelocity));
    ui_.txtElevation->setText(to_qstring(f.Elevation));
}

void FrmParameter::show_accelerations(const std::string& thrust_text, const std::string& gravity_text) {
    ui_.lblAT->set_value(to_qstring(thrust_text));
    ui_.lblAG->set_value(to_qstring(gravity_text));
}

void FrmParameter::init() {
    // The preset list's text is left as it is.
    const ParameterFields f = params::init(state_, this);
    // The view point window keeps its own longitude boxes, so the new defaults are passed on
    // through the hook when one is set.
    set_fields(f);
    if (on_view_longitude_texts)
        on_view_longitude_texts(
            {to_qstring(f.VLongitude[0]), to_qstring(f.VLongitude[1]), to_qstring(f.VLongitude[2])});
    show_earth_spin();
}

std::int16_t FrmParameter::para_chk() {
    std::int16_t status = 0;
    // params::para_chk() writes its verdict into status through the reference; status starts at 0,
    // the accepted value.
    params::para_chk(state_, fields(), *messages_, status, this);
    return status;
}

void FrmParameter::accelerationset() {
    params::accelerationset(state_, state_, this);
}

void FrmParameter::show_earth_spin() {
    ui_.lblVE->set_value(to_qstring(earth_spin_text(state_)));
}

int FrmParameter::load_presets(const QString& path) {
    // The list is rebuilt from scratch even when err is nonzero, so it always matches presets_ as
    // the loader left it.
    const int err = params::load_presets(presets_, path);
    ui_.cmbOrbit->clear();
    for (const std::string& name : preset_names(presets_))
        ui_.cmbOrbit->addItem(to_qstring(name));
    ui_.cmbOrbit->setEditText(QStringLiteral("-----"));
    if (presets_.PresetCount == 0)
        messages_->show(no_presets_message(), MsgIcon::Exclamation, QStringLiteral("exclamation"));
    ui_.cmbOrbit->setToolTip(to_qstring(preset_tooltip(presets_.PresetCount)));
    // The list is widened after it is refilled, because its width depends on the names now in it.
    fit_preset_list();
    return err;
}

void FrmParameter::apply_preset(int index) {
    // f starts from the current texts and params::apply_preset() edits it in place. The index is
    // shifted by one because list entry i is preset record i + 1.
    ParameterFields f = fields();
    params::apply_preset(presets_, index + 1, state_, state_, f);
    set_fields(f);
    // The closed box is narrower than most names, and several begin alike
    // (種子島から低軌道…, 種子島から極軌道…): it shows the chosen name from
    // where it differs from every other name, so that each preset can be
    // told apart; from its beginning when that already differs. The box's
    // text stays the whole name.
    const QString name = ui_.cmbOrbit->itemText(index);
    // shared is the longest common prefix with any other name. For example, with 種子島から低軌道… and
    // 種子島から極軌道… both listed, it is 5, so the text shows from 低 or 極. With a single item it stays
    // 0, and the name shows from its start.
    qsizetype shared = 0;
    for (int i = 0; i < ui_.cmbOrbit->count(); ++i) {
        if (i == index) continue;
        const QString other = ui_.cmbOrbit->itemText(i);
        qsizetype n = 0;
        while (n < name.size() && n < other.size() && name[n] == other[n])
            ++n;
        shared = std::max(shared, n);
    }
    QLineEdit* edit = ui_.cmbOrbit->lineEdit();
    // To the end first, then back: the line scrolls just far enough to show
    // the cursor at its left edge. It scrolls as it paints, so each step is
    // painted at once.
    edit->setCursorPosition(int(name.size()));
    edit->repaint();
    // When the name is a whole prefix of another name, shared equals its length, and the cursor
    // goes back to 0 instead of sitting at the end.
    edit->setCursorPosition(shared < name.size() ? int(shared) : 0);
    edit->repaint();
}

void FrmParameter::fit_preset_list() {
    // The drop-down is as wide as the longest name needs, with the list's
    // frame, item margins and scroll bar; never narrower than the box.
    QAbstractItemView* v = ui_.cmbOrbit->view();
    const QFontMetrics fm(v->font());
    int widest = 0;
    for (int i = 0; i < ui_.cmbOrbit->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(ui_.cmbOrbit->itemText(i)));
    // The 16 pixels cover the item margins, added to both sides of the view's frame and the scroll
    // bar's width.
    const int extra = 2 * v->frameWidth() + 16 + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    v->setMinimumWidth(std::max(ui_.cmbOrbit->width(), widest + extra));
}

void FrmParameter::thrust_clicked() {
    // The altitude is checked first; on failure the check reports through messages_, and no button
    // is held.
    if (!check_thrust_altitude(state_, ui_.txtAltitude->text().toStdString(), *messages_)) return;
    // Without a thrust window to open (and to let them go again), the
    // buttons are left as they are.
    if (!on_thrust) return;
    hold_buttons(ButtonHolder::Thrust, true);
    on_thrust();
}

void FrmParameter::hold_buttons(ButtonHolder holder, bool hold) {
    // Each holder's flag is set by itself, and every button's state is then recomputed from all
    // three flags. For example, if the view point and thrust windows are both open and thrust
    // closes, OK stays disabled because View still holds it. AZ and EL are blocked only by a run.
    held_[static_cast<size_t>(holder)] = hold;
    const bool thrust = holds(ButtonHolder::Thrust), run = holds(ButtonHolder::Run);
    const bool any = holds(ButtonHolder::View) || thrust || run;
    for (QPushButton* b : {ui_.cmdConfirm, ui_.cmdReset, ui_.cmdOK})
        b->setEnabled(!any);
    ui_.cmdThrust->setEnabled(!(thrust || run));
    ui_.cmdAzimuth->setEnabled(!run);
    ui_.cmdElevation->setEnabled(!run);
}

bool FrmParameter::holds(ButtonHolder holder) const {
    return held_[static_cast<size_t>(holder)];
}

void FrmParameter::azimuth_clicked() {
    // The needle is drawn from state_.Azimuth, not from the entry text.
    if (!check_azimuth(state_, ui_.txtAzimuth->text().toStdString(), *messages_)) return;
    // The window is placed only when it is created. A window that still exists is redrawn where it
    // stands.
    if (!frmAzimuth_) {
        frmAzimuth_ = new FrmAzimuth();
        // Beside this window, clear of it and of the elevation indicator.
        place_window_beside(*frmAzimuth_, *this, {Side::Right, Side::Left, Side::Below, Side::Above},
                            {this, frmElevation_.data()});
    }
    frmAzimuth_->draw(state_.Azimuth);
    frmAzimuth_->show();
}

void FrmParameter::elevation_clicked() {
    if (!check_elevation(state_, ui_.txtElevation->text().toStdString(), *messages_)) return;
    if (!frmElevation_) {
        frmElevation_ = new FrmElevation();
        // Under the azimuth indicator when that is open, else beside this
        // window; clear of both.
        if (frmAzimuth_ && frmAzimuth_->isVisible())
            place_window_beside(*frmElevation_, *frmAzimuth_,
                                {Side::Below, Side::Above, Side::Right, Side::Left},
                                {this, frmAzimuth_.data()});
        else
            place_window_beside(*frmElevation_, *this, {Side::Right, Side::Left, Side::Below, Side::Above},
                                {this});
    }
    // Like the azimuth, the needle is drawn from state_.Elevation, and show() is needed each time
    // because draw() only paints.
    frmElevation_->draw(state_.Elevation);
    frmElevation_->show();
}

void FrmParameter::help_clicked() {
    // help, explan and guide differ only in the list of addresses they pass; failures are reported
    // through messages_.
    update::open_documents(update::help_addresses(), *opener_, *messages_);
}

void FrmParameter::explan_clicked() {
    update::open_documents(update::explan_addresses(), *opener_, *messages_);
}

void FrmParameter::guide_clicked() {
    update::open_documents(update::guide_addresses(), *opener_, *messages_);
}

void FrmParameter::version_clicked() {
    update::show_version(*messages_);
}

void FrmParameter::quit() {
    // Both the quit button and closeEvent() lead here. The flag lets only the first call through,
    // so on_quit or the application quit runs once.
    if (quitting_) return;
    quitting_ = true;
    if (on_quit)
        on_quit();
    else
        QCoreApplication::quit();
}

// Closing the window from its title bar ends the program just like quit:
// this window is the program, and with it gone nothing could start a run.
void FrmParameter::closeEvent(QCloseEvent* event) {
    // The close is accepted before quit() runs, so the window goes away even when on_quit returns
    // without ending the program.
    event->accept();
    quit();
}

// Enter presses OK (the default button), or the button that has the focus.
void FrmParameter::keyPressEvent(QKeyEvent* event) {
    // Both the main Return key and the keypad Enter are handled.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* target = focused ? focused : ui_.cmdOK;
        // A disabled target is not clicked, but the key is still accepted, so Enter never reaches
        // the base class while OK is held.
        if (target->isEnabled()) target->click();
        event->accept();
        return;
    }
    // All other keys get the default QWidget handling.
    QWidget::keyPressEvent(event);
}

} // namespace ruvo::params
