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
    view_->setDocument(nullptr);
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
    cmdPrev_ = tool_button(this, QStringLiteral("◀"), QStringLiteral("前のページ (PageUp)"));
    cmdNext_ = tool_button(this, QStringLiteral("▶"), QStringLiteral("次のページ (PageDown)"));
    page_box_ = new QSpinBox(this);
    page_box_->setRange(1, 1);
    page_box_->setToolTip(QStringLiteral("ページ番号"));
    page_box_->setKeyboardTracking(false);
    lblPages_ = new QLabel(QStringLiteral("/ 0"), this);
    lblPages_->setFont(pgothic_font(9, false));
    cmdZoomOut_ = tool_button(this, QStringLiteral("－"), QStringLiteral("縮小 (Ctrl+-)"));
    cmdZoomIn_ = tool_button(this, QStringLiteral("＋"), QStringLiteral("拡大 (Ctrl++)"));
    cmbZoom_ = new QComboBox(this);
    cmbZoom_->setFont(pgothic_font(9, false));
    cmbZoom_->addItem(QStringLiteral("幅に合わせる"));
    cmbZoom_->addItem(QStringLiteral("ページ全体"));
    for (double f : kFactors)
        cmbZoom_->addItem(QStringLiteral("%1%").arg(int(f * 100)));
    cmbZoom_->setToolTip(QStringLiteral("表示倍率"));
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setPlaceholderText(QStringLiteral("検索 (Ctrl+F)"));
    txtSearch_->setClearButtonEnabled(true);
    txtSearch_->setMinimumWidth(160);
    cmdFind_ = tool_button(this, QStringLiteral("次を検索"), QStringLiteral("次の一致へ (Enter)"));
    lblHits_ = new QLabel(this);
    lblHits_->setFont(pgothic_font(9, false));
    lblHits_->setMinimumWidth(70);

    bar->addWidget(cmdPrev_);
    bar->addWidget(page_box_);
    bar->addWidget(lblPages_);
    bar->addWidget(cmdNext_);
    bar->addSpacing(12);
    bar->addWidget(cmdZoomOut_);
    bar->addWidget(cmbZoom_);
    bar->addWidget(cmdZoomIn_);
    bar->addStretch(1);
    bar->addWidget(txtSearch_);
    bar->addWidget(cmdFind_);
    bar->addWidget(lblHits_);

    view_ = new QPdfView(this);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setDocument(&doc_);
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
    layout->addWidget(view_, 1);

    connect(cmdPrev_, &QToolButton::clicked, this, &FrmDocument::previous_page);
    connect(cmdNext_, &QToolButton::clicked, this, &FrmDocument::next_page);
    connect(page_box_, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != current_page()) go_to_page(v - 1);
    });
    connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &FrmDocument::show_page);
    connect(cmdZoomIn_, &QToolButton::clicked, this, &FrmDocument::zoom_in);
    connect(cmdZoomOut_, &QToolButton::clicked, this, &FrmDocument::zoom_out);
    connect(cmbZoom_, &QComboBox::activated, this, &FrmDocument::set_zoom_choice);
    connect(txtSearch_, &QLineEdit::returnPressed, this, [this] {
        if (txtSearch_->text() != search_->searchString())
            search(txtSearch_->text());
        else
            next_hit();
    });
    connect(cmdFind_, &QToolButton::clicked, this, [this] {
        if (txtSearch_->text() != search_->searchString())
            search(txtSearch_->text());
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
    page_box_->setRange(1, doc_.pageCount());
    lblPages_->setText(QStringLiteral("/ %1").arg(doc_.pageCount()));
    show_page(0);
    return true;
}

int FrmDocument::current_page() const {
    return view_->pageNavigator()->currentPage();
}

void FrmDocument::go_to_page(int page) {
    if (doc_.pageCount() <= 0) return;
    page = std::clamp(page, 0, doc_.pageCount() - 1);
    view_->pageNavigator()->jump(page, QPointF(), view_->zoomFactor());
    show_page(page);
}

void FrmDocument::next_page() {
    go_to_page(current_page() + 1);
}
void FrmDocument::previous_page() {
    go_to_page(current_page() - 1);
}

void FrmDocument::show_page(int page) {
    const QSignalBlocker block(page_box_);
    page_box_->setValue(page + 1);
    cmdPrev_->setEnabled(page > 0);
    cmdNext_->setEnabled(page + 1 < doc_.pageCount());
}

qreal FrmDocument::zoom_factor() const {
    return view_->zoomFactor();
}

void FrmDocument::zoom_in() {
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    for (size_t i = 0; i < kFactors.size(); ++i)
        if (kFactors[i] > view_->zoomFactor() + 1e-6) return set_zoom_choice(int(i) + 2);
}

void FrmDocument::zoom_out() {
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    for (size_t i = kFactors.size(); i-- > 0;)
        if (kFactors[i] < view_->zoomFactor() - 1e-6) return set_zoom_choice(int(i) + 2);
}

void FrmDocument::set_zoom_choice(int index) {
    cmbZoom_->setCurrentIndex(index);
    if (index == kFitWidth) {
        view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    } else if (index == kFitPage) {
        view_->setZoomMode(QPdfView::ZoomMode::FitInView);
    } else {
        view_->setZoomMode(QPdfView::ZoomMode::Custom);
        view_->setZoomFactor(kFactors[size_t(index - 2)]);
    }
}

void FrmDocument::search(const QString& text) {
    if (txtSearch_->text() != text) txtSearch_->setText(text);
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
        lblHits_->clear();
        return;
    }
    if (n == 0) {
        show_hits();
        return;
    }
    hit_ = (hit_ + 1) % n;
    const QPdfLink link = search_->resultAtIndex(hit_);
    view_->pageNavigator()->jump(link.page(), link.location(), view_->zoomFactor());
    show_page(link.page());
    show_hits();
}

void FrmDocument::show_hits() {
    const int n = hit_count();
    if (search_->searchString().isEmpty())
        lblHits_->clear();
    else if (n == 0)
        lblHits_->setText(QStringLiteral("見つかりません"));
    else
        lblHits_->setText(QStringLiteral("%1 / %2 件").arg(std::max(hit_, 0) + 1).arg(n));
}

void FrmDocument::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_F) {
        txtSearch_->setFocus();
        txtSearch_->selectAll();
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
