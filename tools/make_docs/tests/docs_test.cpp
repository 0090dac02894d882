// The built documents: each exists, has pages and a title, embeds every font
// it uses, carries the engine's own figures, has a contents page, a bookmark
// for every heading of its source, links and the document language, prints
// nothing under its running head and ends with the end of its source (read
// back with the poppler tools, as a reader's PDF viewer would see them).
#include "sim/display/trace_drawing.h"
#include "sim/flight/jet.h"
#include "sim/flight/presenter.h"
#include "sim/params/defaults.h"
#include "sim/state/sim_state.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kDocs = QStringLiteral(RUVO_DOCS_DIR);

// The output of a poppler tool on `pdf`; fails the test when it cannot run.
QString run(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed on " << args.join(' ').toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString text_of(const QString& pdf) {
    return run("pdftotext", {"-enc", "UTF-8", pdf, "-"});
}

struct Doc {
    const char* path;
    const char* title_part;
    int min_pages;
    const char* source; // in docs/
};
const Doc kDocuments[] = {{"manual/ruvosat.pdf", "使用説明書", 10, "ruvosat.md"},
                          {"R_range.pdf", "電波", 2, "R_range.md"},
                          {"orbit2.pdf", "軌道面", 3, "orbit2.md"},
                          {"orbit.pdf", "軌道の形", 3, "orbit.md"},
                          {"rocket.pdf", "ロケット", 3, "rocket.md"},
                          {"guide.pdf", "指導の手引き", 6, "guide.md"}};

QString source_of(const Doc& d) {
    QFile f(QStringLiteral(RUVO_DOC_SOURCES) + "/" + d.source);
    if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << d.source;
    return QString::fromUtf8(f.readAll());
}

TEST(Documents, EachHasPagesATitleAndEmbeddedFonts) {
    for (const Doc& d : kDocuments) {
        SCOPED_TRACE(d.path);
        const QString pdf = kDocs + "/" + d.path;
        ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
        const QString info = run("pdfinfo", {pdf});
        int pages = 0;
        QString title;
        for (const QString& line : info.split('\n')) {
            if (line.startsWith("Pages:")) pages = line.mid(6).trimmed().toInt();
            if (line.startsWith("Title:")) title = line.mid(6).trimmed();
        }
        EXPECT_GE(pages, d.min_pages);
        EXPECT_TRUE(title.contains(QString::fromUtf8(d.title_part))) << title.toStdString();

        // pdffonts: two heading lines, then one line a font; "emb" is the
        // fifth column from the right.
        const QStringList lines = run("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts);
        ASSERT_GT(lines.size(), 2);
        bool ipa = false;
        for (const QString& line : lines.mid(2)) {
            const QStringList cols = line.split(' ', Qt::SkipEmptyParts);
            ASSERT_GE(cols.size(), 7) << line.toStdString();
            EXPECT_EQ(cols[cols.size() - 5], "yes") << "not embedded: " << line.toStdString();
            ipa = ipa || line.contains("IPA");
        }
        EXPECT_TRUE(ipa) << "the Japanese IPA faces are used";
    }
}

TEST(Documents, CarryTheEnginesFigures) {
    // The default rocket's jet experiment, as the thrust window runs it.
    ruvo::sim::SimState s;
    ruvo::params::init(s, nullptr);
    const ruvo::flight::JetResult jet = ruvo::flight::jet_experiment(s);
    ASSERT_EQ(jet.end, ruvo::flight::FlightEnd::BurnedOut);
    const QString report = QString::fromStdString(ruvo::flight::jet_report(*jet.burnout));
    auto value = [&](const char* label) {
        for (const QString& line : report.split("\r\n"))
            if (line.contains(QString::fromUtf8(label))) return line.section('=', -1);
        return QString();
    };
    const QString speed = value("到達速度"), altitude = value("到達高度"), burn = value("噴射時間"),
                  e = value("離心率"), a = value("長半径"), period = value("軌道周期");

    const QString rocket = text_of(kDocs + "/rocket.pdf");
    for (const QString& v : {speed, altitude, burn}) {
        ASSERT_FALSE(v.isEmpty());
        EXPECT_TRUE(rocket.contains(v)) << "rocket.pdf lacks " << v.toStdString();
    }
    const QString orbit = text_of(kDocs + "/orbit.pdf");
    for (const QString& v : {e, a, period}) {
        ASSERT_FALSE(v.isEmpty());
        EXPECT_TRUE(orbit.contains(v)) << "orbit.pdf lacks " << v.toStdString();
    }

    // The radio range at 1000 km, as the trace window shows it.
    s.OrbitRadius = ruvo::sim::kEarthRadius + 1000;
    const ruvo::display::Coverage c = ruvo::display::coverage(s);
    const QString range = text_of(kDocs + "/R_range.pdf");
    const QString area = QString::number(c.area, 'f', 1), share = QString::number(c.ratio, 'f', 1) + "%";
    EXPECT_TRUE(range.contains(area)) << "R_range.pdf lacks " << area.toStdString();
    EXPECT_TRUE(range.contains(share)) << "R_range.pdf lacks " << share.toStdString();

    // The manual shows the default run's burnout and the shipped presets.
    const QString manual = text_of(kDocs + "/manual/ruvosat.pdf");
    EXPECT_TRUE(manual.contains(speed));
    EXPECT_TRUE(manual.contains(QString::fromUtf8("種子島から極軌道")));
    EXPECT_FALSE(manual.contains("{{")) << "a placeholder was left unfilled";
}

// Every heading of the source is a bookmark, in order; the first page holds
// the contents with links into the document; the language is Japanese.
TEST(Documents, ContentsBookmarksLinksAndLanguage) {
    for (const Doc& d : kDocuments) {
        SCOPED_TRACE(d.path);
        const QString pdf = kDocs + "/" + d.path;
        QStringList headings;
        for (const QString& line : source_of(d).split('\n'))
            if (line.startsWith('#'))
                headings << line.section(' ', 1).remove(
                    QRegularExpression(QStringLiteral("\\s*\\{#[^}]*\\}$")));
        const QString xml = run("pdftohtml", {"-xml", "-i", "-stdout", pdf});
        QStringList outline;
        static const QRegularExpression item(QStringLiteral("<item page=\"\\d+\">([^<]*)</item>"));
        for (auto it = item.globalMatch(xml); it.hasNext();)
            outline << it.next().captured(1).toHtmlEscaped().replace("&amp;", "&");
        EXPECT_EQ(outline.size(), headings.size());
        for (qsizetype i = 0; i < std::min(outline.size(), headings.size()); ++i)
            EXPECT_EQ(outline[i].toStdString(), headings[i].remove('*').remove('`').toStdString());
        const QString first = run("pdftotext", {"-f", "1", "-l", "1", "-enc", "UTF-8", pdf, "-"});
        EXPECT_TRUE(first.contains(QStringLiteral("目次")));
        const QString stem = QFileInfo(pdf).completeBaseName();
        EXPECT_TRUE(xml.contains(QStringLiteral("<a href=\"%1.html#").arg(stem)))
            << "no link inside the document";
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("/Lang (ja)"));
    }
}

// Above the text area (22 mm from the top edge) only the running head, below
// it (22 mm from the bottom) only the page number: a line drawn there as
// well as on its own page came out twice in copy and search.
TEST(Documents, NothingUnderTheRunningHeadOrTheFolio) {
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"[^\"]*\" yMin=\"([^\"]*)\" xMax=\"[^\"]*\" yMax=\"([^\"]*)\">([^<]*)</word>"));
    for (const Doc& d : kDocuments) {
        SCOPED_TRACE(d.path);
        const QString pdf = kDocs + "/" + d.path;
        const QString info = run("pdfinfo", {pdf});
        const QString title = info.section("Title:", 1).section('\n', 0, 0).trimmed();
        const QString head = QStringLiteral("Ruvo SAT　") + title;
        for (auto it = word.globalMatch(run("pdftotext", {"-bbox", pdf, "-"})); it.hasNext();) {
            const auto m = it.next();
            const double top = m.captured(1).toDouble(), bottom = m.captured(2).toDouble();
            // pdftotext gives the horizontal bar of the title and the folio as an em dash.
            const QString word = QString(m.captured(3)).replace(QStringLiteral("—"), QStringLiteral("―"));
            const QString text = word.toHtmlEscaped();
            if (bottom < 60) {
                EXPECT_TRUE(head.contains(word)) << "under the running head: " << text.toStdString();
            }
            if (top > 842 - 60) {
                EXPECT_TRUE(word.contains(QRegularExpression(QStringLiteral("^[―\\d]+$"))))
                    << "under the folio: " << text.toStdString();
            }
        }
    }
}

// The last paragraph of each source is printed: no page of the text was lost.
TEST(Documents, EndWithTheEndOfTheirSource) {
    for (const Doc& d : kDocuments) {
        SCOPED_TRACE(d.path);
        QStringList lines = source_of(d).split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        // The last line's longest run of plain text, without marks and values.
        QString last =
            lines.last().remove(QRegularExpression(QStringLiteral("\\{\\{[^}]*\\}\\}|\\*\\*|`|^>\\s*")));
        QString run_of;
        for (const QString& part : last.split(QRegularExpression(QStringLiteral("[、。「」（）\\s]"))))
            if (part.size() > run_of.size()) run_of = part;
        ASSERT_GE(run_of.size(), 6) << last.toStdString();
        const QString text = text_of(kDocs + "/" + d.path).remove('\n');
        EXPECT_TRUE(text.contains(run_of)) << run_of.toStdString();
    }
}

} // namespace
