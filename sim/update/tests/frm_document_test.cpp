// The document viewer and the opener behind help and explan.
#include "sim/update/ui/frm_document.h"
#include "sim/update/ui/qt_document_opener.h"
#include "test_pdf.h"

#include <QFile>
#include <QLineEdit>
#include <QPdfView>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace ruvo::update;
using ruvo::testing::write_test_pdf;

class FrmDocumentTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        pdf_ = dir_.filePath("three.pdf");
        QVERIFY(write_test_pdf(pdf_, QStringLiteral("軌道の形"),
                               {QStringLiteral("first page"), QStringLiteral("second page"),
                                QStringLiteral("Kepler third law")}));
    }

    void titlePagesAndNavigation() {
        FrmDocument w;
        QVERIFY(w.load(pdf_));
        QCOMPARE(w.windowTitle(), QStringLiteral("軌道の形"));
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

    void zoomSteps() {
        FrmDocument w;
        QVERIFY(w.load(pdf_));
        w.resize(600, 800);
        w.show();
        w.ui().view->setZoomFactor(1.0);
        w.zoom_in();
        QCOMPARE(w.zoom_factor(), 1.25);
        w.zoom_out();
        w.zoom_out();
        QCOMPARE(w.zoom_factor(), 0.75);
        QCOMPARE(w.ui().view->zoomMode(), QPdfView::ZoomMode::Custom);
    }

    void searchFindsTheTextAndGoesToItsPage() {
        FrmDocument w;
        QVERIFY(w.load(pdf_));
        w.search(QStringLiteral("Kepler"));
        // The search runs through the pages in the background and shows the
        // first hit once it is found.
        QTRY_VERIFY(w.hit_count() >= 1);
        QTRY_COMPARE(w.current_page(), 2);
        QCOMPARE(w.current_hit(), 0);
        QCOMPARE(w.ui().txtSearch->text(), QStringLiteral("Kepler"));
        w.search(QStringLiteral("no such words"));
        QTest::qWait(200);
        QCOMPARE(w.hit_count(), 0);
        QCOMPARE(w.current_page(), 2); // a search without hits stays where it is
    }

    void openerResults() {
        QtDocumentOpener opener;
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
        w->close(); // deletes itself
        QTRY_VERIFY(opener.windows().isEmpty());
    }

  private:
    QTemporaryDir dir_;
    QString pdf_;
};

QTEST_MAIN(FrmDocumentTest)
#include "frm_document_test.moc"
