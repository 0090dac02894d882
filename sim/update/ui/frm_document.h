#pragma once
// frmDocument: the program's own document viewer, one window per document.
// Pages one under another with page navigation (buttons, a page box, Page
// Up/Down), zoom (fit to width, whole page, fixed steps, Ctrl + +/-), a text
// search that steps through the hits (Ctrl+F, Enter for the next hit), and
// the document's title in the caption.
#include <QPdfDocument>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPdfSearchModel;
class QPdfView;
class QSpinBox;
class QToolButton;

namespace ruvo::update {

class FrmDocument : public QWidget {
    Q_OBJECT
  public:
    explicit FrmDocument(QWidget* parent = nullptr);
    ~FrmDocument() override;

    // Opens the PDF at `path`; false when it cannot be read as one (the
    // window then shows nothing and is not to be shown).
    bool load(const QString& path);

    QString path() const { return path_; }
    // The document's title, else its file name: the window's caption.
    QString title() const { return windowTitle(); }
    int page_count() const { return doc_.pageCount(); }
    int current_page() const; // 0-based

    // Navigation and zoom, as the buttons do them.
    void go_to_page(int page); // 0-based, clamped to the document
    void next_page();
    void previous_page();
    void zoom_in();
    void zoom_out();
    qreal zoom_factor() const;

    // Searches for `text` and shows the first hit; next_hit() steps on,
    // wrapping at the end. The number of hits found so far.
    void search(const QString& text);
    void next_hit();
    int hit_count() const;
    int current_hit() const { return hit_; } // 0-based, -1 before the first

    struct Ui {
        QPdfView* view = nullptr;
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
    void build();
    void show_page(int page);
    void show_hits();
    void set_zoom_choice(int index);

    QPdfDocument doc_;
    QPdfSearchModel* search_ = nullptr;
    QString path_;
    int hit_ = -1;

    Ui ui_;
};

} // namespace ruvo::update
