/*
 * Reads the last cross-reference section and trailer of a PDF, finds the catalogue and walks its
 * page tree to get each page's object number, height and link annotations. It then appends an
 * incremental update through Update. Links whose address holds '#' are rewritten as jumps, a
 * /Dests dictionary of named places and an outline tree are added, and the catalogue is replaced
 * under its own number. Update::finish writes a new cross-reference section whose /Prev points
 * back to the old one. On any failure `pdf` is restored from a copy taken before the first append.
 */
#include "pdf_navigation.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace ruvo::docs {

namespace {

// What the last cross-reference section and its trailer say.
struct Xref {
    // Only entries marked 'n' are kept, so free objects never appear here.
    std::map<int, qsizetype> offsets; // object number -> offset of "N 0 obj"
    int size = 0;                     // the trailer's /Size: one more than the highest object number
    // Zero when the trailer lacks the key; only /Root is required.
    int root = 0, info = 0;
    qsizetype start = 0; // offset of the section ("startxref")
};

// Only the last "startxref" counts, and it must point at a "xref" keyword before it, so a file
// with a cross-reference stream instead of a table is refused.
bool read_xref(const QByteArray& pdf, Xref& x, QString& error) {
    const qsizetype sx = pdf.lastIndexOf("startxref");
    if (sx < 0) {
        error = QStringLiteral("no startxref");
        return false;
    }
    bool ok = false;
    // For "startxref\n12345\n%%EOF", the 24 bytes simplify to "12345 %%EOF" and the first token
    // gives 12345.
    x.start = pdf.mid(sx + 9, 24).simplified().split(' ').value(0).toLongLong(&ok);
    if (!ok || x.start <= 0 || x.start >= sx || !pdf.mid(x.start).startsWith("xref")) {
        error = QStringLiteral("no classic cross-reference table at startxref");
        return false;
    }
    const qsizetype trailer = pdf.indexOf("trailer", x.start);
    if (trailer < 0) {
        error = QStringLiteral("no trailer");
        return false;
    }
    // Subsections: "first count" then count entries "offset generation n|f".
    const QList<QByteArray> lines = pdf.mid(x.start + 4, trailer - x.start - 4).simplified().split(' ');
    qsizetype i = 0;
    // Each subsection is a "first count" pair followed by count triples. For "0 3 0000000000 65535
    // f 0000000015 00000 n 0000000080 00000 n", object 1 gets offset 15 and object 2 gets 80,
    // while free object 0 is skipped.
    while (i + 1 < lines.size()) {
        const int first = lines[i].toInt(), count = lines[i + 1].toInt();
        i += 2;
        // The `i + 2` guard stops at a triple cut short by the end of the tokens.
        for (int k = 0; k < count && i + 2 < lines.size(); ++k, i += 3)
            if (lines.value(i + 2) == "n") x.offsets[first + k] = lines[i].toLongLong();
    }
    const QByteArray dict = pdf.mid(trailer, sx - trailer);
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)")),
        root(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R")), info(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"));
    const QString d = QString::fromLatin1(dict);
    x.size = size.match(d).captured(1).toInt();
    x.root = root.match(d).captured(1).toInt();
    x.info = info.match(d).captured(1).toInt();
    // /Root must name an object the table lists, because the catalogue is read from that offset.
    if (x.size <= 0 || !x.offsets.count(x.root)) {
        error = QStringLiteral("a trailer without /Size or /Root");
        return false;
    }
    return true;
}

// The text of object `n` between "N 0 obj" and "endobj", Latin-1 (the
// dictionaries QPdfWriter writes are ASCII; streams are not read here).
QString object_text(const QByteArray& pdf, const Xref& x, int n) {
    const auto it = x.offsets.find(n);
    if (it == x.offsets.end()) return {};
    // The body runs from the first "obj" after the offset to the first "endobj" after that, so an
    // object number not in the table gives an empty string.
    const qsizetype begin = pdf.indexOf("obj", it->second);
    const qsizetype end = pdf.indexOf("endobj", begin);
    if (begin < 0 || end < 0) return {};
    return QString::fromLatin1(pdf.mid(begin + 3, end - begin - 3)).trimmed();
}

// Every "N 0 R" in the text, in order and with duplicates kept; a reference with another
// generation number is not matched.
QList<int> references(const QString& text) {
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
    QList<int> out;
    for (auto it = ref.globalMatch(text); it.hasNext();)
        out << it.next().captured(1).toInt();
    return out;
}

// The array that follows `key` in a dictionary: written inline or as a
// reference to an array object.
QString array_of(const QByteArray& pdf, const Xref& x, const QString& dict, const QString& key) {
    // Only the first occurrence of `key` is used. A missing key gives an empty string, which
    // references() turns into no objects.
    const qsizetype at = dict.indexOf(key);
    if (at < 0) return {};
    const QString rest = dict.mid(at + key.size()).trimmed();
    if (rest.startsWith(u'[')) return rest.left(rest.indexOf(u']') + 1);
    static const QRegularExpression ref(QStringLiteral("^(\\d+)\\s+0\\s+R"));
    const auto m = ref.match(rest);
    return m.hasMatch() ? object_text(pdf, x, m.captured(1).toInt()) : QString();
}

struct Page {
    int object = 0;
    // Used when a leaf has no /MediaBox of its own; 842 points is the height of an A4 page.
    double height = 842; // the MediaBox's height, points
    QList<int> annotations;
};

// The pages in order, walking the page tree from the catalogue's /Pages.
bool collect_pages(const QByteArray& pdf, const Xref& x, int node, std::vector<Page>& pages, int depth = 0) {
    const QString dict = object_text(pdf, x, node);
    // The depth limit ends the walk on a tree that loops or nests too deeply, and a single
    // unreadable node fails the whole walk.
    if (dict.isEmpty() || depth > 32) return false;
    // A node saying "/Type /Pages" is inner and its /Kids are walked in order; anything else
    // counts as a leaf page.
    if (dict.contains(QStringLiteral("/Type /Pages"))) {
        for (int kid : references(array_of(pdf, x, dict, QStringLiteral("/Kids"))))
            if (!collect_pages(pdf, x, kid, pages, depth + 1)) return false;
        return true;
    }
    Page p;
    p.object = node;
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    if (const auto m = box.match(dict); m.hasMatch())
        p.height = m.captured(4).toDouble() - m.captured(2).toDouble();
    p.annotations = references(array_of(pdf, x, dict, QStringLiteral("/Annots")));
    pages.push_back(p);
    return true;
}

// A text string of the PDF: UTF-16BE with its byte order mark, in hex.
QByteArray text_string(const QString& s) {
    // Each UTF-16 code unit becomes four uppercase hex digits, so "A" becomes <FEFF0041>.
    QByteArray out = "<FEFF";
    for (QChar c : s)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// A place's name (also the document language): letters, digits, '_', '-', '.'.
bool plain_name(const QString& s) {
    // These names are written unescaped after '/' and inside "( )" strings, so the character set
    // keeps them free of PDF delimiters.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_.\\-]+$"));
    return re.match(s).hasMatch();
}

// Another document's path from this one: such names, joined by '/', with
// ".." only to go up at the start.
bool plain_path(const QString& s) {
    // "../manual/ruvosat.pdf" passes. "/x.pdf" and "a/../b.pdf" fail, because each segment after
    // the leading "../" must begin with a letter, digit, '_' or '-'.
    static const QRegularExpression re(QStringLiteral(
        "^(\\.\\./)*[A-Za-z0-9_\\-]+(\\.[A-Za-z0-9_\\-]+)*(/[A-Za-z0-9_\\-]+(\\.[A-Za-z0-9_\\-]+)*)*$"));
    return re.match(s).hasMatch();
}

// Writes new objects after the original bytes and keeps their offsets.
class Update {
  public:
    // `first_free` is the old /Size, so reserved numbers follow every existing object. Putting an
    // existing number, such as the catalogue or an annotation, makes the new section point to the
    // new body.
    Update(QByteArray& pdf, int first_free) : pdf_(pdf), next_(first_free) {}
    int reserve() { return next_++; }
    void put(int n, const QByteArray& body) {
        if (!pdf_.endsWith('\n')) pdf_ += '\n';
        // The offset recorded is that of the "N 0 obj" line itself.
        offsets_[n] = pdf_.size();
        pdf_ += QByteArray::number(n) + " 0 obj\n" + body + "\nendobj\n";
    }
    // After the entry for free object 0, each run of consecutive numbers gets one subsection.
    // Offsets for 5, 6, 7 and 12 give "5 3" followed by "12 1", and each entry is a 10-digit
    // offset with generation 00000.
    void finish(const Xref& old) {
        const qsizetype start = pdf_.size();
        QByteArray xref = "xref\n0 1\n0000000000 65535 f \n";
        // Contiguous runs of object numbers, one subsection each.
        for (auto it = offsets_.begin(); it != offsets_.end();) {
            auto end = it;
            int count = 0;
            while (end != offsets_.end() && end->first == it->first + count)
                ++end, ++count;
            xref += QByteArray::number(it->first) + ' ' + QByteArray::number(count) + '\n';
            for (; it != end; ++it)
                xref += QByteArray::number(it->second).rightJustified(10, '0') + " 00000 n \n";
        }
        pdf_ += xref;
        // The new trailer replaces the old one for readers, so /Root and /Info are carried over
        // and /Prev chains to the original section.
        pdf_ += "trailer\n<<\n/Size " + QByteArray::number(std::max(next_, old.size)) + "\n/Root " +
                QByteArray::number(old.root) + " 0 R\n";
        if (old.info) pdf_ += "/Info " + QByteArray::number(old.info) + " 0 R\n";
        pdf_ += "/Prev " + QByteArray::number(old.start) + "\n>>\nstartxref\n" + QByteArray::number(start) +
                "\n%%EOF\n";
    }

  private:
    QByteArray& pdf_;
    int next_;
    std::map<int, qsizetype> offsets_;
};

} // namespace

bool add_navigation(QByteArray& pdf, const PdfNavigation& nav, QString& error) {
    Xref x;
    if (!read_xref(pdf, x, error)) return false;
    const QString catalog = object_text(pdf, x, x.root);
    static const QRegularExpression pages_ref(QStringLiteral("/Pages\\s+(\\d+)\\s+0\\s+R"));
    const auto pm = pages_ref.match(catalog);
    std::vector<Page> pages;
    // The catalogue must end in ">>" because it is rebuilt by cutting those two characters and
    // appending keys.
    if (!catalog.endsWith(QStringLiteral(">>")) || !pm.hasMatch() ||
        !collect_pages(pdf, x, pm.captured(1).toInt(), pages) || pages.empty()) {
        error = QStringLiteral("no page tree under the catalogue");
        return false;
    }
    // Converts a distance from the page's top into PDF's bottom-up y, clamped at 0. With height
    // 842 and top 100 this gives "[p 0 R /XYZ 0 742.00 null]".
    const auto dest = [&](const PdfPlace& at, QByteArray& out) {
        if (at.page < 0 || at.page >= int(pages.size())) return false;
        const Page& p = pages[size_t(at.page)];
        out = "[" + QByteArray::number(p.object) + " 0 R /XYZ 0 " +
              QByteArray::number(std::max(0.0, p.height - at.top), 'f', 2) + " null]";
        return true;
    };

    // Annotations are read from this copy because `pdf` grows with each put; every failure below
    // assigns it back.
    QByteArray original = pdf;
    Update up(pdf, x.size);

    // The links of the text: a web link to "#name" or "file.pdf#name" becomes a jump.
    static const QRegularExpression uri(QStringLiteral("/URI\\s*\\(([^)]*)\\)")),
        rect(QStringLiteral("/Rect\\s*\\[[^\\]]*\\]"));
    for (const Page& p : pages)
        for (int a : p.annotations) {
            const QString annot = object_text(original, x, a);
            const auto m = uri.match(annot);
            if (!m.hasMatch()) continue;
            const QString target = m.captured(1);
            const qsizetype hash = target.indexOf(u'#');
            // Only annotations with a /URI are touched, and a target without '#' is left as a web
            // link.
            if (hash < 0) continue; // a web address stays one
            const QString file = target.left(hash), name = target.mid(hash + 1);
            QByteArray action;
            if (file.isEmpty()) {
                const auto place = nav.places.constFind(name);
                // A local link must name a known place, whereas a link into another file is
                // checked only for its form.
                if (place == nav.places.cend() || !dest(*place, action)) {
                    pdf = original;
                    error = QStringLiteral("a link to #%1, which names no place of the document").arg(name);
                    return false;
                }
                action = "/Dest " + action;
            } else {
                if (!plain_path(file) || !plain_name(name)) {
                    pdf = original;
                    error =
                        QStringLiteral("a link to %1 that is not a plain relative path and name").arg(target);
                    return false;
                }
                action = "/A << /S /GoToR /F (" + file.toLatin1() + ") /D (" + name.toLatin1() + ") >>";
            }
            // The new annotation keeps only the old /Rect and replaces the old object under the
            // same number; /Border [0 0 0] draws no frame.
            up.put(a, "<<\n/Type /Annot\n/Subtype /Link\n" + rect.match(annot).captured(0).toLatin1() +
                          "\n/Border [0 0 0]\n" + action + "\n>>");
        }

    // The named places.
    QByteArray names = "<<\n";
    QStringList keys = nav.places.keys();
    // Sorting makes the dictionary's order the same on every run.
    keys.sort();
    for (const QString& k : keys) {
        QByteArray d;
        if (!plain_name(k) || !dest(nav.places[k], d)) {
            pdf = original;
            error = QStringLiteral("the place %1 lies on no page or has an unusable name").arg(k);
            return false;
        }
        names += "/" + k.toLatin1() + " " + d + "\n";
    }
    const int dests = up.reserve();
    up.put(dests, names + ">>");

    // The outline: each bookmark under the nearest earlier one of a lower level.
    const int n = int(nav.outline.size());
    // Every number is reserved before any body is written, so /Prev, /Next and /First can point
    // forward. The outline root exists only when there are bookmarks.
    const int outlines = n ? up.reserve() : 0;
    std::vector<int> object(static_cast<size_t>(n)), parent(static_cast<size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        object[size_t(i)] = up.reserve();
        // The parent is the nearest earlier bookmark of a lower level, so levels 1, 2, 3, 2 give
        // parents -1, 0, 1, 0. A bookmark with no lower level before it goes at the top.
        for (int j = i - 1; j >= 0; --j)
            if (nav.outline[size_t(j)].level < nav.outline[size_t(i)].level) {
                parent[size_t(i)] = j;
                break;
            }
    }
    const auto ref = [](int obj) { return QByteArray::number(obj) + " 0 R"; };
    const auto children = [&](int p) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
            if (parent[size_t(i)] == p) out.push_back(i);
        return out;
    };
    // Open at every level: /Count is the number of all descendants.
    std::vector<int> descendants(size_t(n), 0);
    // Children always follow their parents, so walking backwards completes each count before it is
    // added upward. For levels 1, 2, 3, 2, item 1 gets 1 and item 0 gets 3.
    for (int i = n - 1; i >= 0; --i)
        if (parent[size_t(i)] >= 0) descendants[size_t(parent[size_t(i)])] += 1 + descendants[size_t(i)];
    for (int i = 0; i < n; ++i) {
        const PdfBookmark& b = nav.outline[size_t(i)];
        QByteArray d;
        if (!dest(b.at, d)) {
            pdf = original;
            error = QStringLiteral("the bookmark %1 lies on no page").arg(b.title);
            return false;
        }
        const std::vector<int> siblings = children(parent[size_t(i)]);
        const auto me = std::find(siblings.begin(), siblings.end(), i);
        QByteArray body = "<<\n/Title " + text_string(b.title) + "\n/Parent " +
                          ref(parent[size_t(i)] >= 0 ? object[size_t(parent[size_t(i)])] : outlines) +
                          "\n/Dest " + d + "\n";
        if (me != siblings.begin()) body += "/Prev " + ref(object[size_t(*(me - 1))]) + "\n";
        if (me + 1 != siblings.end()) body += "/Next " + ref(object[size_t(*(me + 1))]) + "\n";
        const std::vector<int> kids = children(i);
        // A positive /Count shows the item opened in viewers.
        if (!kids.empty())
            body += "/First " + ref(object[size_t(kids.front())]) + "\n/Last " +
                    ref(object[size_t(kids.back())]) + "\n/Count " +
                    QByteArray::number(descendants[size_t(i)]) + "\n";
        up.put(object[size_t(i)], body + ">>");
    }
    if (n) {
        const std::vector<int> top = children(-1);
        // Item 0 always has no parent, so `top` is never empty here; /Count n opens the whole
        // tree.
        up.put(outlines, "<<\n/Type /Outlines\n/First " + ref(object[size_t(top.front())]) + "\n/Last " +
                             ref(object[size_t(top.back())]) + "\n/Count " + QByteArray::number(n) + "\n>>");
    }

    // The catalogue again, with the outline, the places, the language and
    // the title in the viewer's caption.
    QByteArray cat = catalog.left(catalog.size() - 2).toLatin1();
    cat += "/Dests " + ref(dests) + "\n";
    if (n) cat += "/Outlines " + ref(outlines) + "\n/PageMode /UseOutlines\n";
    // The language goes unescaped into a literal string, so it is written only when it passes
    // plain_name.
    if (!nav.language.isEmpty() && plain_name(nav.language))
        cat += "/Lang (" + nav.language.toLatin1() + ")\n";
    cat += "/ViewerPreferences << /DisplayDocTitle true >>\n>>";
    // Putting the catalogue under x.root lets the carried-over /Root find the new version.
    up.put(x.root, cat);
    up.finish(x);
    return true;
}

} // namespace ruvo::docs
