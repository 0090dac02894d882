#pragma once
// Small PDFs for the viewer's tests: a title and one line of text a page.
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

namespace ruvo::testing {

inline bool write_test_pdf(const QString& path, const QString& title, const QStringList& pages) {
    QPdfWriter w(path);
    w.setTitle(title);
    w.setPageSize(QPageSize(QPageSize::A5));
    QPainter p;
    if (!p.begin(&w)) return false;
    QFont f(QStringLiteral("IPAGothic"));
    f.setPointSize(14);
    p.setFont(f);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) w.newPage();
        p.drawText(QPointF(200, 400), pages[i]);
    }
    return p.end();
}

} // namespace ruvo::testing
