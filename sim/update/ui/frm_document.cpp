/*
 * A window showing one PDF. load reads the file on a pool thread and passes the QPdfDocument back
 * through a shared LoadJob; take_loaded then gives it to the PageView and the QPdfSearchModel and
 * enables the toolbar. Paging goes through the view's page navigator, whose page-change signal
 * keeps the page box and arrows in step. Zoom steps pick from a fixed factor list relative to the
 * zoom shown. Search runs in timer ticks of about kSearchSliceMs, gathering hits page by page into
 * hits_, with hit_ the selected one.
 */
#include "frm_document.h"

#include "base/ui/look.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPdfPageNavigator>
#include <QPdfSearchModel>
#include <QScreen>
#include <QSpinBox>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <mutex>

namespace ruvo::update {

namespace {

// The zoom list: the two fitting modes, then fixed factors.
constexpr int kFitWidth = 0, kFitPage = 1;
// In the combo box, kFactors[i] sits at index i + 2, after the two fit modes; for example, 1.0 is
// index 4.
constexpr std::array<double, 7> kFactors = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};

// The search's share of the window's time: pages are searched for this long,
// ms, then the window's events have their turn.
constexpr qint64 kSearchSliceMs = 15;

// Parented to the window, so Qt deletes the button along with it.
QToolButton* tool_button(QWidget* parent, const QString& text, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setFont(pgothic_font(9, true));
    b->setAutoRaise(false);
    return b;
}

} // namespace

// A read on the worker thread and the window that waits for it. The worker
// hands the document over under the lock, moved to the window's thread; a
// window closed first marks the job abandoned under the same lock, and the
// worker then deletes the document itself, in the thread that made it.
struct FrmDocument::LoadJob {
    std::mutex mutex;
    // Set by the destructor under the mutex; once it is true, the worker keeps its document and
    // deletes it.
    bool abandoned = false;
    QPdfDocument* document = nullptr; // read, not yet taken by the window
};

FrmDocument::FrmDocument(QWidget* parent) : QWidget(parent) {
    // Closing, Escape included, deletes the window, which runs the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
}

// Taking the lock means the worker has either already handed over its document, which is deleted
// here, or will find the job abandoned.
FrmDocument::~FrmDocument() {
    if (job_) {
        const std::lock_guard lock(job_->mutex);
        job_->abandoned = true;
        delete job_->document; // handed over but not taken: it lives in this thread now
        job_->document = nullptr;
    }
    // The view and the search read the document: let go of it before it goes.
    search_timer_->stop();
    // doc_ is a member destroyed only after this body, so the document is still alive during these
    // calls.
    ui_.view->setDocument(nullptr);
    search_->setDocument(nullptr);
}

void FrmDocument::build() {
    // An A4 page across, as tall as the screen allows.
    QSize size(760, 900);
    // The default size is capped to the screen's free area less a 40×60 margin; on a free area of
    // 1366×728, that gives 760×668.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    resize(size);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    bar->setSpacing(4);
    ui_.cmdPrev = tool_button(this, QStringLiteral("◀"), QStringLiteral("前のページ (PageUp)"));
    ui_.cmdNext = tool_button(this, QStringLiteral("▶"), QStringLiteral("次のページ (PageDown)"));
    ui_.page_box = new QSpinBox(this);
    // One page until take_loaded sets the document's page count.
    ui_.page_box->setRange(1, 1);
    ui_.page_box->setToolTip(QStringLiteral("ページ番号"));
    // valueChanged fires only on Enter or focus loss, not on each digit typed.
    ui_.page_box->setKeyboardTracking(false);
    ui_.lblPages = new QLabel(QStringLiteral("/ 0"), this);
    ui_.lblPages->setFont(pgothic_font(9, false));
    ui_.cmdZoomOut = tool_button(this, QStringLiteral("－"), QStringLiteral("縮小 (Ctrl+-)"));
    ui_.cmdZoomIn = tool_button(this, QStringLiteral("＋"), QStringLiteral("拡大 (Ctrl++)"));
    ui_.cmbZoom = new QComboBox(this);
    ui_.cmbZoom->setFont(pgothic_font(9, false));
    ui_.cmbZoom->addItem(QStringLiteral("幅に合わせる"));
    ui_.cmbZoom->addItem(QStringLiteral("ページ全体"));
    for (double f : kFactors)
        ui_.cmbZoom->addItem(QStringLiteral("%1%").arg(int(f * 100)));
    ui_.cmbZoom->setToolTip(QStringLiteral("表示倍率"));
    ui_.txtSearch = new QLineEdit(this);
    ui_.txtSearch->setPlaceholderText(QStringLiteral("検索 (Ctrl+F)"));
    ui_.txtSearch->setClearButtonEnabled(true);
    ui_.txtSearch->setMinimumWidth(160);
    ui_.cmdFind = tool_button(this, QStringLiteral("次を検索"), QStringLiteral("次の一致へ (Enter)"));
    ui_.lblHits = new QLabel(this);
    ui_.lblHits->setFont(pgothic_font(9, false));
    ui_.lblHits->setMinimumWidth(70);

    bar->addWidget(ui_.cmdPrev);
    bar->addWidget(ui_.page_box);
    bar->addWidget(ui_.lblPages);
    bar->addWidget(ui_.cmdNext);
    bar->addSpacing(12);
    bar->addWidget(ui_.cmdZoomOut);
    bar->addWidget(ui_.cmbZoom);
    bar->addWidget(ui_.cmdZoomIn);
    bar->addStretch(1);
    bar->addWidget(ui_.txtSearch);
    bar->addWidget(ui_.cmdFind);
    bar->addWidget(ui_.lblHits);

    ui_.view = new PageView(this);
    ui_.view->setPageMode(QPdfView::PageMode::MultiPage);
    ui_.view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    search_ = new QPdfSearchModel(this);
    search_timer_ = new QTimer(this);
    search_timer_->setInterval(0);
    connect(search_timer_, &QTimer::timeout, this, &FrmDocument::search_some_pages);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(ui_.view, 1);

    connect(ui_.cmdPrev, &QToolButton::clicked, this, &FrmDocument::previous_page);
    connect(ui_.cmdNext, &QToolButton::clicked, this, &FrmDocument::next_page);
    // The box counts from 1 and the navigator from 0; the check skips a jump to the page already
    // shown.
    connect(ui_.page_box, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != current_page()) go_to_page(v - 1);
    });
    // Scrolling and jumps alike change the current page, so the box and arrows follow either one.
    connect(ui_.view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &FrmDocument::show_page);
    connect(ui_.cmdZoomIn, &QToolButton::clicked, this, &FrmDocument::zoom_in);
    connect(ui_.cmdZoomOut, &QToolButton::clicked, this, &FrmDocument::zoom_out);
    // activated fires only on the user's choice, not on setCurrentIndex in set_zoom_choice, so the
    // two do not call each other.
    connect(ui_.cmbZoom, &QComboBox::activated, this, &FrmDocument::set_zoom_choice);
    connect(ui_.txtSearch, &QLineEdit::returnPressed, this, &FrmDocument::find_clicked);
    connect(ui_.cmdFind, &QToolButton::clicked, this, &FrmDocument::find_clicked);
    set_controls_enabled(false);
}

void FrmDocument::set_controls_enabled(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui_.cmdPrev, ui_.cmdNext, ui_.page_box, ui_.cmdZoomIn,
                                         ui_.cmdZoomOut, ui_.cmbZoom, ui_.txtSearch, ui_.cmdFind})
        w->setEnabled(on);
}

void FrmDocument::load(const QString& path) {
    // A load already pending makes a second call do nothing.
    if (job_) return; // one document a window
    path_ = path;
    state_ = State::Loading;
    setWindowTitle(QFileInfo(path).fileName());
    ui_.lblPages->setText(QStringLiteral("読み込み中…"));
    auto job = std::make_shared<LoadJob>();
    job_ = job;
    QThread* const window_thread = thread();
    FrmDocument* const window = this;
    // The lambda holds its own shared_ptr, so the job lives as long as either side still needs it.
    QThreadPool::globalInstance()->start([job, path, window_thread, window] {
        auto doc = std::make_unique<QPdfDocument>();
        // A failed read or a document with no pages leaves doc null, which take_loaded reports as
        // a failure.
        if (doc->load(path) != QPdfDocument::Error::None || doc->pageCount() <= 0) doc.reset();
        const std::lock_guard lock(job->mutex);
        if (job->abandoned) return; // the document goes here, in its own thread
        if (doc) {
            // A QObject made on the pool thread belongs to that thread, so ownership passes only
            // after the move to the window's thread.
            doc->moveToThread(window_thread);
            job->document = doc.release();
        }
        // Delivered unless the window is deleted first (then it holds the
        // lock until it has marked the job abandoned, so it is alive here).
        QMetaObject::invokeMethod(
            window, [window] { window->take_loaded(); }, Qt::QueuedConnection);
    });
}

void FrmDocument::take_loaded() {
    // A null job_ means there is nothing to take, so the call returns at once.
    if (!job_) return;
    {
        const std::lock_guard lock(job_->mutex);
        doc_.reset(job_->document);
        job_->document = nullptr;
    }
    // The worker's own copy keeps the job alive until the worker finishes.
    job_.reset();
    if (!doc_) {
        state_ = State::Failed;
        ui_.lblPages->setText(QStringLiteral("読めない文書です"));
        if (on_loaded) on_loaded(false);
        return;
    }
    ui_.view->setDocument(doc_.get());
    search_->setDocument(doc_.get());
    // The title comes from the document's metadata, trimmed, with the file name used when it is
    // empty.
    QString title = doc_->metaData(QPdfDocument::MetaDataField::Title).toString().trimmed();
    if (title.isEmpty()) title = QFileInfo(path_).fileName();
    setWindowTitle(title);
    ui_.page_box->setRange(1, doc_->pageCount());
    ui_.lblPages->setText(QStringLiteral("/ %1").arg(doc_->pageCount()));
    state_ = State::Ready;
    set_controls_enabled(true);
    // Sets the page box and arrows now that the state is Ready; before this they were disabled.
    show_page(0);
    if (on_loaded) on_loaded(true);
}

int FrmDocument::page_count() const {
    return doc_ ? doc_->pageCount() : 0;
}

int FrmDocument::current_page() const {
    return ui_.view->pageNavigator()->currentPage();
}

void FrmDocument::go_to_page(int page) {
    if (page_count() <= 0) return;
    // Clamping keeps paging within the document: page 7 of a five-page document goes to 4, and -1
    // goes to 0, so paging back on the first page stays there.
    page = std::clamp(page, 0, page_count() - 1);
    // The navigator scrolls the view when the page changes; the page's top
    // is brought up as well when it is the current page already.
    ui_.view->pageNavigator()->jump(page, QPointF(), ui_.view->zoomFactor());
    ui_.view->show_page_top(page);
    // The navigator signals only on a change, so the box and arrows are also updated directly.
    show_page(current_page());
}

void FrmDocument::next_page() {
    go_to_page(current_page() + 1);
}
void FrmDocument::previous_page() {
    go_to_page(current_page() - 1);
}

void FrmDocument::show_page(int page) {
    // Without the blocker, setValue would fire the page box's valueChanged handler.
    const QSignalBlocker block(ui_.page_box);
    ui_.page_box->setValue(page + 1);
    ui_.cmdPrev->setEnabled(state_ == State::Ready && page > 0);
    ui_.cmdNext->setEnabled(state_ == State::Ready && page + 1 < page_count());
}

qreal FrmDocument::zoom_factor() const {
    return ui_.view->shown_zoom();
}

// The steps go from the zoom shown, so that a step from fit-to-width is a
// step from what the reader sees.
void FrmDocument::zoom_in() {
    const qreal shown = zoom_factor();
    for (size_t i = 0; i < kFactors.size(); ++i)
        if (kFactors[i] > shown + 1e-3) return set_zoom_choice(int(i) + 2);
}

void FrmDocument::zoom_out() {
    // Scans downward: shown 0.6 gives 0.5, and at 0.5 or below nothing changes.
    const qreal shown = zoom_factor();
    for (size_t i = kFactors.size(); i-- > 0;)
        if (kFactors[i] < shown - 1e-3) return set_zoom_choice(int(i) + 2);
}

void FrmDocument::set_zoom_choice(int index) {
    // The combo box is set here too, so a step from the keys or buttons shows in the list.
    ui_.cmbZoom->setCurrentIndex(index);
    if (index == kFitWidth)
        ui_.view->set_zoom(QPdfView::ZoomMode::FitToWidth);
    else if (index == kFitPage)
        ui_.view->set_zoom(QPdfView::ZoomMode::FitInView);
    else
        ui_.view->set_zoom(QPdfView::ZoomMode::Custom, kFactors[size_t(index - 2)]);
}

// New text starts a search; the same text moves to the next hit.
void FrmDocument::find_clicked() {
    if (ui_.txtSearch->text() != search_->searchString())
        search(ui_.txtSearch->text());
    else
        next_hit();
}

void FrmDocument::search(const QString& text) {
    if (ui_.txtSearch->text() != text) ui_.txtSearch->setText(text);
    search_->setSearchString(text);
    hits_.clear();
    hit_ = -1;
    next_search_page_ = 0;
    ui_.view->set_marks({});
    // A search runs only with a loaded document and non-empty text; the timer's zero interval runs
    // a slice whenever the event loop is free.
    searching_ = state_ == State::Ready && !text.isEmpty();
    if (searching_)
        search_timer_->start();
    else
        search_timer_->stop();
    show_hits();
}

void FrmDocument::search_some_pages() {
    QElapsedTimer slice;
    slice.start();
    const int n = page_count();
    const qsizetype before = hits_.size();
    // The time is checked before each page, so each tick searches at least one page, and hits stay
    // in page order.
    while (next_search_page_ < n && slice.elapsed() < kSearchSliceMs) {
        const int page = next_search_page_++;
        for (const QPdfLink& hit : search_->resultsOnPage(page))
            hits_.append({page, hit.rectangles()});
    }
    if (next_search_page_ >= n) {
        searching_ = false;
        search_timer_->stop();
    }
    // The first hits select hit 0 and scroll to it; next_hit redraws the marks and label itself.
    if (hit_ < 0 && !hits_.isEmpty()) {
        next_hit();
        return;
    }
    // The marks are redrawn only when this slice found new hits.
    if (hits_.size() != before) ui_.view->set_marks(hits_, hit_);
    show_hits();
}

void FrmDocument::next_hit() {
    if (hits_.isEmpty()) {
        show_hits();
        return;
    }
    // Wraps around: with three hits, hit 2 goes to 0.
    hit_ = (hit_ + 1) % int(hits_.size());
    const PageView::Mark& hit = hits_[hit_];
    QRectF all;
    // A hit may cover several rectangles, for example across lines, so their union is brought into
    // view.
    for (const QRectF& r : hit.rects)
        all = all.united(r);
    ui_.view->bring_into_view(hit.page, all);
    ui_.view->set_marks(hits_, hit_);
    show_hits();
}

void FrmDocument::show_hits() {
    const int n = hit_count();
    if (search_->searchString().isEmpty() || state_ != State::Ready)
        ui_.lblHits->clear();
    else if (searching_ && n == 0)
        ui_.lblHits->setText(QStringLiteral("検索中…"));
    else if (searching_)
        ui_.lblHits->setText(QStringLiteral("%1 / %2 件 検索中…").arg(std::max(hit_, 0) + 1).arg(n));
    else if (n == 0)
        ui_.lblHits->setText(QStringLiteral("見つかりません"));
    else
        ui_.lblHits->setText(QStringLiteral("%1 / %2 件").arg(std::max(hit_, 0) + 1).arg(n));
}

void FrmDocument::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_F) {
        ui_.txtSearch->setFocus();
        ui_.txtSearch->selectAll();
    } else if (ctrl && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)) {
        zoom_in();
    } else if (ctrl && event->key() == Qt::Key_Minus) {
        zoom_out();
    } else if (event->key() == Qt::Key_PageDown) {
        next_page();
    } else if (event->key() == Qt::Key_PageUp) {
        previous_page();
    } else if (event->key() == Qt::Key_Escape) {
        close();
    } else {
        // Keys not handled here go to QWidget's handling.
        QWidget::keyPressEvent(event);
    }
}

} // namespace ruvo::update
