// The document viewer and the opener behind help and explan.
#include "base/testing/recorders.h"
#include "sim/update/ui/frm_document.h"
#include "sim/update/ui/qt_document_opener.h"
#include "test_pdf.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfPageNavigator>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QToolButton>
#include <QtTest>

using namespace ruvo::update;
using ruvo::testing::write_test_pdf;

namespace {

// The combo box's entries: the two fitting modes, then the fixed factors.
constexpr int kFitWidth = 0, kFitPage = 1, k50 = 2, k75 = 3, k100 = 4, k125 = 5, k200 = 7;

bool wait_ready(FrmDocument& w) {
    return QTest::qWaitFor([&] { return w.state() != FrmDocument::State::Loading; }, 10000) &&
           w.state() == FrmDocument::State::Ready;
}

// Loads `path` and shows the window at `size`; false when either fails.
bool show_document(FrmDocument& w, const QString& path, QSize size) {
    w.load(path);
    if (!wait_ready(w)) return false;
    w.resize(size);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

void choose_zoom(FrmDocument& w, int index) {
    QComboBox* zoom = w.ui().cmbZoom;
    zoom->setCurrentIndex(index);
    emit zoom->activated(index);
}

// The point of the page under the reading line, with the page.
QString describe(const PageView::Place& p) {
    return QStringLiteral("page %1 at (%2, %3) pt")
        .arg(p.page)
        .arg(p.point.x(), 0, 'f', 1)
        .arg(p.point.y(), 0, 'f', 1);
}

} // namespace

class FrmDocumentTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        pdf_ = dir_.filePath("three.pdf");
        QVERIFY(write_test_pdf(pdf_, QStringLiteral("軌道の形"),
                               {QStringLiteral("first page"), QStringLiteral("second page"),
                                QStringLiteral("Kepler third law")}));
        // Twelve pages, one word found only on the tenth.
        QStringList pages;
        for (int i = 1; i <= 12; ++i)
            pages << (i == 10 ? QStringLiteral("perigee and apogee") : QStringLiteral("page %1").arg(i));
        twelve_ = dir_.filePath("twelve.pdf");
        QVERIFY(write_test_pdf(twelve_, QStringLiteral("twelve"), pages));
        manual_ = QStringLiteral(RUVO_DOCS_DIR "/manual/ruvosat.pdf");
        QVERIFY2(QFile::exists(manual_), qPrintable(manual_));
    }

    void cleanupTestCase() {
        // Reads still under way end before the documents they read go.
        QThreadPool::globalInstance()->waitForDone();
    }

    // The document is read in the background: load() returns at once with
    // the window waiting, and the pages come from the window's event loop.
    void loadsInTheBackgroundThenShowsTheDocument() {
        FrmDocument w;
        QList<bool> reported;
        w.on_loaded = [&](bool ok) { reported << ok; };
        w.load(pdf_);
        QCOMPARE(w.state(), FrmDocument::State::Loading);
        QCOMPARE(w.windowTitle(), QStringLiteral("three.pdf"));
        QCOMPARE(w.ui().lblPages->text(), QStringLiteral("読み込み中…"));
        QVERIFY(!w.ui().txtSearch->isEnabled());
        QVERIFY(!w.ui().cmbZoom->isEnabled());
        QVERIFY(reported.isEmpty());
        QVERIFY(wait_ready(w));
        QCOMPARE(reported, QList<bool>{true});
        QCOMPARE(w.windowTitle(), QStringLiteral("軌道の形"));
        QCOMPARE(w.ui().lblPages->text(), QStringLiteral("/ 3"));
        QVERIFY(w.ui().txtSearch->isEnabled());

        // A file that starts like a PDF but is none.
        const QString damaged = dir_.filePath("damaged.pdf");
        {
            QFile f(damaged);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n1 0 obj << /Type /Catalog >>\nnothing more\n");
        }
        FrmDocument bad;
        bad.on_loaded = [&](bool ok) { reported << ok; };
        bad.load(damaged);
        QVERIFY(!wait_ready(bad));
        QCOMPARE(bad.state(), FrmDocument::State::Failed);
        QCOMPARE(reported, (QList<bool>{true, false}));
        QCOMPARE(bad.page_count(), 0);
    }

    // A window closed while its document is read: the read ends on its own
    // and nothing is left behind (the sanitizer build would see a leak).
    void closedWhileLoading() {
        for (int i = 0; i < 4; ++i) {
            auto* w = new FrmDocument;
            w->load(manual_);
            if (i % 2) QTest::qWait(i); // at different points of the read
            delete w;
        }
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    void titlePagesAndNavigation() {
        FrmDocument w;
        w.load(pdf_);
        QVERIFY(wait_ready(w));
        QCOMPARE(w.page_count(), 3);
        QCOMPARE(w.ui().page_box->maximum(), 3);
        QCOMPARE(w.current_page(), 0);
        w.next_page();
        QCOMPARE(w.current_page(), 1);
        QCOMPARE(w.ui().page_box->value(), 2);
        w.go_to_page(99); // clamped to the last page
        QCOMPARE(w.current_page(), 2);
        w.next_page();
        QCOMPARE(w.current_page(), 2);
        w.ui().page_box->setValue(1); // typed into the page box
        QCOMPARE(w.current_page(), 0);
        w.previous_page();
        QCOMPARE(w.current_page(), 0);
    }

    // The steps go from the zoom the reader sees, fitting modes included.
    void zoomSteps() {
        FrmDocument w;
        QVERIFY(show_document(w, pdf_, {600, 800}));
        choose_zoom(w, k100);
        QCOMPARE(w.zoom_factor(), 1.0);
        w.zoom_in();
        QCOMPARE(w.zoom_factor(), 1.25);
        QCOMPARE(w.ui().cmbZoom->currentIndex(), k125);
        w.zoom_out();
        w.zoom_out();
        QCOMPARE(w.zoom_factor(), 0.75);
        QCOMPARE(w.ui().view->zoomMode(), QPdfView::ZoomMode::Custom);

        // Fitted to the width, the page is shown at some factor between the
        // fixed ones; a step in goes to the next larger one, a step out to
        // the next smaller one.
        choose_zoom(w, kFitWidth);
        const qreal fitted = w.zoom_factor();
        QVERIFY2(fitted > 0.5 && fitted < 3.0, qPrintable(QString::number(fitted)));
        w.zoom_in();
        QVERIFY2(w.zoom_factor() > fitted, qPrintable(QString::number(w.zoom_factor())));
        choose_zoom(w, kFitWidth);
        w.zoom_out();
        QVERIFY2(w.zoom_factor() < fitted, qPrintable(QString::number(w.zoom_factor())));
    }

    // The pages as this window lays them out are where QPdfView draws them:
    // its own scroll to a page's top and its scroll range agree.
    void pageRectanglesAgreeWithTheView() {
        FrmDocument w;
        QVERIFY(show_document(w, manual_, {700, 800}));
        PageView* view = w.ui().view;
        for (const int zoom : {kFitWidth, kFitPage, k75, k200}) {
            choose_zoom(w, zoom);
            const int last = w.page_count() - 1;
            const QRect end = view->page_rect(last);
            // The last page, the spacing after it and the bottom margin.
            QCOMPARE(end.bottom() + 1 + view->pageSpacing() + view->documentMargins().bottom(),
                     view->verticalScrollBar()->maximum() + view->viewport()->height());
            // The navigator scrolls the view itself to a page it is not on.
            for (const int page : {3, 1}) {
                view->pageNavigator()->jump(page, QPointF(), view->zoomFactor());
                QCOMPARE(view->verticalScrollBar()->value(),
                         std::min(view->page_rect(page).top(), view->verticalScrollBar()->maximum()));
            }
        }
    }

    // The reader is in the middle of page 12 of the manual: every change of
    // the zoom, and a resize of the window, keeps that page and the point of
    // it under the reading line, and the page counter with them.
    void zoomKeepsThePageAndThePointUnderView() {
        FrmDocument w;
        QVERIFY(show_document(w, manual_, {700, 800}));
        QVERIFY(w.page_count() >= 14);
        PageView* view = w.ui().view;
        w.go_to_page(11);
        // A third of the way down the page.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() +
                                            view->page_rect(11).height() / 3);
        const PageView::Place start = view->place_at(view->reading_point());
        QCOMPARE(start.page, 11);
        QCOMPARE(w.current_page(), 11);

        const int steps[] = {k50, k200, kFitPage, k75, kFitWidth, k125, kFitWidth};
        for (const int zoom : steps) {
            const PageView::Place before = view->place_at(view->reading_point());
            choose_zoom(w, zoom);
            const PageView::Place after = view->place_at(view->reading_point());
            const QString what = QStringLiteral("to %1: %2 became %3")
                                     .arg(w.ui().cmbZoom->itemText(zoom), describe(before), describe(after));
            QVERIFY2(after.page == 11, qPrintable(what));
            // Within a pixel of the new zoom, and a point for rounding.
            const qreal tolerance = 1.0 + 1.0 / w.zoom_factor();
            QVERIFY2(std::abs(after.point.y() - before.point.y()) <= tolerance, qPrintable(what));
            QVERIFY2(std::abs(after.point.x() - before.point.x()) <= tolerance, qPrintable(what));
            QCOMPARE(w.current_page(), 11);
            QCOMPARE(w.ui().page_box->value(), 12);
        }
        // After seven changes the place has not crept away.
        QVERIFY(std::abs(view->place_at(view->reading_point()).point.y() - start.point.y()) < 4);

        // Fitted to the width, a wider window zooms in: the place stays.
        const PageView::Place before = view->place_at(view->reading_point());
        const int was = view->viewport()->width();
        w.resize(w.width() + 200, w.height());
        QTRY_VERIFY(view->viewport()->width() > was + 150);
        const PageView::Place after = view->place_at(view->reading_point());
        QVERIFY2(after.page == 11 && std::abs(after.point.y() - before.point.y()) < 2,
                 qPrintable(describe(before) + " became " + describe(after)));
        QCOMPARE(w.current_page(), 11);
    }

    void searchFindsTheTextAndGoesToItsPage() {
        FrmDocument w;
        QVERIFY(show_document(w, pdf_, {600, 500}));
        w.search(QStringLiteral("Kepler"));
        QTRY_VERIFY(!w.searching());
        QCOMPARE(w.hit_count(), 1);
        QCOMPARE(w.current_hit(), 0);
        QCOMPARE(w.current_page(), 2);
        QCOMPARE(w.ui().lblHits->text(), QStringLiteral("1 / 1 件"));
        QCOMPARE(w.ui().txtSearch->text(), QStringLiteral("Kepler"));

        // Two hits, stepped through and round again.
        w.search(QStringLiteral("page"));
        QTRY_VERIFY(!w.searching());
        QCOMPARE(w.hit_count(), 2);
        QCOMPARE(w.current_page(), 0);
        w.next_hit();
        QCOMPARE(w.current_hit(), 1);
        QCOMPARE(w.current_page(), 1);
        QCOMPARE(w.ui().lblHits->text(), QStringLiteral("2 / 2 件"));
        w.next_hit();
        QCOMPARE(w.current_hit(), 0);

        w.search(QStringLiteral("no such words"));
        QTRY_VERIFY(!w.searching());
        QCOMPARE(w.hit_count(), 0);
        QCOMPARE(w.ui().lblHits->text(), QStringLiteral("見つかりません"));
        QCOMPARE(w.current_page(), 0); // a search without hits stays where it is
    }

    // While pages remain the search says so: "見つかりません" comes only
    // once the whole document has been searched.
    void searchSaysItIsSearchingUntilDone() {
        FrmDocument w;
        w.load(manual_);
        QVERIFY(wait_ready(w));
        QList<QString> labels;
        w.search(QStringLiteral("ありえない語の並び"));
        QVERIFY(w.searching());
        QCOMPARE(w.ui().lblHits->text(), QStringLiteral("検索中…"));
        while (w.searching()) {
            labels << w.ui().lblHits->text();
            QTest::qWait(1);
        }
        for (const QString& l : labels)
            QCOMPARE(l, QStringLiteral("検索中…"));
        QCOMPARE(w.ui().lblHits->text(), QStringLiteral("見つかりません"));
    }

    // A hit far down the document is scrolled into view and marked on the
    // page: the mark is drawn over the page where the words are.
    void aHitIsScrolledIntoViewAndMarked() {
        FrmDocument w;
        QVERIFY(show_document(w, twelve_, {600, 500}));
        choose_zoom(w, k200);
        w.search(QStringLiteral("apogee"));
        QTRY_VERIFY(!w.searching());
        QCOMPARE(w.hit_count(), 1);
        QCOMPARE(w.current_page(), 9);
        QCOMPARE(w.ui().page_box->value(), 10);
        PageView* view = w.ui().view;
        QCOMPARE(view->current_mark(), 0);
        const PageView::Mark& hit = view->marks().at(0);
        QCOMPARE(hit.page, 9);
        QVERIFY(!hit.rects.isEmpty());
        const QRectF box(view->view_point({9, hit.rects[0].topLeft()}),
                         view->view_point({9, hit.rects[0].bottomRight()}));
        QVERIFY2(
            QRectF(view->viewport()->rect()).contains(box),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        // The outline of the current hit in the picture of the view.
        const QImage shot = view->viewport()->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        int edge = 0;
        for (int y = int(box.top() * dpr) - 3; y <= int(box.bottom() * dpr) + 3; ++y)
            for (int x = int(box.left() * dpr) - 3; x <= int(box.right() * dpr) + 3; ++x) {
                const QColor c = shot.pixelColor(x, y);
                edge += c.red() > 200 && c.green() > 60 && c.green() < 130 && c.blue() < 60;
            }
        QVERIFY2(edge > 20, qPrintable(QString::number(edge)));
    }

    void openerResults() {
        QtDocumentOpener opener;
        ruvo::testing::RecordingMessages late;
        opener.set_messages(&late);
        QCOMPARE(opener.open(dir_.filePath("none.pdf")), OpenResult::Missing);
        const QString junk = dir_.filePath("junk.pdf");
        {
            QFile f(junk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is not a PDF");
        }
        QCOMPARE(opener.open(junk), OpenResult::Unreadable);
        QCOMPARE(opener.open(dir_.path()), OpenResult::Unreadable); // a folder is no document
        QVERIFY(opener.windows().isEmpty());

        QCOMPARE(opener.open(pdf_), OpenResult::Opened);
        QCOMPARE(opener.windows().size(), 1);
        FrmDocument* w = opener.windows().front();
        QVERIFY(w->isVisible());
        QCOMPARE(w->path(), pdf_);
        QVERIFY(wait_ready(*w));
        w->close(); // deletes itself
        QTRY_VERIFY(opener.windows().isEmpty());

        // A damaged PDF shows a window at first; it closes once the read
        // fails, and the document is named as one that could not be opened.
        const QString damaged = dir_.filePath("damaged2.pdf");
        {
            QFile f(damaged);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.7\ngarbage\n");
        }
        QCOMPARE(opener.open(damaged), OpenResult::Opened);
        QTRY_VERIFY(opener.windows().isEmpty());
        QCOMPARE(late.shown.size(), size_t(1));
        QCOMPARE(late.shown[0].text, QStringLiteral("文書を開けませんでした。\r\n") + damaged);
        QCOMPARE(late.shown[0].title, QStringLiteral("information"));
    }

  private:
    QTemporaryDir dir_;
    QString pdf_, twelve_, manual_;
};

QTEST_MAIN(FrmDocumentTest)
#include "frm_document_test.moc"
