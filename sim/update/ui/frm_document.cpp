#include "frm_document.h"

#include "base/ui/look.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPdfPageNavigator>
#include <QPdfSearchModel>
#include <QPdfView>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace ruvo::update {

namespace {

// The zoom list: the two fitting modes, then fixed factors.
constexpr int kFitWidth = 0, kFitPage = 1;
constexpr std::array<double, 7> kFactors = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};

QToolButton* tool_button(QWidget* parent, const QString& text, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setFont(pgothic_font(9, true));
    b->setAutoRaise(false);
    return b;
}

} // namespace

FrmDocument::FrmDocument(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    build();
}

FrmDocument::~FrmDocument() {
    // The view and the search read the document: let go of it before it goes.
    ui_.view->setDocument(nullptr);
    search_->setDocument(nullptr);
}

void FrmDocument::build() {
    // An A4 page across, as tall as the screen allows.
    QSize size(760, 900);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    resize(size);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    bar->setSpacing(4);
    ui_.cmdPrev = tool_button(this, QStringLiteral("◀"), QStringLiteral("前のページ (PageUp)"));
    ui_.cmdNext = tool_button(this, QStringLiteral("▶"), QStringLiteral("次のページ (PageDown)"));
    ui_.page_box = new QSpinBox(this);
    ui_.page_box->setRange(1, 1);
    ui_.page_box->setToolTip(QStringLiteral("ページ番号"));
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

    ui_.view = new QPdfView(this);
    ui_.view->setPageMode(QPdfView::PageMode::MultiPage);
    ui_.view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    ui_.view->setDocument(&doc_);
    search_ = new QPdfSearchModel(this);
    search_->setDocument(&doc_);
    // The search goes through the pages in the background: the first hit is
    // shown as soon as it is found, and the count follows.
    connect(search_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (hit_ < 0)
            next_hit();
        else
            show_hits();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(ui_.view, 1);

    connect(ui_.cmdPrev, &QToolButton::clicked, this, &FrmDocument::previous_page);
    connect(ui_.cmdNext, &QToolButton::clicked, this, &FrmDocument::next_page);
    connect(ui_.page_box, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != current_page()) go_to_page(v - 1);
    });
    connect(ui_.view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &FrmDocument::show_page);
    connect(ui_.cmdZoomIn, &QToolButton::clicked, this, &FrmDocument::zoom_in);
    connect(ui_.cmdZoomOut, &QToolButton::clicked, this, &FrmDocument::zoom_out);
    connect(ui_.cmbZoom, &QComboBox::activated, this, &FrmDocument::set_zoom_choice);
    connect(ui_.txtSearch, &QLineEdit::returnPressed, this, [this] {
        if (ui_.txtSearch->text() != search_->searchString())
            search(ui_.txtSearch->text());
        else
            next_hit();
    });
    connect(ui_.cmdFind, &QToolButton::clicked, this, [this] {
        if (ui_.txtSearch->text() != search_->searchString())
            search(ui_.txtSearch->text());
        else
            next_hit();
    });
}

bool FrmDocument::load(const QString& path) {
    path_ = path;
    if (doc_.load(path) != QPdfDocument::Error::None || doc_.pageCount() <= 0) return false;
    QString title = doc_.metaData(QPdfDocument::MetaDataField::Title).toString().trimmed();
    if (title.isEmpty()) title = QFileInfo(path).fileName();
    setWindowTitle(title);
    ui_.page_box->setRange(1, doc_.pageCount());
    ui_.lblPages->setText(QStringLiteral("/ %1").arg(doc_.pageCount()));
    show_page(0);
    return true;
}

int FrmDocument::current_page() const {
    return ui_.view->pageNavigator()->currentPage();
}

void FrmDocument::go_to_page(int page) {
    if (doc_.pageCount() <= 0) return;
    page = std::clamp(page, 0, doc_.pageCount() - 1);
    ui_.view->pageNavigator()->jump(page, QPointF(), ui_.view->zoomFactor());
    show_page(page);
}

void FrmDocument::next_page() {
    go_to_page(current_page() + 1);
}
void FrmDocument::previous_page() {
    go_to_page(current_page() - 1);
}

void FrmDocument::show_page(int page) {
    const QSignalBlocker block(ui_.page_box);
    ui_.page_box->setValue(page + 1);
    ui_.cmdPrev->setEnabled(page > 0);
    ui_.cmdNext->setEnabled(page + 1 < doc_.pageCount());
}

qreal FrmDocument::zoom_factor() const {
    return ui_.view->zoomFactor();
}

void FrmDocument::zoom_in() {
    ui_.view->setZoomMode(QPdfView::ZoomMode::Custom);
    for (size_t i = 0; i < kFactors.size(); ++i)
        if (kFactors[i] > ui_.view->zoomFactor() + 1e-6) return set_zoom_choice(int(i) + 2);
}

void FrmDocument::zoom_out() {
    ui_.view->setZoomMode(QPdfView::ZoomMode::Custom);
    for (size_t i = kFactors.size(); i-- > 0;)
        if (kFactors[i] < ui_.view->zoomFactor() - 1e-6) return set_zoom_choice(int(i) + 2);
}

void FrmDocument::set_zoom_choice(int index) {
    ui_.cmbZoom->setCurrentIndex(index);
    if (index == kFitWidth) {
        ui_.view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    } else if (index == kFitPage) {
        ui_.view->setZoomMode(QPdfView::ZoomMode::FitInView);
    } else {
        ui_.view->setZoomMode(QPdfView::ZoomMode::Custom);
        ui_.view->setZoomFactor(kFactors[size_t(index - 2)]);
    }
}

void FrmDocument::search(const QString& text) {
    if (ui_.txtSearch->text() != text) ui_.txtSearch->setText(text);
    search_->setSearchString(text);
    hit_ = -1;
    next_hit();
}

int FrmDocument::hit_count() const {
    return search_->rowCount({});
}

void FrmDocument::next_hit() {
    const int n = hit_count();
    if (search_->searchString().isEmpty()) {
        ui_.lblHits->clear();
        return;
    }
    if (n == 0) {
        show_hits();
        return;
    }
    hit_ = (hit_ + 1) % n;
    const QPdfLink link = search_->resultAtIndex(hit_);
    ui_.view->pageNavigator()->jump(link.page(), link.location(), ui_.view->zoomFactor());
    show_page(link.page());
    show_hits();
}

void FrmDocument::show_hits() {
    const int n = hit_count();
    if (search_->searchString().isEmpty())
        ui_.lblHits->clear();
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
        QWidget::keyPressEvent(event);
    }
}

} // namespace ruvo::update
