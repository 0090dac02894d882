/*
 * Turns the plain-text markup into HTML, and also pulls the labelled headings and the title out of
 * a source. Converter::run walks the source line by line and picks a handler from the start of
 * each trimmed line. Each handler emits its HTML through block(), and all running text passes
 * through inline_text() for escaping, values and inline marks. The hooks supply values, images,
 * tables and links. A failure sets the caller's error string through fail(), which ends the loop
 * before the next block and makes run() return an empty string.
 */
#include "markup.h"

#include "pdf.h"

#include <QRegularExpression>
#include <QStringList>

namespace ruvo::docs {

QString html_escape(const QString& text) {
    return text.toHtmlEscaped();
}

namespace {

// The label at the end of a heading: {#name}.
const QRegularExpression& label_re() {
    // Group 1 is the label name, and the trailing $ makes a label count only at the end of the
    // text. For example, "Intro {#intro} " gives "intro".
    static const QRegularExpression re(QStringLiteral("\\{#([A-Za-z0-9_\\-]+)\\}\\s*$"));
    return re;
}

// One Converter serves one source: it holds the HTML built so far, the current line and the figure
// and heading counters.
class Converter {
  public:
    // error is held by reference, so its emptiness is the shared stop flag for the hooks, fail()
    // and run().
    Converter(const MarkupHooks& hooks, QString& error) : hooks_(hooks), error_(error) {}

    QString run(const QString& source) {
        const QStringList lines = source.split(u'\n');
        int i = 0;
        while (i < lines.size() && error_.isEmpty()) {
            // Numbering starts at 1, and a block that spans several lines reports the line it
            // starts on.
            line_ = i + 1;
            const QString line = lines[i];
            const QString t = line.trimmed();
            if (t.isEmpty()) {
                ++i;
            } else if (t == QStringLiteral("\\contents") || t.startsWith(QStringLiteral("\\contents "))) {
                // "\contents 3": mid(10) skips the nine-character command and its blank, giving 3.
                // Text that is not a number gives 0, which fails the range check.
                const int depth = t == QStringLiteral("\\contents") ? 2 : t.mid(10).trimmed().toInt();
                if (depth < 2 || depth > 3) fail(QStringLiteral("\\contents takes 2 or 3"));
                block(contents_placeholder(depth));
                ++i;
            } else if (t == QStringLiteral("\\newpage")) {
                // Several \newpage lines in a row still give one break, carried by the next
                // block().
                page_break_ = true;
                ++i;
            } else if (t.startsWith(QStringLiteral("```"))) {
                QStringList body;
                // An unclosed fence takes the rest of the source; ++i below steps over the closing
                // fence.
                for (++i; i < lines.size() && !lines[i].trimmed().startsWith(QStringLiteral("```")); ++i)
                    body << html_escape(lines[i]);
                ++i;
                block(QStringLiteral("<pre>%1</pre>").arg(body.join(u'\n')));
            } else if (t.startsWith(u'#')) {
                int level = 0;
                // The level is the count of leading '#', with no upper bound, so "####" gives h4.
                while (level < t.size() && t[level] == u'#')
                    ++level;
                QString title = t.mid(level).trimmed();
                // Every heading advances the counter, labelled or not, so the default names s1,
                // s2, ... follow the position among all headings.
                QString name = QStringLiteral("s%1").arg(++headings_);
                if (const auto m = label_re().match(title); m.hasMatch()) {
                    name = m.captured(1);
                    title = title.left(m.capturedStart()).trimmed();
                }
                block(QStringLiteral("<h%1><a name=\"%2\"></a>%3</h%1>")
                          .arg(level)
                          .arg(name, inline_text(title)));
                ++i;
            } else if (t.startsWith(QStringLiteral("{{fig:")) || t.startsWith(QStringLiteral("{{shot:"))) {
                figure(t);
                ++i;
            } else if (t.startsWith(QStringLiteral("{{table:")) && t.endsWith(QStringLiteral("}}"))) {
                QString html;
                // The hook writes its message into error_ directly; fail() rewrites it with the
                // line number.
                if (!hooks_.table(t.mid(8, t.size() - 10), html, error_)) fail(error_);
                block(html);
                ++i;
            } else if (t.startsWith(u'|')) {
                QStringList rows;
                for (; i < lines.size() && lines[i].trimmed().startsWith(u'|'); ++i)
                    rows << lines[i].trimmed();
                table(rows);
            } else if (t.startsWith(QStringLiteral("- ")) || numbered(t)) {
                i = list(lines, i);
            } else if (t.startsWith(QStringLiteral("> ")) || t == QStringLiteral(">")) {
                // The list starts with one empty paragraph, and a bare ">" opens the next one. ">
                // a", "> b", ">", "> c" gives ["a b", "c"]; empty entries are dropped below.
                QStringList paras{QString()};
                for (; i < lines.size() && lines[i].trimmed().startsWith(u'>'); ++i) {
                    const QString part = lines[i].trimmed().mid(1).trimmed();
                    if (part.isEmpty())
                        paras << QString();
                    else
                        paras.last() += (paras.last().isEmpty() ? QString() : QStringLiteral(" ")) + part;
                }
                QString inner;
                for (const QString& p : paras)
                    if (!p.isEmpty()) inner += QStringLiteral("<p class=\"note\">%1</p>").arg(inline_text(p));
                block(QStringLiteral("<table class=\"note\" width=\"100%\" cellpadding=\"8\"><tr>"
                                     "<td class=\"note\">%1</td></tr></table>")
                          .arg(inner));
            } else if (t.startsWith(QStringLiteral("@ "))) {
                // Each "@ " line becomes its own centred paragraph.
                for (; i < lines.size() && lines[i].trimmed().startsWith(QStringLiteral("@ ")); ++i)
                    block(QStringLiteral("<p class=\"formula\" align=\"center\">%1</p>")
                              .arg(inline_text(lines[i].trimmed().mid(2))));
            } else {
                QStringList para;
                for (; i < lines.size(); ++i) {
                    const QString p = lines[i].trimmed();
                    // A paragraph ends at a blank line or at any line that would start another
                    // kind of block.
                    if (p.isEmpty() || starts_block(p)) break;
                    para << p;
                }
                block(QStringLiteral("<p>%1</p>").arg(inline_text(join_lines(para))));
            }
        }
        // HTML built before a failure is thrown away.
        return error_.isEmpty() ? html_ : QString();
    }

  private:
    // "3. x" matches; "3.x" and "a. x" do not.
    static bool numbered(const QString& t) {
        static const QRegularExpression re(QStringLiteral("^\\d+\\. "));
        return re.match(t).hasMatch();
    }
    // This must agree with the dispatch in run(), or a block line would be swallowed into the
    // paragraph above it.
    static bool starts_block(const QString& t) {
        return t.startsWith(u'#') || t.startsWith(u'|') || t.startsWith(QStringLiteral("- ")) ||
               numbered(t) || t.startsWith(u'>') || t.startsWith(QStringLiteral("@ ")) ||
               t.startsWith(QStringLiteral("```")) || t.startsWith(QStringLiteral("{{fig:")) ||
               t.startsWith(QStringLiteral("{{shot:")) || t.startsWith(QStringLiteral("{{table:")) ||
               t == QStringLiteral("\\newpage") || t.startsWith(QStringLiteral("\\contents"));
    }
    // Japanese lines join without a blank; a line that ends or starts in
    // Latin text keeps one between the words.
    static QString join_lines(const QStringList& parts) {
        QString out;
        for (const QString& p : parts) {
            // A blank goes in only when the text so far ends and the next part starts below
            // U+3000: "abc" + "def" gives "abc def", while "日本" + "語" and "abc" + "語" join with no
            // blank.
            if (!out.isEmpty() && !p.isEmpty() && out.back().unicode() < 0x3000 &&
                p.front().unicode() < 0x3000)
                out += u' ';
            out += p;
        }
        return out;
    }

    void fail(const QString& what) { error_ = QStringLiteral("line %1: %2").arg(line_).arg(what); }

    void block(const QString& html) {
        if (page_break_) {
            // The break rides on an empty paragraph so that any block kind can follow.
            html_ += QStringLiteral("<p style=\"page-break-before: always; margin: 0\"></p>");
            page_break_ = false;
        }
        html_ += html;
        html_ += u'\n';
    }

    void figure(const QString& t) {
        static const QRegularExpression re(
            QStringLiteral("^\\{\\{(fig|shot):([A-Za-z0-9_.]+)(?:\\|(.*))?\\}\\}$"));
        const auto m = re.match(t);
        if (!m.hasMatch()) return fail(QStringLiteral("malformed figure: ") + t);
        QString resource;
        int width = 0;
        QString why;
        if (!hooks_.image(m.captured(1), m.captured(2), resource, width, why)) return fail(why);
        // Figures and shots share one counter in order of appearance, and it advances only after
        // the image hook succeeds.
        ++figures_;
        // Picture and caption in one borderless cell, so that a page break
        // never parts them.
        const QString html =
            QStringLiteral("<table class=\"figure\" width=\"100%\" border=\"0\" cellspacing=\"0\" "
                           "cellpadding=\"0\"><tr><td align=\"center\"><img src=\"%1\" width=\"%2\">"
                           "<p align=\"center\" class=\"caption\">図%3　%4</p></td></tr></table>")
                .arg(html_escape(resource))
                .arg(width)
                .arg(figures_)
                .arg(inline_text(m.captured(3)));
        block(html);
    }

    // Only one outer bar is removed on each side: "| a | b |" gives ["a", "b"]; empty inner cells
    // stay.
    static QStringList cells(const QString& row) {
        QString r = row;
        if (r.startsWith(u'|')) r.remove(0, 1);
        if (r.endsWith(u'|')) r.chop(1);
        QStringList out = r.split(u'|');
        for (QString& c : out)
            c = c.trimmed();
        return out;
    }

    void table(const QStringList& rows) {
        // A row made only of '-', ':', '|' and blanks is a rule and is skipped wherever it
        // appears. The first row that is not a rule becomes the heading.
        static const QRegularExpression rule(QStringLiteral("^[-:| ]+$"));
        QString html =
            QStringLiteral("<table class=\"grid\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
                           "align=\"center\">");
        bool head = true;
        for (const QString& row : rows) {
            if (rule.match(row).hasMatch()) continue;
            // The heading row repeats at the top of a page the table runs onto.
            html += head ? QStringLiteral("<thead><tr>") : QStringLiteral("<tr>");
            for (const QString& c : cells(row)) {
                const QString tag = head ? QStringLiteral("th") : QStringLiteral("td");
                static const QRegularExpression blank(QStringLiteral("^_{3,}$"));
                // Only body cells become writing room; "___" in the heading row prints as text.
                if (!head && blank.match(c).hasMatch())
                    html += QStringLiteral("<td width=\"22%\">&nbsp;<br>&nbsp;<br>&nbsp;</td>");
                else
                    html += QStringLiteral("<%1>%2</%1>").arg(tag, inline_text(c));
            }
            html += head ? QStringLiteral("</tr></thead>") : QStringLiteral("</tr>");
            head = false;
        }
        block(html + QStringLiteral("</table>"));
    }

    int list(const QStringList& lines, int i) {
        // The kind is fixed by the first line, so a line of the other kind ends the list.
        const bool ordered = numbered(lines[i].trimmed());
        QStringList items;
        for (; i < lines.size(); ++i) {
            const QString line = lines[i];
            const QString t = line.trimmed();
            if (t.isEmpty()) break;
            if (ordered ? numbered(t) : t.startsWith(QStringLiteral("- "))) {
                // The item text starts after the first blank: "12. item" gives "item".
                items << t.mid(t.indexOf(u' ') + 1).trimmed();
            } else if (line.startsWith(QStringLiteral("  ")) && !items.isEmpty()) {
                items.last() = join_lines({items.last(), t});
            } else {
                break;
            }
        }
        const QString tag = ordered ? QStringLiteral("ol") : QStringLiteral("ul");
        QString html = QStringLiteral("<%1>").arg(tag);
        for (const QString& it : items)
            html += QStringLiteral("<li>%1</li>").arg(inline_text(it));
        block(html + QStringLiteral("</%1>").arg(tag));
        // Returns the index of the first line not taken, so run() resumes there.
        return i;
    }

    // Escapes the text, then puts in the values and the inline marks.
    QString inline_text(const QString& text) {
        // The values go in after the marks, through stand-ins from the
        // private use area, so that a mark may enclose a value.
        static const QRegularExpression value(
            QStringLiteral("\\{\\{(ref:[A-Za-z0-9_./#\\-]+|[A-Za-z0-9_.]+)\\}\\}"));
        QStringList values;
        QString marked;
        qsizetype last = 0;
        auto it = value.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            marked += text.mid(last, m.capturedStart() - last);
            QString v, why;
            const QString key = m.captured(1);
            if (key.startsWith(QStringLiteral("ref:"))) {
                QString href;
                // If no ref hook is set, or the hook gives no message, the failure reads "no
                // reference ref:…".
                if (!hooks_.ref || !hooks_.ref(key.mid(4), v, href, why)) {
                    fail(why.isEmpty() ? QStringLiteral("no reference ") + key : why);
                    return QString();
                }
                v = QStringLiteral("<a href=\"%1\">%2</a>").arg(html_escape(href), html_escape(v));
            } else if (!hooks_.value(key, v, why)) {
                fail(why);
                return QString();
            } else {
                v = html_escape(v);
            }
            // The n-th value (from 0) stands in as U+E000 + n until the marks are done.
            marked += QChar(0xE000 + int(values.size()));
            values << v;
            last = m.capturedEnd();
        }
        marked += text.mid(last);
        QString out = marks(html_escape(marked));
        for (qsizetype i = 0; i < values.size(); ++i)
            out.replace(QChar(0xE000 + int(i)), values[i]);
        return out;
    }

    // Runs after escaping, so the tags it adds survive; toHtmlEscaped does not touch '*', '`',
    // '^', '_' or braces. The bold pattern is lazy, so "**a** and **b**" gives two bolds, and
    // "x^{2}" gives x<sup>2</sup>.
    static QString marks(QString s) {
        static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"));
        static const QRegularExpression code(QStringLiteral("`([^`]+)`"));
        static const QRegularExpression sup(QStringLiteral("\\^\\{([^}]*)\\}"));
        static const QRegularExpression sub(QStringLiteral("_\\{([^}]*)\\}"));
        s.replace(code, QStringLiteral("<code>\\1</code>"));
        s.replace(bold, QStringLiteral("<b>\\1</b>"));
        s.replace(sup, QStringLiteral("<sup>\\1</sup>"));
        s.replace(sub, QStringLiteral("<sub>\\1</sub>"));
        return s;
    }

    // Held by reference; markup_to_html keeps the hooks alive for the whole run.
    const MarkupHooks& hooks_;
    QString& error_;
    QString html_;
    int line_ = 0;
    int figures_ = 0;
    int headings_ = 0;
    bool page_break_ = false;
};

} // namespace

QString markup_to_html(const QString& source, const MarkupHooks& hooks, QString& error) {
    // Clearing is required, because run() stops at once if error is already set.
    error.clear();
    Converter c(hooks, error);
    return c.run(source);
}

std::vector<Label> markup_labels(const QString& source) {
    std::vector<Label> out;
    // Every line starting with '#' is checked, and only lines that end in a label are kept.
    for (const QString& line : source.split(u'\n')) {
        const QString t = line.trimmed();
        if (!t.startsWith(u'#')) continue;
        const auto m = label_re().match(t);
        if (!m.hasMatch()) continue;
        QString title = t.left(m.capturedStart()).trimmed();
        while (title.startsWith(u'#'))
            title.remove(0, 1);
        static const QRegularExpression marks(QStringLiteral("\\*\\*|`"));
        // Only "**" and "`" are removed from the title: "## 6. **Title** {#t}" gives {"t", "6.
        // Title"}.
        out.push_back({m.captured(1), title.trimmed().remove(marks)});
    }
    return out;
}

QString markup_title(const QString& source) {
    for (const QString& line : source.split(u'\n')) {
        const QString t = line.trimmed();
        // Only a level-1 heading with a blank after '#' counts; the label is cut off but inline
        // marks stay. With no such line, the result is empty.
        if (t.startsWith(QStringLiteral("# "))) {
            QString title = t.mid(2).trimmed();
            if (const auto m = label_re().match(title); m.hasMatch())
                title = title.left(m.capturedStart()).trimmed();
            return title;
        }
    }
    return QString();
}

} // namespace ruvo::docs
