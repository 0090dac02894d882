#pragma once
// The tables of the documents as HTML: a grid of texts with a heading row,
// and a block of fixed-pitch lines (a report, a command and what it prints).
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace ruvo::docs {

// A table of the documents. Column widths follow the longest entry of each
// column, so that numbers stay on one line and names wrap instead.
struct Table {
    QStringList head;
    QList<QStringList> rows;

    QString html() const {
        const qsizetype n = head.size();
        std::vector<double> weight(size_t(n), 4);
        for (const QStringList& r : rows)
            for (qsizetype i = 0; i < n && i < r.size(); ++i) {
                // A wide (CJK) character takes about two narrow ones; a
                // number gets room for its padding, a name wraps beyond 14.
                double w = 0;
                for (QChar ch : r[i])
                    w += ch.unicode() >= 0x2E80 ? 2 : 1;
                w = w <= 10 ? w + 4 : 14.0;
                weight[size_t(i)] = std::max(weight[size_t(i)], w);
            }
        double sum = 0;
        for (double w : weight)
            sum += w;
        auto cell = [](const QString& text) {
            return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        };
        QString h = QStringLiteral("<table class=\"grid\" width=\"100%\" border=\"1\" cellspacing=\"0\" "
                                   "cellpadding=\"4\" align=\"center\"><thead><tr>");
        for (qsizetype i = 0; i < n; ++i)
            h += QStringLiteral("<th width=\"%1%\">%2</th>")
                     .arg(int(100 * weight[size_t(i)] / sum))
                     .arg(cell(head[i]));
        h += QStringLiteral("</tr></thead>");
        for (const QStringList& r : rows) {
            h += QStringLiteral("<tr>");
            for (const QString& c : r)
                h += QStringLiteral("<td>%1</td>").arg(cell(c));
            h += QStringLiteral("</tr>");
        }
        return h + QStringLiteral("</table>");
    }
};

inline QString pre(const QStringList& lines) {
    QStringList esc;
    for (const QString& l : lines)
        esc << l.toHtmlEscaped();
    return QStringLiteral("<pre>") + esc.join(u'\n') + QStringLiteral("</pre>");
}

} // namespace ruvo::docs
