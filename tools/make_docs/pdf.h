#pragma once
// One document: HTML (from the markup) with its pictures, laid out by
// QTextDocument on A4 pages and written with QPdfWriter. The fonts (IPA
// Mincho for the text, IPA Gothic for headings, tables and code) are
// embedded by the writer.
//
// Page make-up, after the layout and before the pages are drawn:
// - a table, a block of fixed-pitch lines (a report, a command and what it
//   prints), a list (the exercises) and a heading with the start of what
//   follows it are kept on one page when they fit on one: they start a new
//   page instead of being split;
// - a paragraph that runs over a page break is cut into two at the break,
//   since QTextDocument draws every line of a paragraph that touches a page
//   (the lines of the other page then lay hidden under the running head and
//   came out twice in copy and search).
// Then the contents (the headings with their pages and links) go where the
// body holds contents_placeholder(), and the written file gets bookmarks for
// every heading, named places for the headings' anchors, jumps for the
// links and the document language (pdf_navigation.h).
#include <QHash>
#include <QImage>
#include <QString>

namespace ruvo::docs {

struct PdfDocument {
    QString title;                           // the PDF's title (the viewer's caption) and the running head
    QString html;                            // the body
    QHash<QString, QImage> images;           // resources named in the body's <img src>
    QString language = QStringLiteral("ja"); // the document language
};

// The paragraph the markup puts where the contents go, with the deepest
// heading level they list (2: chapters; 3: chapters and sections).
QString contents_placeholder(int depth);

// Writes `doc` to `path` (through a temporary file and a rename). False with
// `error` set when the file could not be written, or a link of the body names
// an anchor the body does not have.
bool write_pdf(const PdfDocument& doc, const QString& path, QString& error);

// The layout's width of the text column, in the px that <img width> uses.
int text_width_px();

} // namespace ruvo::docs
