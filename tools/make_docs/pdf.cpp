#include "pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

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
)";

QPageLayout page_layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginSide, kMarginTop, kMarginSide, kMarginBottom),
                       QPageLayout::Millimeter);
}

} // namespace

int text_width_px() {
    // <img width> counts px of a 96 dpi screen.
    const QRectF body = page_layout().paintRect(QPageLayout::Inch);
    return int(body.width() * 96);
}

bool write_pdf(const PdfDocument& doc, const QString& path, QString& error) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        error = out.errorString();
        return false;
    }
    {
        QPdfWriter writer(&out);
        writer.setPageLayout(page_layout());
        writer.setResolution(kDpi);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Ruvo SAT"));

        QTextDocument text;
        text.documentLayout()->setPaintDevice(&writer);
        QFont base(QStringLiteral("IPAPMincho"));
        base.setPointSizeF(10.5);
        text.setDefaultFont(base);
        text.setDefaultStyleSheet(QString::fromUtf8(kStyle));
        for (auto it = doc.images.cbegin(); it != doc.images.cend(); ++it)
            text.addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
        text.setHtml(QStringLiteral("<html><body>") + doc.html + QStringLiteral("</body></html>"));

        const QRect body = writer.pageLayout().paintRectPixels(kDpi);
        text.setPageSize(QSizeF(body.width(), body.height()));
        const int pages = text.pageCount();

        QPainter p(&writer);
        QFont head(QStringLiteral("IPAPGothic"));
        head.setPointSizeF(8);
        const double mm = kDpi / 25.4;
        for (int i = 0; i < pages; ++i) {
            if (i > 0) writer.newPage();
            p.save();
            const QRectF view(0, i * body.height(), body.width(), body.height());
            p.translate(0, -view.top());
            text.drawContents(&p, view);
            p.restore();
            // Running head: the title and a rule; folio at the foot.
            p.setFont(head);
            p.setPen(QColor(0x55, 0x55, 0x55));
            const QRectF top(0, -10 * mm, body.width(), 6 * mm);
            p.drawText(top, Qt::AlignRight | Qt::AlignBottom,
                       doc.title.startsWith(QStringLiteral("Ruvo SAT"))
                           ? doc.title
                           : QStringLiteral("Ruvo SAT　") + doc.title);
            p.setPen(QPen(QColor(0x9a, 0xa8, 0xc4), 0.3 * mm));
            p.drawLine(QPointF(0, -3.5 * mm), QPointF(body.width(), -3.5 * mm));
            p.setPen(QColor(0x55, 0x55, 0x55));
            const QRectF foot(0, body.height() + 6 * mm, body.width(), 6 * mm);
            p.drawText(foot, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("― %1 ―").arg(i + 1));
        }
        p.end();
    }
    if (!out.commit()) {
        error = out.errorString();
        return false;
    }
    return true;
}

} // namespace ruvo::docs
