// The documents' builder: the bookmarks and links it adds to a PDF (read
// back by poppler and by Qt PDF, as readers' viewers read them), the page
// make-up (nothing under the running head, tables and headings kept with
// what they belong to), the markup of labels, links, contents and writing
// room, and the check that flies the documents' examples and stops at one
// whose flight differs from its text.
// The builder's headers reach the standard library's newest parts, which
// moc does not parse; the test class needs none of them.
#ifndef Q_MOC_RUN
#include "tools/make_docs/examples.h"
#include "tools/make_docs/markup.h"
#include "tools/make_docs/pdf.h"
#include "tools/make_docs/pdf_navigation.h"
#endif

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <cmath>

using namespace ruvo::docs;

namespace {

QString run(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(tool);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A two-page PDF as QPdfWriter writes one, with a link to "#there" on the
// first page and one to another document's place.
QByteArray two_pages() {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QPdfWriter w(&out);
    w.setResolution(300);
    QTextDocument text;
    text.documentLayout()->setPaintDevice(&w);
    text.setHtml(
        QStringLiteral("<p>see <a href=\"#there\">there</a> and <a href=\"other.pdf#far\">far</a></p>"));
    QPainter p(&w);
    text.drawContents(&p);
    w.newPage();
    p.drawText(100, 100, QStringLiteral("second"));
    p.end();
    return bytes;
}

// The words of each page with their top edge in points (pdftotext -bbox).
struct Word {
    int page;
    double top;
    QString text;
};
std::vector<Word> words_of(const QString& pdf) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<Word> out;
    int page = 0;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"[^\"]*\" yMin=\"([^\"]*)\"[^>]*>([^<]*)</word>"));
    for (const QString& line : html.split(u'\n')) {
        if (line.contains(QStringLiteral("<page "))) ++page;
        const auto m = word.match(line);
        if (m.hasMatch()) out.push_back({page, m.captured(1).toDouble(), m.captured(2)});
    }
    return out;
}

// The text of each page (pdftotext -raw), first page first.
QStringList pages_of(const QString& pdf) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).split(u'\f');
}

// The last page (from 1) whose text has `text`: the first may be the contents'.
int page_of(const QStringList& pages, const QString& text) {
    for (qsizetype i = pages.size() - 1; i >= 0; --i)
        if (pages[i].contains(text)) return int(i) + 1;
    return 0;
}

} // namespace

class MakeDocsTest : public QObject {
    Q_OBJECT

  private slots:
    // Bookmarks nest by level, places and links jump to their pages, the
    // language and the title in the caption are set; poppler and Qt PDF
    // (pdfium) both read the result.
    void navigation_is_read_by_viewers() {
        QByteArray pdf = two_pages();
        const QByteArray original = pdf;
        PdfNavigation nav;
        nav.language = QStringLiteral("ja");
        nav.places.insert(QStringLiteral("there"), {1, 120});
        nav.outline = {{QStringLiteral("題"), 1, {0, 40}},
                       {QStringLiteral("一章"), 2, {0, 200}},
                       {QStringLiteral("一節"), 3, {1, 60}},
                       {QStringLiteral("二章"), 2, {1, 300}}};
        QString error;
        QVERIFY2(add_navigation(pdf, nav, error), qPrintable(error));
        QVERIFY2(pdf.startsWith(original), "an incremental update keeps the writer's bytes");

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("nav.pdf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pdf);
        f.close();

        const QString xml = run(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"),
                                                              QStringLiteral("-stdout"), path});
        QVERIFY2(xml.contains(
                     QStringLiteral("<item page=\"1\">題</item>\n<outline>\n<item page=\"1\">一章</item>\n"
                                    "<outline>\n<item page=\"2\">一節</item>\n</outline>\n<item "
                                    "page=\"2\">二章</item>")),
                 qPrintable(xml));
        QVERIFY2(xml.contains(QStringLiteral("<a href=\"nav.html#2\">there</a>")), qPrintable(xml));
        const QString dests = run(QStringLiteral("pdfinfo"), {QStringLiteral("-dests"), path});
        QVERIFY2(dests.contains(QRegularExpression(QStringLiteral("\\n\\s+2 \\[ XYZ[^\\]]*\\] \"there\""))),
                 qPrintable(dests));
        QVERIFY(pdf.contains("/Lang (ja)"));
        QVERIFY(pdf.contains("/S /GoToR /F (other.pdf) /D (far)"));

        QPdfDocument doc;
        QCOMPARE(doc.load(path), QPdfDocument::Error::None);
        QCOMPARE(doc.pageCount(), 2);
        QPdfBookmarkModel model;
        model.setDocument(&doc);
        QCOMPARE(model.rowCount(), 1);
        const QModelIndex top = model.index(0, 0);
        QCOMPARE(model.data(top, int(QPdfBookmarkModel::Role::Title)).toString(), QStringLiteral("題"));
        QCOMPARE(model.rowCount(top), 2);
        QCOMPARE(model.data(model.index(1, 0, top), int(QPdfBookmarkModel::Role::Page)).toInt(), 1);
    }

    void navigation_refusals_data() {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("bookmark_page");
        QTest::addColumn<QString>("why");
        QTest::newRow("not a PDF") << QByteArray("%PDF-1.4\nnothing else") << "there" << 0 << "startxref";
        QTest::newRow("a link to no place") << two_pages() << "elsewhere" << 0 << "#there";
        QTest::newRow("a bookmark past the end") << two_pages() << "there" << 5 << "no page";
    }
    // A file it cannot read, or a place it cannot point at, is refused and
    // the bytes stay as they were.
    void navigation_refusals() {
        QFETCH(QByteArray, pdf);
        QFETCH(QString, place);
        QFETCH(int, bookmark_page);
        QFETCH(QString, why);
        const QByteArray before = pdf;
        PdfNavigation nav;
        nav.places.insert(place, {0, 10});
        nav.outline = {{QStringLiteral("x"), 1, {bookmark_page, 10}}};
        QString error;
        QVERIFY(!add_navigation(pdf, nav, error));
        QVERIFY2(error.contains(why), qPrintable(error));
        QCOMPARE(pdf, before);
    }

    void markup_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("html");  // a part the HTML has, or empty
        QTest::addColumn<QString>("error"); // a part of the error, or empty
        QTest::newRow("labelled heading") << "## 6. Model {#model}"
                                          << "<h2><a name=\"model\"></a>6. Model</h2>"
                                          << "";
        QTest::newRow("heading without label") << "# T\n\n## A"
                                               << "<h2><a name=\"s2\"></a>A</h2>"
                                               << "";
        QTest::newRow("link to a heading") << "## 6. Model {#model}\n\nsee {{ref:model}}"
                                           << "see <a href=\"#model\">「6. Model」</a>"
                                           << "";
        QTest::newRow("link to another document") << "see {{ref:other.md#far}}"
                                                  << "<a href=\"other.pdf#far\">the other「Far」</a>"
                                                  << "";
        QTest::newRow("link to nothing") << "x\n\nsee {{ref:nowhere}}"
                                         << ""
                                         << "line 3: no heading labelled";
        QTest::newRow("contents") << "\\contents 3" << contents_placeholder(3) << "";
        QTest::newRow("contents too deep") << "\\contents 4"
                                           << ""
                                           << "\\contents takes 2 or 3";
        QTest::newRow("room to write") << "| a | b |\n|---|---|\n| 1 | ___ |"
                                       << "<td>1</td><td width=\"22%\">&nbsp;<br>"
                                       << "";
    }
    void markup() {
        QFETCH(QString, source);
        QFETCH(QString, html);
        QFETCH(QString, error);
        MarkupHooks hooks;
        hooks.value = [](const QString&, QString&, QString& why) {
            why = QStringLiteral("no values here");
            return false;
        };
        hooks.ref = [&](const QString& target, QString& text, QString& href, QString& why_ref) {
            const auto labels = markup_labels(source);
            for (const Label& l : labels)
                if (l.name == target) {
                    text = QStringLiteral("「%1」").arg(l.title);
                    href = u'#' + target;
                    return true;
                }
            if (target == QStringLiteral("other.md#far")) {
                text = QStringLiteral("the other「Far」");
                href = QStringLiteral("other.pdf#far");
                return true;
            }
            why_ref = QStringLiteral("no heading labelled ") + target;
            return false;
        };
        QString why;
        const QString out = markup_to_html(source, hooks, why);
        if (error.isEmpty()) {
            QVERIFY2(why.isEmpty(), qPrintable(why));
            QVERIFY2(out.contains(html), qPrintable(out));
        } else {
            QVERIFY2(why.contains(error), qPrintable(why));
        }
    }

    // Paragraphs, a list, a table under a heading and a run of fixed-pitch
    // lines over two or three pages: nothing is printed under the running
    // head (a line drawn twice lay there), the table and the block stay on
    // one page each, the heading stays with its table, and the contents
    // give the pages the headings are on.
    void page_make_up() {
        QString html = contents_placeholder(2);
        for (int i = 0; i < 14; ++i)
            html += QStringLiteral("<p>段落%1。%2</p>")
                        .arg(i)
                        .arg(QStringLiteral("これは長い文章です。").repeated(14));
        html += QStringLiteral("<ul>");
        for (int i = 0; i < 6; ++i)
            html += QStringLiteral("<li>項目%1。%2</li>")
                        .arg(i)
                        .arg(QStringLiteral("これは長い項目です。").repeated(9));
        html += QStringLiteral("</ul><h2><a name=\"t\"></a>headone</h2><table border=\"1\">");
        for (int r = 0; r < 14; ++r)
            html += QStringLiteral("<tr><td>行%1</td><td>値</td></tr>").arg(r);
        html += QStringLiteral("</table><pre>");
        for (int r = 0; r < 12; ++r)
            html += QStringLiteral("報告%1 = 1.0\n").arg(r);
        html += QStringLiteral("</pre>");
        for (int i = 14; i < 24; ++i)
            html += QStringLiteral("<p>後の段落%1。%2</p>")
                        .arg(i)
                        .arg(QStringLiteral("これは長い文章です。").repeated(14));
        html += QStringLiteral("<h2><a name=\"u\"></a>headtwo</h2><p>おわり</p>");

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("make_up.pdf"));
        PdfDocument doc;
        doc.title = QStringLiteral("組版の試験");
        doc.html = html;
        QString error;
        QVERIFY2(write_pdf(doc, path, error), qPrintable(error));
        const std::vector<Word> words = words_of(path);
        QVERIFY(words.size() > 100);
        const QStringList pages = pages_of(path);

        // The text area starts 22 mm (62 pt) below the top edge; above it
        // only the running head.
        for (const Word& w : words)
            if (w.top < 58)
                QVERIFY2(
                    QStringLiteral("Ruvo SAT　組版の試験").contains(w.text) ||
                        w.text == QStringLiteral("Ruvo"),
                    qPrintable(QStringLiteral("page %1: %2 at %3 pt").arg(w.page).arg(w.text).arg(w.top)));
        // Each line once: the start of every paragraph.
        const QString all = pages.join(QString());
        for (int i = 0; i < 24; ++i) {
            const QString head =
                i < 14 ? QStringLiteral("段落%1。").arg(i) : QStringLiteral("後の段落%1。").arg(i);
            QVERIFY2(all.count(head) == 1,
                     qPrintable(QStringLiteral("%1 printed %2 times").arg(head).arg(all.count(head))));
        }
        const int table = page_of(pages, QStringLiteral("行0"));
        QVERIFY(table > 0);
        QCOMPARE(page_of(pages, QStringLiteral("行13")), table);
        QCOMPARE(page_of(pages, QStringLiteral("headone")), table);
        QCOMPARE(page_of(pages, QStringLiteral("報告11")), page_of(pages, QStringLiteral("報告0")));

        // The contents on the first page: each chapter with its page.
        const QString first =
            run(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                 QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(first.contains(QStringLiteral("目次")));
        QVERIFY2(first.contains(QRegularExpression(QStringLiteral("headone\\s+%1\\n").arg(table))),
                 qPrintable(first));
        QVERIFY2(first.contains(QRegularExpression(
                     QStringLiteral("headtwo\\s+%1\\n").arg(page_of(pages, QStringLiteral("headtwo"))))),
                 qPrintable(first));
    }

    // The examples' check: a flight that ends otherwise than its text, or
    // bears out no claim, is a fault named with the example; asking the
    // text of such an example fails with that fault.
    void examples_are_flown_and_checked() {
        const auto says = [](const char* what, bool holds) {
            return Claim{what, [holds](const Flown&, const QHash<QString, Flown>&) { return holds; }};
        };
        const std::vector<Example> table = {
            {"circle", 6, {}, Outcome::Orbit, {says("an orbit it is", true)}},
            {"slow", 6, {"--velocity", "6.6"}, Outcome::Orbit, {}},
            {"boast", 6, {}, Outcome::Orbit, {says("a claim the flight does not bear out", false)}},
            {"heavy", 0, {"--mass", "40000"}, Outcome::Refused, {}},
            {"hyper", 11, {}, Outcome::Escapes, {}},
        };
        FlownExamples flown;
        QString error;
        QVERIFY2(fly_examples(QStringLiteral(RUVO_ASSETS_DIR), table, flown, error), qPrintable(error));

        QVERIFY(!flown.faults.contains(QStringLiteral("circle")));
        QVERIFY(!flown.faults.contains(QStringLiteral("heavy")));
        QVERIFY(!flown.faults.contains(QStringLiteral("hyper")));
        const QString slow = flown.faults.value(QStringLiteral("slow"));
        QVERIFY2(slow.contains(outcome_noun(Outcome::Orbit)) &&
                     slow.contains(outcome_noun(Outcome::FallsBack)) &&
                     slow.contains(QStringLiteral("地球に衝突しました。")),
                 qPrintable(slow));
        QVERIFY(flown.faults.value(QStringLiteral("boast")).contains(QStringLiteral("does not bear out")));

        struct Ask {
            const char* key;
            const char* value; // or nullptr: refused, the error holding `why`
            const char* why;
        } const asks[] = {
            {"ex.circle.result", "周回軌道", nullptr},
            {"ex.circle.claim", "an orbit it is", nullptr},
            {"ex.hyper.outcome", "双曲線軌道で地球から離れていきます", nullptr},
            {"ex.slow.opt_velocity", nullptr, "example slow"},
            {"ex.boast.e", nullptr, "does not bear out"},
            {"ex.circle.cmd", nullptr, "has no value cmd"},
            {"ex.nobody.e", nullptr, "no example named nobody"},
        };
        for (const Ask& a : asks) {
            QString value, why;
            const bool ok = example_value(flown, QString::fromUtf8(a.key), value, why);
            QCOMPARE(ok, a.value != nullptr);
            if (a.value)
                QCOMPARE(value, QString::fromUtf8(a.value));
            else
                QVERIFY2(why.contains(QString::fromUtf8(a.why)),
                         qPrintable(a.key + QStringLiteral(": ") + why));
        }
        QString refusal, why;
        QVERIFY(example_value(flown, QStringLiteral("ex.heavy.refusal"), refusal, why));
        QVERIFY2(refusal.contains(QStringLiteral("推力不足")), qPrintable(refusal));
        // The circle's figures are the trace window's.
        QString e;
        QVERIFY(example_value(flown, QStringLiteral("ex.circle.e"), e, why));
        QVERIFY2(e.toDouble() < 0.01, qPrintable(e));
    }
};

QTEST_MAIN(MakeDocsTest)
#include "make_docs_test.moc"
