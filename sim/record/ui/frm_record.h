#pragma once
// The 実験記録 window: the runs of the experiment log in a table, one row each
// in the log's order (the newest last), with a tick box, the name edited in
// place, the launch entries and what the burnout reached; below, the charts
// of the ticked runs overlaid, redrawn whenever the ticks change.
//
// The ticked runs can be deleted (after a question), and saved as CSV (with
// their series in a second CSV beside it) or JSON: an export writes the
// ticked runs, or every run of the log when none is ticked (the label beside
// the buttons says so). The chart on show is saved as PNG or SVG. Every
// change is written to the log at once; a change the log refuses is told and
// the table shows the log as it stands.
//
// The log is read, changed and saved on its keeper's thread (log_keeper.h):
// the table fills, and the charts are drawn, when the answer comes. The
// charts draw the first kMaxChartRuns ticked runs, each series thinned to
// the chart's pixels, and the hint under them says how many are left out, so
// that ticking a thousand runs costs the memory of a hundred short ones.
#include "base/ports.h"
#include "sim/record/log_keeper.h"
#include "sim/record/ui/run_charts.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTableWidgetItem;

namespace ruvo::record {

class FrmRecord : public QWidget {
    Q_OBJECT
  public:
    // The table's columns, left to right.
    enum Column {
        ColTick,
        ColId,
        ColName,
        ColKind,
        ColStarted,
        ColEnd,
        ColLatitude,
        ColLongitude,
        ColAltitude,
        ColVelocity,
        ColAzimuth,
        ColElevation,
        ColMass,
        ColMassRatio,
        ColMassFlow,
        ColExhaust,
        ColAttainV,
        ColAttainA,
        ColShootT,
        ColE,
        ColPeriod,
        ColumnCount
    };
    // The chart tabs, left to right.
    static constexpr std::array<ChartKind, 6> kTabs = {ChartKind::All,     ChartKind::Altitude,
                                                       ChartKind::Speed,   ChartKind::Energy,
                                                       ChartKind::Profile, ChartKind::Track};

    // `keeper` keeps the log shown and changed (it must outlive the window);
    // notices and failures go to `messages`; `map_image` lies under the
    // ground tracks. The table stays empty until reload().
    FrmRecord(LogKeeper& keeper, Messages& messages, QImage map_image = {}, QWidget* parent = nullptr);
    ~FrmRecord() override;

    // Reads the log again into the table (a damaged log set aside is told),
    // keeping the ticks of the runs still in it. While a name is being
    // edited the reading waits for the edit to end.
    void reload();
    // The runs in the table (their heads: no series).
    const std::vector<RunRecord>& runs() const { return runs_; }

    // The ticked runs' numbers in table order, and ticking one.
    std::vector<std::int64_t> ticked() const;
    void set_ticked(std::int64_t id, bool on);
    // What CSV and JSON save: the ticked runs' numbers, or none for all.
    std::vector<std::int64_t> export_ids() const;

    // The buttons.
    void tick_all(bool on);
    void delete_ticked();
    void save_csv();
    void save_json();
    void save_chart(bool svg);

    // The chart of the tab on show, null while no run is ticked.
    QWidget* current_chart() const;

    // The question before a deletion (true: go ahead) and the file dialog of
    // a save (the chosen path, empty when cancelled): Qt's dialogs unless
    // replaced (the tests answer them). Saves start in the user's documents
    // folder, and a path onto a file the programs read is refused
    // (base/ui/save_dialog.h) whoever answered.
    std::function<bool(const QString& text)> ask_yes_no;
    std::function<QString(const QString& title, const QString& filter, const QString& suggested)>
        ask_save_path;

    struct Ui {
        QTableWidget* table = nullptr;
        QTableView* frozenTicks = nullptr; // the tick column, kept in view over the table's left edge
        QPushButton *cmdAll = nullptr, *cmdNone = nullptr, *cmdDelete = nullptr, *cmdCsv = nullptr,
                    *cmdJson = nullptr;
        QLabel* lblRule = nullptr; // which runs CSV and JSON save
        QTabWidget* tabs = nullptr;
        QLabel* lblHint = nullptr; // under the charts
        QPushButton *cmdPng = nullptr, *cmdSvg = nullptr;
    };
    const Ui& ui() const { return ui_; }

  private:
    void build();
    void fill_table();
    void item_changed(QTableWidgetItem* item);
    void editor_closed();
    void show_result(const LogResult& r);
    const RunRecord* find(std::int64_t id) const;
    // The ticked runs' series asked for; every chart redrawn from them when
    // they come (the tab on show at once, the others when they are shown).
    void charts_changed();
    void charts_came(std::vector<RunRecord> runs);
    void show_tab(int index);
    void saved(const LogResult& r, const QString& path, const QString& also);
    QString choose_path(const QString& title, const QString& filter, const QString& suggested,
                        const QString& suffix);

    LogKeeper& keeper_;
    Messages& messages_;
    QImage map_;
    Ui ui_;
    QString hint_;                      // lblHint's text with every ticked run drawn
    std::vector<RunRecord> runs_;       // the table's runs, heads only
    std::vector<std::int64_t> row_ids_; // the run of each row
    std::set<std::int64_t> ticked_;
    std::vector<RunRecord> chart_runs_; // what the charts draw, thinned
    int charts_asked_ = 0;              // the latest request for chart_runs_: older answers are stale
    std::array<QPointer<QWidget>, kTabs.size()> charts_{};
    std::array<bool, kTabs.size()> stale_{};
    bool filling_ = false;        // the table is being filled: its changes are not the user's
    bool reload_waiting_ = false; // a reload came during an edit
};

} // namespace ruvo::record
