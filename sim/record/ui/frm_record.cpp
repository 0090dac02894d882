/*
 * Builds the experiment-log window: a table of runs whose tick column stays in view when the table
 * scrolls sideways, buttons that tick, delete and export runs, and tabs of charts of the ticked
 * runs. reload() asks the keeper for the log without waiting for it; the answer fills runs_, and
 * fill_table() rebuilds every row along with row_ids_, drops ticks of vanished runs and then calls
 * charts_changed(). charts_changed() asks for the ticked runs' thinned series and tags each
 * request with a counter, so only the newest answer reaches charts_came(). charts_came() marks
 * every tab stale, and show_tab() builds a tab's chart only when that tab is shown. Name edits and
 * tick changes arrive through item_changed(); a reload that comes during an edit waits until
 * editor_closed(). Every save path passes through choose_path(), which refuses the log files and
 * the program's own files.
 */
#include "frm_record.h"

#include "base/files.h"
#include "base/program_files.h"
#include "base/qt_text.h"
#include "base/ui/look.h"
#include "base/ui/save_dialog.h"
#include "sim/flight/presenter.h"
#include "sim/record/run_columns.h"

#include <QAbstractItemDelegate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace ruvo::record {

namespace {

// Used as the window title and as the caption of every question and message the window shows.
const QString kTitle = QStringLiteral("実験記録");

// The tick column, the window's own.
constexpr const char* kTickHead = "選択";
constexpr const char* kTickTip = "チェックした実験のグラフを下に重ねて表示します";

// The window's columns after the tick column are the run table's, in its
// order; the ones the window names stand where it names them.
constexpr RunColumn column_of(FrmRecord::Column c) {
    // The window's column c is the run table's column c - 1, because column 0 is the tick; for
    // example ColId (1) maps to kTableColumns[0].
    return kTableColumns[static_cast<std::size_t>(c - 1)].column;
}
// The enum needs exactly one column more than the run table, for the tick, or the indexing in
// column_of and row_texts would go out of step.
static_assert(FrmRecord::ColumnCount == 1 + kTableColumnCount);
// These checks tie the enum names the window uses to the run table's order, so a reordering of
// kTableColumns fails to compile instead of giving the wrong column edit rights or alignment.
static_assert(column_of(FrmRecord::ColId) == RunColumn::Id &&
              column_of(FrmRecord::ColName) == RunColumn::Name &&
              column_of(FrmRecord::ColLatitude) == RunColumn::Latitude &&
              column_of(FrmRecord::ColAttainV) == RunColumn::AttainV &&
              column_of(FrmRecord::ColE) == RunColumn::Eccentricity &&
              column_of(FrmRecord::ColPeriod) == RunColumn::Period);

// The row of a run: the texts of every column but the tick's.
std::array<QString, FrmRecord::ColumnCount> row_texts(const RunRecord& r) {
    // run_cells gives texts indexed by RunColumn; each table column picks its text by that index
    // and shifts one place right, so t[0] stays empty and the tick cell shows only its box.
    const std::array<QString, kRunColumnCount> cells = run_cells(r);
    std::array<QString, FrmRecord::ColumnCount> t;
    for (std::size_t c = 0; c < kTableColumnCount; ++c)
        t[c + 1] = cells[static_cast<std::size_t>(kTableColumns[c].column)];
    return t;
}

// The table, telling whether a name is being edited. Its tick column stays
// in view when the table is scrolled sideways: a second view of the same
// items and selection, showing only that column, lies over the table's left
// edge and scrolls up and down with it (a tick there is a tick of the table).
class RunTable : public QTableWidget {
  public:
    // The frozen view shares the table's model and selection model, so a tick in it sets the very
    // item the table holds, and itemChanged fires on the table as usual.
    RunTable(int rows, int columns, QWidget* parent)
        : QTableWidget(rows, columns, parent), frozen_(new QTableView(this)) {
        frozen_->setObjectName(QStringLiteral("frozenTicks"));
        frozen_->setModel(model());
        frozen_->setSelectionModel(selectionModel());
        frozen_->setSelectionBehavior(QAbstractItemView::SelectRows);
        frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Without focus, keys stay with the table, so typing still starts a name edit there.
        frozen_->setFocusPolicy(Qt::NoFocus);
        frozen_->verticalHeader()->hide();
        frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The same scroll mode lets the two vertical scroll bars count in the same units, so
        // matching their values lines the rows up.
        frozen_->setVerticalScrollMode(verticalScrollMode());
        frozen_->setFrameShape(QFrame::NoFrame);
        // Every column except 0 is hidden, so the overlay shows only the tick column.
        for (int c = 1; c < columns; ++c)
            frozen_->setColumnHidden(c, true);
        // Puts the overlay above the table's viewport so the overlay stays visible over the
        // scrolled cells.
        viewport()->stackUnder(frozen_);
        // Only a change to column 0 affects the overlay; its width and position follow that
        // change.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
            if (column == 0) {
                frozen_->setColumnWidth(0, size);
                place_frozen();
            }
        });
        // Row heights are mirrored one by one so each tick box stays level with its row.
        connect(verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
        // The scroll bars are linked both ways, and the link cannot loop: setValue with an equal
        // value emits no valueChanged.
        connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
                &QAbstractSlider::setValue);
        place_frozen();
    }
    // True while an editor is open. Only name cells are editable, so this means a name is being
    // edited.
    bool editing() const { return state() == QAbstractItemView::EditingState; }
    QTableView* frozen() const { return frozen_; }
    // The fonts and row height of the table, given to the frozen column too.
    void match_frozen() {
        frozen_->setFont(font());
        frozen_->horizontalHeader()->setFont(horizontalHeader()->font());
        frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        frozen_->setColumnWidth(0, columnWidth(0));
        place_frozen();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QTableWidget::resizeEvent(event);
        place_frozen();
    }

  private:
    // Covers the table's header and viewport height at column 0's width, inside the frame. For
    // example, a frame of 1, a column of 40, a header of 24 and a viewport of 300 give a 40 by 324
    // rectangle at (1, 1). The header height is matched so the rows line up.
    void place_frozen() {
        frozen_->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                             viewport()->height() + horizontalHeader()->height());
        frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    }
    QTableView* frozen_;
};

// Every button gets a bold 9-point font, is not auto-default, and shows `tip` on hover.
QPushButton* make_button(QWidget* parent, const QString& caption, const QString& tip) {
    auto* b = new QPushButton(caption, parent);
    b->setFont(pgothic_font(9, true));
    b->setAutoDefault(false);
    b->setToolTip(tip);
    return b;
}

} // namespace

FrmRecord::FrmRecord(LogKeeper& keeper, Messages& messages, QImage map_image, QWidget* parent)
    : QWidget(parent, Qt::Window), keeper_(keeper), messages_(messages), map_(std::move(map_image)) {
    // The default question makes No the default button, so pressing Enter declines a deletion.
    ask_yes_no = [this](const QString& text) {
        return QMessageBox::question(this, kTitle, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    // The default dialog is given the log's path, which it uses when refusing program files.
    ask_save_path = [this](const QString& title, const QString& filter, const QString& suggested) {
        return ask_save_file(this, title, filter, suggested, {keeper_.path()});
    };
    // Every tab starts stale, so each tab's chart is built the first time that tab is shown.
    stale_.fill(true);
    build();
}

FrmRecord::~FrmRecord() = default;

// ---------------------------------------------------------------- layout

void FrmRecord::build() {
    setWindowTitle(kTitle);
    setFont(pgothic_font(9, false));
    // Beside the parameter window on a 1280 x 800 screen, frame included.
    resize(940, 700);

    auto* top = new QWidget(this);
    ui_.table = new RunTable(0, ColumnCount, top);
    ui_.table->setFont(gothic_font(9, false));
    // The tick column has its own header and tooltip; the rest come from kTableColumns[c - 1], the
    // same offset that column_of uses.
    for (int c = 0; c < ColumnCount; ++c) {
        const char* text = kTickHead;
        const char* tip = kTickTip;
        if (c != ColTick) {
            const RunColumnHead& h = kTableColumns[static_cast<std::size_t>(c - 1)];
            text = h.table;
            tip = h.tip;
        }
        auto* head = new QTableWidgetItem(QString::fromUtf8(text));
        head->setToolTip(QString::fromUtf8(tip));
        ui_.table->setHorizontalHeaderItem(c, head);
    }
    ui_.table->horizontalHeader()->setFont(pgothic_font(9, true));
    ui_.table->verticalHeader()->hide();
    // Rows are 6 pixels taller than the table font's line height.
    ui_.table->verticalHeader()->setDefaultSectionSize(QFontMetrics(ui_.table->font()).height() + 6);
    ui_.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // AnyKeyPressed lets typing start an edit, but fill_table marks only name cells editable, so
    // nothing else can be changed.
    ui_.table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    ui_.table->setColumnWidth(ColName, 200);
    // Called after the fonts, row height and name width are set, so the overlay copies their final
    // values.
    static_cast<RunTable*>(ui_.table)->match_frozen();
    ui_.frozenTicks = static_cast<RunTable*>(ui_.table)->frozen();
    // One handler serves both tick changes and finished name edits.
    connect(ui_.table, &QTableWidget::itemChanged, this, &FrmRecord::item_changed);
    // The queued connection runs editor_closed from the event loop after the view has finished
    // closing the editor, so a deferred reload sees editing() false and does not defer itself
    // again.
    connect(ui_.table->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, &FrmRecord::editor_closed,
            Qt::QueuedConnection);

    ui_.cmdAll =
        make_button(top, QStringLiteral("全て選択"), QStringLiteral("すべての実験にチェックを入れます"));
    ui_.cmdNone = make_button(top, QStringLiteral("選択解除"), QStringLiteral("すべてのチェックを外します"));
    ui_.cmdDelete =
        make_button(top, QStringLiteral("削除"), QStringLiteral("チェックした実験を記録から削除します"));
    const QString rule = QStringLiteral("チェックした実験を保存します（チェックがなければ全部）");
    ui_.cmdCsv = make_button(top, QStringLiteral("CSV保存"),
                             rule + QStringLiteral("：表計算ソフト用。時間ごとの値は、名前に _series を付けた"
                                                   "もう一つのファイルに保存します"));
    ui_.cmdJson = make_button(top, QStringLiteral("JSON保存"), rule + QStringLiteral("：全データ"));
    ui_.lblRule = new QLabel(QStringLiteral("保存：チェックした実験（なければ全部）"), top);
    ui_.lblRule->setToolTip(rule);
    connect(ui_.cmdAll, &QPushButton::clicked, this, [this] { tick_all(true); });
    connect(ui_.cmdNone, &QPushButton::clicked, this, [this] { tick_all(false); });
    connect(ui_.cmdDelete, &QPushButton::clicked, this, &FrmRecord::delete_ticked);
    connect(ui_.cmdCsv, &QPushButton::clicked, this, &FrmRecord::save_csv);
    connect(ui_.cmdJson, &QPushButton::clicked, this, &FrmRecord::save_json);

    auto* table_buttons = new QHBoxLayout;
    for (QPushButton* b : {ui_.cmdAll, ui_.cmdNone, ui_.cmdDelete})
        table_buttons->addWidget(b);
    table_buttons->addStretch(1);
    table_buttons->addWidget(ui_.lblRule);
    table_buttons->addWidget(ui_.cmdCsv);
    table_buttons->addWidget(ui_.cmdJson);
    auto* top_layout = new QVBoxLayout(top);
    top_layout->setContentsMargins(0, 0, 0, 0);
    top_layout->addWidget(ui_.table, 1);
    top_layout->addLayout(table_buttons);

    auto* bottom = new QWidget(this);
    ui_.tabs = new QTabWidget(bottom);
    // Each page starts empty with a margin-free layout; show_tab adds the chart to it later.
    for (ChartKind k : kTabs) {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        ui_.tabs->addTab(page, chart_title(k));
    }
    // Switching tabs builds the chart of the new tab if it is stale.
    connect(ui_.tabs, &QTabWidget::currentChanged, this, &FrmRecord::show_tab);
    hint_ = QStringLiteral("表の「選択」にチェックを入れた実験のグラフを重ねて表示します。");
    ui_.lblHint = new QLabel(hint_, bottom);
    ui_.cmdPng = make_button(bottom, QStringLiteral("PNG保存"),
                             QStringLiteral("表示中のグラフを PNG 画像で保存します"));
    ui_.cmdSvg = make_button(bottom, QStringLiteral("SVG保存"),
                             QStringLiteral("表示中のグラフを SVG 画像で保存します"));
    connect(ui_.cmdPng, &QPushButton::clicked, this, [this] { save_chart(false); });
    connect(ui_.cmdSvg, &QPushButton::clicked, this, [this] { save_chart(true); });
    auto* chart_buttons = new QHBoxLayout;
    chart_buttons->addWidget(ui_.lblHint, 1);
    chart_buttons->addWidget(ui_.cmdPng);
    chart_buttons->addWidget(ui_.cmdSvg);
    auto* bottom_layout = new QVBoxLayout(bottom);
    bottom_layout->setContentsMargins(0, 0, 0, 0);
    bottom_layout->addWidget(ui_.tabs, 1);
    bottom_layout->addLayout(chart_buttons);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(top);
    split->addWidget(bottom);
    split->setChildrenCollapsible(false);
    // Room for some rows; the charts get the rest.
    split->setSizes({200, 500});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(split);
}

// ---------------------------------------------------------------- the table

void FrmRecord::reload() {
    // Rebuilding the rows would throw away the open editor, so the reload is remembered and
    // editor_closed() runs it.
    if (static_cast<RunTable*>(ui_.table)->editing()) {
        reload_waiting_ = true;
        return;
    }
    reload_waiting_ = false;
    // The callback runs when the keeper answers; meanwhile the table keeps showing the previous
    // runs.
    keeper_.load(this, [this](const LogResult& r, std::vector<RunRecord> runs) {
        show_result(r);
        // An edit begun while the log was read: the table is filled after it.
        if (static_cast<RunTable*>(ui_.table)->editing()) {
            reload_waiting_ = true;
            return;
        }
        runs_ = std::move(runs);
        fill_table();
    });
}

void FrmRecord::show_result(const LogResult& r) {
    if (!r.notice.isEmpty()) messages_.show(r.notice, r.icon, kTitle);
}

const RunRecord* FrmRecord::find(std::int64_t id) const {
    for (const RunRecord& r : runs_)
        if (r.id == id) return &r;
    return nullptr;
}

void FrmRecord::fill_table() {
    // Ticks are kept by run id, not by row, so they survive a reload that shifts rows.
    const std::vector<RunRecord>& runs = runs_;
    // Ticks of runs no longer in the log go.
    std::set<std::int64_t> kept;
    for (const RunRecord& r : runs)
        if (ticked_.count(r.id)) kept.insert(r.id);
    ticked_ = std::move(kept);

    // setItem and setCheckState emit itemChanged; item_changed ignores them while this flag is
    // set.
    filling_ = true;
    ui_.table->setRowCount(static_cast<int>(runs.size()));
    row_ids_.clear();
    for (int row = 0; row < static_cast<int>(runs.size()); ++row) {
        const RunRecord& r = runs[static_cast<size_t>(row)];
        // row_ids_ runs parallel to the rows and is the only link from a row back to its run.
        row_ids_.push_back(r.id);
        const auto texts = row_texts(r);
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(texts[static_cast<size_t>(c)]);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // The tick cell is checkable and the name cell editable. Kind, start and end stay
            // left-aligned, and every other column is numeric and aligned right.
            if (c == ColTick) {
                flags |= Qt::ItemIsUserCheckable;
                item->setCheckState(ticked_.count(r.id) ? Qt::Checked : Qt::Unchecked);
            } else if (c == ColName) {
                flags |= Qt::ItemIsEditable;
            } else if (c != ColKind && c != ColStarted && c != ColEnd) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            item->setFlags(flags);
            ui_.table->setItem(row, c, item);
        }
    }
    filling_ = false;
    ui_.table->resizeColumnsToContents();
    // The name column gets its content width, limited to 160 through 320 pixels; 400 becomes 320,
    // and 100 becomes 160.
    ui_.table->setColumnWidth(ColName, std::clamp(ui_.table->columnWidth(ColName), 160, 320));
    static_cast<RunTable*>(ui_.table)->match_frozen();
    // Ticks may have been dropped above, so the charts are asked for again.
    charts_changed();
}

void FrmRecord::item_changed(QTableWidgetItem* item) {
    // Filling the table, and rows without a known run, are ignored.
    if (filling_ || item->row() < 0 || item->row() >= static_cast<int>(row_ids_.size())) return;
    const std::int64_t id = row_ids_[static_cast<size_t>(item->row())];
    if (item->column() == ColTick) {
        if (item->checkState() == Qt::Checked)
            ticked_.insert(id);
        else
            ticked_.erase(id);
        charts_changed();
        return;
    }
    if (item->column() != ColName) return;
    const RunRecord* run = find(id);
    const QString name = item->text().trimmed();
    // An empty name is not taken: the old one comes back. The table is
    // filled again from the event loop, outside the edit that called here.
    if (!run || name.isEmpty() || name == run->name) {
        // The refill runs only when the shown text differs from the stored name. For example, "  a
        // " typed over "a" trims to "a", so no rename happens, but the refill restores the plain
        // "a". An unknown run always refills.
        if (!run || item->text() != run->name) QTimer::singleShot(0, this, [this] { fill_table(); });
        return;
    }
    // Whether or not the rename succeeds, the table is reread, so it shows the name as the log
    // holds it.
    keeper_.rename(id, name, this, [this](const LogResult& r) {
        show_result(r);
        reload();
    });
}

// Runs a reload that was deferred by reload() or by reload's own callback during the edit.
void FrmRecord::editor_closed() {
    if (reload_waiting_) reload();
}

// The ids follow row order; ids in ticked_ without a row are skipped.
std::vector<std::int64_t> FrmRecord::ticked() const {
    std::vector<std::int64_t> ids;
    for (std::int64_t id : row_ids_)
        if (ticked_.count(id)) ids.push_back(id);
    return ids;
}

// An unknown id is ignored. Setting the check state emits itemChanged with filling_ false, so
// item_changed updates ticked_ and the charts.
void FrmRecord::set_ticked(std::int64_t id, bool on) {
    const auto it = std::find(row_ids_.begin(), row_ids_.end(), id);
    if (it == row_ids_.end()) return;
    ui_.table->item(static_cast<int>(it - row_ids_.begin()), ColTick)
        ->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void FrmRecord::tick_all(bool on) {
    // The flag suppresses item_changed for every row, so ticked_ is set in one step below and the
    // charts are asked for once, not once per row.
    filling_ = true;
    for (int row = 0; row < ui_.table->rowCount(); ++row)
        ui_.table->item(row, ColTick)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
    ticked_.clear();
    if (on) ticked_.insert(row_ids_.begin(), row_ids_.end());
    charts_changed();
}

// An empty result tells the keeper to export every run.
std::vector<std::int64_t> FrmRecord::export_ids() const {
    return ticked();
}

void FrmRecord::delete_ticked() {
    // Asks for confirmation first; after the removal, the table is reread whatever the result.
    const std::vector<std::int64_t> ids = ticked();
    if (ids.empty()) {
        messages_.show(QStringLiteral("削除する実験の「選択」にチェックを入れてください。"),
                       MsgIcon::Information, kTitle);
        return;
    }
    if (!ask_yes_no(QStringLiteral("チェックした %1 件の実験を記録から削除しますか？").arg(ids.size())))
        return;
    keeper_.remove(ids, this, [this](const LogResult& r) {
        show_result(r);
        reload();
    });
}

// ---------------------------------------------------------------- saving

QString FrmRecord::choose_path(const QString& title, const QString& filter, const QString& suggested,
                               const QString& suffix) {
    // An empty path means the dialog was cancelled and is passed straight back.
    QString path = ask_save_path(title, filter, suggested);
    if (path.isEmpty()) return path;
    // The suffix is compared case-insensitively and appended when it differs: "runs" becomes
    // "runs.csv", "runs.CSV" is kept, and "runs.txt" becomes "runs.txt.csv".
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0) path += QLatin1Char('.') + suffix;
    // Never over the log itself (a save there would drop every run the log
    // keeps), nor under the old log's name beside it, which the next start
    // would import and rename aside.
    const QFileInfo log(keeper_.path());
    const QFileInfo old_log(log.dir().filePath(kOldLogFileName));
    // Absolute paths are compared first; canonical paths are compared only when the chosen file
    // exists, which also catches a path that reaches the log through a link.
    const auto same = [&](const QFileInfo& file) {
        return QFileInfo(path).absoluteFilePath() == file.absoluteFilePath() ||
               (QFileInfo::exists(path) && QFileInfo(path).canonicalFilePath() == file.canonicalFilePath());
    };
    if (same(log) || same(old_log)) {
        messages_.show(QStringLiteral("%1 は実験記録のファイルです。別の名前で保存してください。")
                           .arg(QDir::toNativeSeparators(path)),
                       MsgIcon::Exclamation, kTitle);
        return {};
    }
    // Nor over a file the programs read (the presets, the mesh, the map...),
    // wherever the dialog went.
    if (is_program_file(path, {keeper_.path()})) {
        messages_.show(program_file_refusal(path), MsgIcon::Exclamation, kTitle);
        return {};
    }
    return path;
}

void FrmRecord::saved(const LogResult& r, const QString& path, const QString& also) {
    // A failure names the path and the keeper's reason. A successful CSV save names both files,
    // and a successful JSON save shows nothing.
    if (!r.ok) {
        messages_.show(
            QStringLiteral("%1 を保存できませんでした。\n%2").arg(QDir::toNativeSeparators(path), r.notice),
            MsgIcon::Exclamation, kTitle);
    } else if (!also.isEmpty()) {
        messages_.show(QStringLiteral("実験ごとの値を %1 に、時間ごとの値 (1 行が 1 ティック) を %2 に"
                                      "保存しました。")
                           .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(also)),
                       MsgIcon::Information, kTitle);
    }
}

void FrmRecord::save_csv() {
    if (runs_.empty()) {
        messages_.show(QStringLiteral("保存する実験がありません。"), MsgIcon::Information, kTitle);
        return;
    }
    const QString path = choose_path(QStringLiteral("CSV保存"), QStringLiteral("CSV (*.csv)"),
                                     QStringLiteral("ruvo_log.csv"), QStringLiteral("csv"));
    if (path.isEmpty()) return;
    // series_csv_path gives the second file's name, for the series, so the success message can
    // name it.
    keeper_.export_csv(export_ids(), path, this,
                       [this, path](const LogResult& r) { saved(r, path, series_csv_path(path)); });
}

void FrmRecord::save_json() {
    if (runs_.empty()) {
        messages_.show(QStringLiteral("保存する実験がありません。"), MsgIcon::Information, kTitle);
        return;
    }
    // Not ruvo_log.json: the next start would take that for an old log.
    const QString path = choose_path(QStringLiteral("JSON保存"), QStringLiteral("JSON (*.json)"),
                                     QStringLiteral("ruvo_runs.json"), QStringLiteral("json"));
    if (path.isEmpty()) return;
    keeper_.export_json(export_ids(), path, this, [this, path](const LogResult& r) { saved(r, path, {}); });
}

void FrmRecord::save_chart(bool svg) {
    // Null when the current tab has no chart, which happens while no run is ticked.
    QWidget* chart = current_chart();
    if (!chart) {
        messages_.show(QStringLiteral("グラフにする実験の「選択」にチェックを入れてください。"),
                       MsgIcon::Information, kTitle);
        return;
    }
    const int tab = ui_.tabs->currentIndex();
    const QString suffix = svg ? QStringLiteral("svg") : QStringLiteral("png");
    const QString path = choose_path(
        svg ? QStringLiteral("SVG保存") : QStringLiteral("PNG保存"),
        svg ? QStringLiteral("SVG (*.svg)") : QStringLiteral("PNG (*.png)"),
        QStringLiteral("ruvo_%1.%2").arg(chart_name(kTabs[static_cast<size_t>(tab)]), suffix), suffix);
    if (path.isEmpty()) return;
    QString why;
    // write_widget writes the chart widget to the file and puts the reason for any failure in
    // `why`.
    if (!write_widget(*chart, path, why))
        messages_.show(
            QStringLiteral("%1 を保存できませんでした。\n%2").arg(QDir::toNativeSeparators(path), why),
            MsgIcon::Exclamation, kTitle);
}

// ---------------------------------------------------------------- charts

void FrmRecord::charts_changed() {
    // Each call gets a new number, and an answer is used only if its number is still the latest.
    const int asked = ++charts_asked_;
    const std::vector<std::int64_t> ids = ticked();
    // When more runs are ticked than kMaxChartRuns, the hint gives both counts; otherwise it shows
    // the default hint.
    ui_.lblHint->setText(
        ids.size() > kMaxChartRuns
            ? QStringLiteral("チェックした %1 件のうち、初めの %2 件のグラフを表示しています。")
                  .arg(ids.size())
                  .arg(kMaxChartRuns)
            : hint_);
    if (ids.empty()) {
        // The charts are cleared without asking the keeper; the increment above still discards any
        // answer in flight.
        charts_came({});
        return;
    }
    // Two samples a pixel of the widest chart, the whole tab, are as many as
    // a line can show.
    const auto points = static_cast<std::size_t>(2 * std::max(ui_.tabs->width(), 600));
    keeper_.chart_runs(ids, kMaxChartRuns, points, this,
                       [this, asked](const LogResult& r, std::vector<RunRecord> runs) {
                           show_result(r);
                           // Ticks changed since: a newer answer comes.
                           if (asked == charts_asked_) charts_came(std::move(runs));
                       });
}

void FrmRecord::charts_came(std::vector<RunRecord> runs) {
    chart_runs_ = std::move(runs);
    // Every tab is marked stale; the shown tab is rebuilt now, and the others when they are next
    // shown.
    stale_.fill(true);
    show_tab(ui_.tabs->currentIndex());
}

void FrmRecord::show_tab(int index) {
    if (index < 0 || index >= static_cast<int>(kTabs.size())) return;
    const auto i = static_cast<size_t>(index);
    // A chart that is still current is kept as it is.
    if (!stale_[i]) return;
    stale_[i] = false;
    // The QPointer is null if the chart is already gone, and deleting null does nothing.
    delete charts_[i].data();
    QWidget* page = ui_.tabs->widget(index);
    // With no runs the page stays blank, and charts_[i] has become null, so current_chart()
    // returns null.
    if (chart_runs_.empty()) return;
    QWidget* chart = make_chart_widget(kTabs[i], chart_runs_, map_, page);
    charts_[i] = chart;
    page->layout()->addWidget(chart);
}

QWidget* FrmRecord::current_chart() const {
    const int index = ui_.tabs->currentIndex();
    if (index < 0 || index >= static_cast<int>(kTabs.size())) return nullptr;
    // Null for an out-of-range tab, for a tab not yet built, and for a tab with no ticked runs.
    return charts_[static_cast<size_t>(index)].data();
}

} // namespace ruvo::record
