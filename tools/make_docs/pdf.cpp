#include "pdf.h"

#include "pdf_navigation.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <functional>
#include <vector>

namespace ruvo::docs {

namespace {

constexpr int kDpi = 300;
// Page margins in mm: room above for the running head and below for the folio.
constexpr double kMarginSide = 20, kMarginTop = 22, kMarginBottom = 22;

const char* const kStyle = R"(
body { font-family: "IPAPMincho", "IPAMincho"; font-size: 10.5pt; }
p { margin-top: 0px; margin-bottom: 7px; line-height: 145%; }
h1 { font-family: "IPAPGothic", "IPAGothic"; font-size: 20pt; font-weight: bold; color: #1f3c78;
     margin-top: 0px; margin-bottom: 14px; }
h2 { font-family: "IPAPGothic", "IPAGothic"; font-size: 14pt; font-weight: bold; color: #1f3c78;
     margin-top: 18px; margin-bottom: 8px; }
h3 { font-family: "IPAPGothic", "IPAGothic"; font-size: 11.5pt; font-weight: bold; color: #333333;
     margin-top: 12px; margin-bottom: 6px; }
li { margin-bottom: 3px; line-height: 140%; }
a { color: #1f3c78; text-decoration: none; }
table.grid { font-family: "IPAPGothic", "IPAGothic"; font-size: 9pt; border-color: #7f8fa6;
     margin-top: 4px; margin-bottom: 10px; }
th { background-color: #dfe6f2; font-weight: bold; }
table.note { background-color: #f3f6ea; border-color: #9aae5a; margin-top: 4px; margin-bottom: 10px; }
p.note { margin-bottom: 3px; }
pre { font-family: "IPAGothic"; font-size: 8.5pt; background-color: #f2f2f2; margin-top: 2px;
     margin-bottom: 10px; }
code { font-family: "IPAGothic"; }
p.formula { font-family: "IPAPMincho"; font-size: 12pt; margin-top: 4px; margin-bottom: 8px; }
p.figure { margin-top: 8px; margin-bottom: 2px; }
p.caption { font-family: "IPAPGothic"; font-size: 9pt; color: #333333; margin-top: 4px; margin-bottom: 0px; }
table.figure { margin-top: 6px; margin-bottom: 12px; }
p.toctitle { font-family: "IPAPGothic", "IPAGothic"; font-size: 14pt; font-weight: bold; color: #1f3c78;
     margin-top: 6px; margin-bottom: 8px; }
table.contents { font-family: "IPAPGothic", "IPAGothic"; font-size: 10pt; margin-bottom: 12px; }
td.toc2 { font-weight: bold; padding-top: 3px; }
td.toc3 { padding-left: 18px; }
)";

QPageLayout page_layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginSide, kMarginTop, kMarginSide, kMarginBottom),
                       QPageLayout::Millimeter);
}

const QString kMark = QStringLiteral("\uF8FFcontents:%1\uF8FF");

// One heading of the laid-out text.
struct Heading {
    int level = 0;
    QString text, anchor;
    int page = 0;
    double y = 0; // px from the top of its page's text area
};

// The text laid out on pages of the writer, and its page make-up.
class Pages {
  public:
    Pages(QPdfWriter& writer, const PdfDocument& doc) : doc_(doc) {
        text.documentLayout()->setPaintDevice(&writer);
        QFont base(QStringLiteral("IPAPMincho"));
        base.setPointSizeF(10.5);
        text.setDefaultFont(base);
        text.setDefaultStyleSheet(QString::fromUtf8(kStyle));
        const QRect body = writer.pageLayout().paintRectPixels(kDpi);
        width_ = body.width();
        height_ = body.height();
    }

    // Lays out `html` and makes up its pages.
    void set_html(const QString& html) {
        text.clear();
        for (auto it = doc_.images.cbegin(); it != doc_.images.cend(); ++it)
            text.addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
        text.setHtml(QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>"));
        text.setPageSize(QSizeF(width_, height_));
        // Each pass mends the first fault it finds and lays out again.
        for (int pass = 0; pass < 500 && keep_together(); ++pass) {
        }
        for (int pass = 0; pass < 500 && cut_at_page_break(); ++pass) {
        }
    }

    std::vector<Heading> headings() const {
        std::vector<Heading> out;
        for (QTextBlock b = text.begin(); b.isValid(); b = b.next()) {
            const int level = b.blockFormat().headingLevel();
            if (level < 1) continue;
            Heading h;
            h.level = level;
            h.text = b.text().trimmed();
            for (auto it = b.begin(); !it.atEnd() && h.anchor.isEmpty(); ++it)
                h.anchor = it.fragment().charFormat().anchorNames().value(0);
            const double y = layout()->blockBoundingRect(b).top();
            h.page = page_of(y);
            h.y = y - h.page * height_;
            out.push_back(h);
        }
        return out;
    }

    // Every anchor of the text and where it lies.
    QHash<QString, Heading> anchors() const {
        QHash<QString, Heading> out;
        for (QTextBlock b = text.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                for (const QString& name : it.fragment().charFormat().anchorNames()) {
                    const QTextLine line =
                        b.layout()->lineForTextPosition(it.fragment().position() - b.position());
                    const double y = layout()->blockBoundingRect(b).top() + (line.isValid() ? line.y() : 0);
                    Heading h;
                    h.page = page_of(y);
                    h.y = y - h.page * height_;
                    out.insert(name, h);
                }
        return out;
    }

    // The pages the whole text takes, its layout finished: a cut or a page
    // break made after the last query can leave pageCount() short.
    int page_count() const {
        const double h = layout()->documentSize().height();
        return std::max(text.pageCount(), int(std::ceil(h / height_ - 1e-9)));
    }
    double width() const { return width_; }
    double height() const { return height_; }

    QTextDocument text;

  private:
    // The layout goes on lazily after a change; asking for the last block's
    // place lays out everything to the end.
    QAbstractTextDocumentLayout* layout() const {
        text.documentLayout()->blockBoundingRect(text.lastBlock());
        return text.documentLayout();
    }
    int page_of(double y) const { return int(std::floor(y / height_)); }

    // A part of the text to keep on one page: its extent and how to start it
    // on a new page (false when it already starts one).
    struct Unit {
        double top = 0, bottom = 0;
        std::function<bool()> break_before;
    };

    static bool break_block(QTextBlock b) {
        if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) return false;
        QTextBlockFormat f;
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).mergeBlockFormat(f);
        return true;
    }

    // The parts of the root frame to keep together, in order: tables (the
    // grids, the boxed notes, the figures with their captions), runs of
    // fixed-pitch lines, lists, and each heading with the start of what
    // follows it.
    std::vector<Unit> units() {
        std::vector<Unit> out;
        struct Item {
            double top, bottom;
            QTextBlock block; // invalid for a table
            QTextTable* table = nullptr;
        };
        std::vector<Item> items;
        for (QTextFrame::iterator it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* f = it.currentFrame()) {
                const QRectF r = layout()->frameBoundingRect(f);
                QTextTable* t = qobject_cast<QTextTable*>(f);
                // A table whose first row does not fit is moved down by its
                // rows, not by its frame: it starts where its first row does.
                double top = r.top();
                if (t && t->rows() > 0)
                    top = std::max(
                        top,
                        layout()->blockBoundingRect(t->cellAt(0, 0).firstCursorPosition().block()).top() -
                            height_ / 100);
                items.push_back({top, r.bottom(), QTextBlock(), t});
            } else {
                const QRectF r = layout()->blockBoundingRect(it.currentBlock());
                items.push_back({r.top(), r.bottom(), it.currentBlock(), nullptr});
            }
        }
        // A part right under a heading (or a run of headings) takes the
        // headings with it to the new page: the first of the run, or i itself.
        const auto is_heading = [&](size_t i) {
            return items[i].block.isValid() && items[i].block.blockFormat().headingLevel() > 0;
        };
        const auto lead = [&](size_t i) {
            while (i > 0 && is_heading(i - 1))
                --i;
            return i;
        };
        const auto heading_before = [&](size_t i) { return lead(i) != i; };
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            if (it.table) {
                QTextTable* t = it.table;
                if (heading_before(i)) {
                    const Item& h = items[lead(i)];
                    out.push_back({h.top, it.bottom, [b = h.block] { return break_block(b); }});
                    continue;
                }
                out.push_back({it.top, it.bottom, [t] {
                                   QTextTableFormat f = t->format();
                                   if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                                       return false;
                                   f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                                   t->setFormat(f);
                                   return true;
                               }});
                continue;
            }
            if (!it.block.isValid()) continue;
            const QTextBlock b = it.block;
            if (is_heading(i) && i + 1 < items.size()) {
                const Item& next = items[i + 1];
                const Item& h = items[lead(i)];
                out.push_back({h.top, next.top + std::min(next.bottom - next.top, height_ / 16),
                               [b = h.block] { return break_block(b); }});
            }
            // A run of fixed-pitch lines, or the items of one list.
            const bool pre = b.blockFormat().nonBreakableLines();
            QTextList* list = b.textList();
            if (!pre && !list) continue;
            const bool starts = i == 0 || !items[i - 1].block.isValid() ||
                                (pre ? !items[i - 1].block.blockFormat().nonBreakableLines()
                                     : items[i - 1].block.textList() != list);
            if (!starts) continue;
            size_t j = i;
            while (j + 1 < items.size() && items[j + 1].block.isValid() &&
                   (pre ? items[j + 1].block.blockFormat().nonBreakableLines()
                        : items[j + 1].block.textList() == list))
                ++j;
            const Item& first = items[lead(i)];
            out.push_back({first.top, items[j].bottom, [b = first.block] { return break_block(b); }});
        }
        return out;
    }

    // Starts the first part that runs over a page break, and fits on one
    // page, on a new page. False when there is none.
    bool keep_together() {
        for (const Unit& u : units()) {
            const int first = page_of(u.top), last = page_of(u.bottom - 1);
            const bool at_top = u.top - first * height_ < height_ / 40;
            if (first != last && u.bottom - u.top <= height_ * 0.97 && !at_top && u.break_before())
                return true;
        }
        return false;
    }

    // Cuts the first paragraph of the root frame that runs over a page break
    // into two paragraphs at the break. The second part keeps the first's
    // left edge and its lines; a list item's second part is no new item.
    bool cut_at_page_break() {
        for (QTextFrame::iterator it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (it.currentFrame()) continue;
            const QTextBlock b = it.currentBlock();
            const QTextLayout* tl = b.layout();
            const double top = layout()->blockBoundingRect(b).top();
            for (int i = 1; i < tl->lineCount(); ++i) {
                const QTextLine prev = tl->lineAt(i - 1), line = tl->lineAt(i);
                if (page_of(top + prev.y()) == page_of(top + line.y())) continue;
                QTextCursor c(b);
                c.setPosition(b.position() + line.textStart());
                QTextBlockFormat f = b.blockFormat();
                f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
                f.setTopMargin(0);
                f.setTextIndent(0);
                if (b.textList()) {
                    f.setIndent(0);
                    f.setLeftMargin(line.x());
                }
                c.insertBlock(f, c.charFormat());
                if (QTextList* list = c.block().textList()) list->remove(c.block());
                if (b.textList()) {
                    QTextBlockFormat g = c.block().blockFormat();
                    g.setObjectIndex(-1);
                    g.setIndent(0);
                    g.setLeftMargin(line.x());
                    c.setBlockFormat(g);
                }
                return true;
            }
        }
        return false;
    }

    const PdfDocument& doc_;
    double width_ = 0, height_ = 0;
};

QString contents_html(const std::vector<Heading>& headings, int depth, bool with_pages) {
    QString rows;
    for (const Heading& h : headings) {
        if (h.level < 2 || h.level > depth || h.anchor.isEmpty()) continue;
        rows += QStringLiteral("<tr><td class=\"toc%1\"><a href=\"#%2\">%3</a></td>"
                               "<td class=\"toc%1\" align=\"right\" width=\"8%\">%4</td></tr>")
                    .arg(h.level)
                    .arg(h.anchor, h.text.toHtmlEscaped(),
                         with_pages ? QString::number(h.page + 1) : QStringLiteral("00"));
    }
    return QStringLiteral("<p class=\"toctitle\">目次</p>"
                          "<table class=\"contents\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">") +
           rows + QStringLiteral("</table>");
}

} // namespace

QString contents_placeholder(int depth) {
    return QStringLiteral("<p>") + kMark.arg(depth) + QStringLiteral("</p>");
}

int text_width_px() {
    // <img width> counts px of a 96 dpi screen.
    const QRectF body = page_layout().paintRect(QPageLayout::Inch);
    return int(body.width() * 96);
}

bool write_pdf(const PdfDocument& doc, const QString& path, QString& error) {
    QByteArray bytes;
    PdfNavigation nav;
    nav.language = doc.language;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setPageLayout(page_layout());
        writer.setResolution(kDpi);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Ruvo SAT"));

        // The contents list the headings with their pages: laid out with
        // stand-in pages first, then with the pages that gave, until the
        // pages no longer move.
        Pages pages(writer, doc);
        static const QRegularExpression mark(QStringLiteral("<p>\uF8FFcontents:(\\d)\uF8FF</p>"));
        const auto m = mark.match(doc.html);
        const auto with_contents = [&](const QString& contents) {
            return m.hasMatch() ? QString(doc.html).replace(m.capturedStart(), m.capturedLength(), contents)
                                : doc.html;
        };
        pages.set_html(with_contents(QString()));
        std::vector<Heading> heads = pages.headings();
        if (m.hasMatch()) {
            const int depth = m.captured(1).toInt();
            pages.set_html(with_contents(contents_html(heads, depth, false)));
            for (int pass = 0; pass < 4; ++pass) {
                heads = pages.headings();
                pages.set_html(with_contents(contents_html(heads, depth, true)));
                const std::vector<Heading> again = pages.headings();
                bool same = again.size() == heads.size();
                for (size_t i = 0; same && i < heads.size(); ++i)
                    same = heads[i].page == again[i].page;
                heads = again;
                if (same) break;
            }
        }

        // Bookmarks and places, in points from the page's top edge.
        const double pt = 72.0 / kDpi, top_margin = kMarginTop * 72 / 25.4;
        for (const Heading& h : heads)
            nav.outline.push_back({h.text, h.level, {h.page, top_margin + h.y * pt}});
        const QHash<QString, Heading> anchors = pages.anchors();
        for (auto it = anchors.cbegin(); it != anchors.cend(); ++it)
            nav.places.insert(it.key(), {it->page, top_margin + it->y * pt});

        QPainter p(&writer);
        QFont head(QStringLiteral("IPAPGothic"));
        head.setPointSizeF(8);
        const double mm = kDpi / 25.4;
        const int count = pages.page_count();
        const double w = pages.width(), h = pages.height();
        for (int i = 0; i < count; ++i) {
            if (i > 0) writer.newPage();
            p.save();
            const QRectF view(0, i * h, w, h);
            p.translate(0, -view.top());
            pages.text.drawContents(&p, view);
            p.restore();
            // Running head: the title and a rule; folio at the foot.
            p.setFont(head);
            p.setPen(QColor(0x55, 0x55, 0x55));
            const QRectF top(0, -10 * mm, w, 6 * mm);
            p.drawText(top, Qt::AlignRight | Qt::AlignBottom,
                       doc.title.startsWith(QStringLiteral("Ruvo SAT"))
                           ? doc.title
                           : QStringLiteral("Ruvo SAT　") + doc.title);
            p.setPen(QPen(QColor(0x9a, 0xa8, 0xc4), 0.3 * mm));
            p.drawLine(QPointF(0, -3.5 * mm), QPointF(w, -3.5 * mm));
            p.setPen(QColor(0x55, 0x55, 0x55));
            const QRectF foot(0, h + 6 * mm, w, 6 * mm);
            p.drawText(foot, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("― %1 ―").arg(i + 1));
        }
        p.end();
    }
    if (!add_navigation(bytes, nav, error)) return false;

    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace ruvo::docs
