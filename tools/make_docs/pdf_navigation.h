#pragma once
// Bookmarks, links and the document language for a PDF that QPdfWriter
// wrote. QPdfWriter (Qt 6.4) writes no outline, no named places and no
// document language, and it turns a link of the text into a web link: an
// <a href="#name"> becomes a link to the address "#name". add_navigation
// adds the outline, the named places, the language and the title shown in
// a viewer's caption, and turns those links into jumps: "#name" to a place
// of the same document, "path.pdf#name" to a named place of another PDF
// (a path relative to this one).
//
// The change is an incremental update, as a PDF editor saves one: the bytes
// QPdfWriter wrote stay as they are; the changed objects (the catalogue and
// the link annotations) and the new ones (the outline, the named places)
// follow with a cross-reference section of their own that points back to
// the first. Every reader of PDF 1.4 reads it.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace ruvo::docs {

// A place on a page: the page (0 for the first) and the height of the place
// below the page's top edge, in points (1/72 inch).
struct PdfPlace {
    int page = 0;
    double top = 0;
};

struct PdfBookmark {
    QString title;
    int level = 1; // 1 for the top level; a level deeper than the one before goes under it
    PdfPlace at;
};

struct PdfNavigation {
    QString language;                 // the document language, e.g. "ja"
    std::vector<PdfBookmark> outline; // in the order of the document
    // Named places: the targets of "#name" links in the document, and of
    // "path.pdf#name" links from other documents (written as named
    // destinations). Names are letters, digits, '-', '_' and '.'.
    QHash<QString, PdfPlace> places;
};

// Adds `nav` to `pdf`, the bytes of a file as QPdfWriter wrote it. False with
// `error` set, and `pdf` unchanged, when the file is not one it can read (no
// classic cross-reference table), a bookmark or place lies on no page, or a
// link of the text names a place of this document that `nav` does not have.
bool add_navigation(QByteArray& pdf, const PdfNavigation& nav, QString& error);

} // namespace ruvo::docs
