#pragma once
// frmOrbit "Ruvo-SAT (orbit)": the side view of the whole ascent read from the
// trajectory file, replayed row by row on its start button.
#include "replay/replay_state.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace ruvo {
class Messages;
class PictureWidget;
class ShapeWidget;
class LineWidget;
} // namespace ruvo

namespace ruvo::replay {

class FrmOrbit : public QWidget {
    Q_OBJECT
  public:
    // `st` and `messages` outlive the window.
    FrmOrbit(ReplayState& st, Messages& messages, QWidget* parent = nullptr);

    // The start of the program up to showing the window: reads the file at
    // `path`, derives the columns, sets the scale and plots the ascent. On a
    // failure it shows the error box, which names the file, and returns
    // false; the program then ends. A file dropped on the window is loaded
    // the same way, the replay starting over; one that fails leaves the
    // flight on show.
    bool load(const QString& path);

    // A tick of the replay timer: shows the next row.
    void tick();

    int current_row() const { return row_; }
    const QTimer& timer() const { return tmrOrbit_; }
    PictureWidget& picture() { return *picOrbit_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void start_clicked();
    void close_clicked();
    QLabel* make_label(const QString& name, int x, int y, int w, const QFont& font);

    ReplayState& st_;
    Messages& messages_;
    int row_ = 0; // the row shown last, 0 before the first

    PictureWidget* picOrbit_;
    LineWidget* linX_;
    LineWidget* linY_;
    ShapeWidget* shaSAT1_;
    ShapeWidget* shaSAT2_;
    QLabel* lblCM_[3];
    QLabel* lblT_;
    QLabel* lblY_;
    QLabel* lblA_;
    QLabel* lblX_;
    QLabel* lblV_;
    QLabel* lblE_;
    QLabel* lblEL_;
    QPushButton* cmdStart_;
    QPushButton* cmdClose_;
    QTimer tmrOrbit_;
};

} // namespace ruvo::replay
