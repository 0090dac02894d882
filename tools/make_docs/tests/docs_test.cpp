// The built documents: each exists, has pages and a title, embeds every font
// it uses, and carries the engine's own figures (read back with the poppler
// tools, as a reader's PDF viewer would see them).
#include "sim/display/trace_drawing.h"
#include "sim/flight/jet.h"
#include "sim/flight/presenter.h"
#include "sim/params/defaults.h"
#include "sim/state/sim_state.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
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
};
const Doc kDocuments[] = {{"manual/ruvosat.pdf", "使用説明書", 10},
                          {"R_range.pdf", "電波", 2},
                          {"orbit2.pdf", "軌道面", 3},
                          {"orbit.pdf", "軌道の形", 3},
                          {"rocket.pdf", "ロケット", 3}};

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
    ASSERT_EQ(jet.end, ruvo::flight::JetEnd::BurnedOut);
    const QString report = ruvo::flight::jet_report(*jet.burnout);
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

} // namespace
