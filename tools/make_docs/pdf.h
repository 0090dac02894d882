#pragma once
// One document: HTML (from the markup) with its pictures, laid out by
// QTextDocument on A4 pages and written with QPdfWriter. The fonts (IPA
// Mincho for the text, IPA Gothic for headings, tables and code) are
// embedded by the writer.
#include <QHash>
#include <QImage>
#include <QString>

namespace ruvo::docs {

struct PdfDocument {
    QString title;                 // the PDF's title (the viewer's caption) and the running head
    QString html;                  // the body
    QHash<QString, QImage> images; // resources named in the body's <img src>
};

// Writes `doc` to `path` (through a temporary file and a rename). False with
// `error` set when the file could not be written.
bool write_pdf(const PdfDocument& doc, const QString& path, QString& error);

// The layout's width of the text column, in the px that <img width> uses.
int text_width_px();

} // namespace ruvo::docs
