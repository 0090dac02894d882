#pragma once
// frmThrust of vexaro, "ﾛｹｯﾄ噴射実験ｼﾐｭﾚｰｼｮﾝ": the thrust chart and the five
// sliders (only the mass can be stepped; the other four show what the search
// sets), the progress bar, and the commands "jet exp" (the search, or the
// Multi Task launch), "cancel", "quit", "help" and "version".
//
// The search runs on worker threads; a timer on the window thread feeds the
// progress bar and, once the workers have stopped, shows the result, so the
// window answers throughout.
#include "thrustlab/lab_state.h"
#include "thrustlab/search.h"
#include "thrustlab/version_text.h"

#include "base/ports.h"
#include "base/ui/look.h"
#include "base/ui/picture_widget.h"
#include "base/ui/shape_widget.h"
#include "sim/thrust/rocket_sliders.h"
#include "sim/thrust/ui/chart_area.h"
#include "sim/thrust/ui/slider_box.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ruvo::lab {

// What the window reaches outside itself.
struct LabHooks {
    // Ends the program (quit, the frame's close, after a Multi Task launch).
    // Empty: the application's event loop is left.
    std::function<void()> end_program;
    // Shows the help text file; false when it could not. Empty: the
    // program's own read-only text window (show_help_text).
    std::function<bool(const QString& path)> open_document;
    // Narrows the grid before a search starts (the tests fly a part of it).
    std::function<void(SearchSetup&)> shape_setup;
    int threads = 0;  // search threads, 0: one per core
    int poll_ms = 50; // progress bar refresh
};

class FrmThrust : public QWidget {
    Q_OBJECT
  public:
    // The window's load: altitude 0, the default rocket with the mass as the
    // start set it, the chart drawn.
    FrmThrust(LabState& state, Messages& messages, Launcher& launcher, LabHooks hooks = {},
              QWidget* parent = nullptr);
    ~FrmThrust() override;

    // The redraw of the chart, the slider marks and the labels.
    void thrustset();
    // True from "jet exp" until the search's result has been shown.
    bool searching() const { return static_cast<bool>(run_); }
    // The search in progress, for the tests; null when idle.
    const SearchRun* run() const { return run_.get(); }

    // ---- Controls, under their names.
    struct Ui {
        thrust::ChartArea chart; // the chart area and what lies on it
        PictureWidget* picStatus = nullptr;
        std::array<QLabel*, thrust::kSliderCount> captions{};
        std::array<ValueLabel*, thrust::kSliderCount> values{};
        std::array<thrust::SliderBox*, thrust::kSliderCount> sliders{};
        QPushButton *cmdJet = nullptr, *cmdCancel = nullptr, *cmdQuit = nullptr, *cmdHelp = nullptr,
                    *cmdVersion = nullptr;
        QCheckBox* chkMT = nullptr;

        thrust::SliderBox* slider(thrust::Slider s) const { return sliders[static_cast<size_t>(s)]; }
        ValueLabel* value_label(thrust::Slider s) const { return values[static_cast<size_t>(s)]; }
    };
    // The controls, for tests.
    const Ui& ui() const { return ui_; }

  signals:
    // The search has ended and its result (if any) has been shown and written.
    void search_ended();

  public slots:
    void jet_clicked();
    void cancel_clicked();
    void quit_clicked();
    void help_clicked();
    void version_clicked();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void build();
    void build_chart();
    void slider_clicked(thrust::Slider s);
    void slider_typed(thrust::Slider s, char key);
    void slider_dragged(thrust::Slider s, double fraction);
    void poll();
    void draw_progress(std::int64_t count);
    void finish();
    void restore_before();
    void end_program();

    LabState& state_;
    Messages& messages_;
    Launcher& launcher_;
    LabHooks hooks_;

    Ui ui_;

    std::unique_ptr<SearchRun> run_;
    QTimer poll_timer_;
    thrust::Rocket before_{}; // the five values when the search started
    double drawn_ = 0;        // progress drawn so far, px
    bool ended_ = false;
};

} // namespace ruvo::lab
