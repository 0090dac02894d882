#pragma once
// frmDocument: the program's own document viewer, one window per document.
// Pages one under another with page navigation (buttons, a page box, Page
// Up/Down), zoom (fit to width, whole page, fixed steps, Ctrl + +/-) that
// keeps the reader's page and place, a text search that marks its hits and
// steps through them (Ctrl+F, Enter for the next hit), and the document's
// title in the caption.
//
// A document is read on a worker thread: a large or damaged file can take
// the PDF library seconds, and the window (and every other window of the
// program) stays usable meanwhile. Until it is read the window says
// "読み込み中…" and its controls wait.
//
// The search goes through the pages a few at a time between the window's
// events: the first hit is shown as soon as it is found, the label says
// "検索中…" while pages remain, and "見つかりません" only once every page
// has been searched without a hit.
#include "page_view.h"

#include <QPdfDocument>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPdfSearchModel;
class QSpinBox;
class QTimer;
class QToolButton;

namespace ruvo::update {

class FrmDocument : public QWidget {
    Q_OBJECT
  public:
    explicit FrmDocument(QWidget* parent = nullptr);
    ~FrmDocument() override;

    // Starts reading the PDF at `path`. Once read, the window shows its first
    // page and its title, then on_loaded(true); a file that cannot be read
    // as a PDF of at least one page gives on_loaded(false), and the window
    // shows nothing. Either comes from the window's event loop, never from
    // inside load().
    void load(const QString& path);
    std::function<void(bool ok)> on_loaded;

    enum class State { Empty, Loading, Ready, Failed };
    State state() const { return state_; }

    QString path() const { return path_; }
    // The document's title, else its file name: the window's caption.
    QString title() const { return windowTitle(); }
    int page_count() const;
    int current_page() const; // 0-based, the page under the reading line

    // Navigation and zoom, as the buttons do them.
    void go_to_page(int page); // 0-based, clamped to the document
    void next_page();
    void previous_page();
    void zoom_in();
    void zoom_out();
    // The zoom shown (in the fitting modes too): 1 is the page's size in
    // points at the screen's resolution.
    qreal zoom_factor() const;

    // Searches for `text` (case aside) and shows the first hit once found;
    // next_hit() steps on, wrapping at the end.
    void search(const QString& text);
    void next_hit();
    int hit_count() const { return int(hits_.size()); } // found so far
    bool searching() const { return searching_; }
    int current_hit() const { return hit_; } // 0-based, -1 before the first

    struct Ui {
        PageView* view = nullptr;
        QToolButton *cmdPrev = nullptr, *cmdNext = nullptr, *cmdZoomIn = nullptr, *cmdZoomOut = nullptr,
                    *cmdFind = nullptr;
        QSpinBox* page_box = nullptr;
        QLabel* lblPages = nullptr;
        QLabel* lblHits = nullptr;
        QComboBox* cmbZoom = nullptr;
        QLineEdit* txtSearch = nullptr;
    };
    // The controls, for tests.
    const Ui& ui() const { return ui_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct LoadJob;

    void build();
    void take_loaded();
    void set_controls_enabled(bool on);
    void show_page(int page);
    void show_hits();
    void set_zoom_choice(int index);
    void find_clicked();
    void search_some_pages();

    std::unique_ptr<QPdfDocument> doc_;
    std::shared_ptr<LoadJob> job_; // the read under way
    State state_ = State::Empty;
    QString path_;

    QPdfSearchModel* search_ = nullptr;
    QTimer* search_timer_ = nullptr;
    int next_search_page_ = 0;
    bool searching_ = false;
    QList<PageView::Mark> hits_; // in page order
    int hit_ = -1;

    Ui ui_;
};

} // namespace ruvo::update
