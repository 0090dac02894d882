// make_docs: builds the teaching documents (the manual and the four
// explanations) from their sources in docs/, filling in every number and
// figure from the simulator's engine and the pictures of its real windows.
//
//   make_docs SOURCES ASSETS OUT
// SOURCES: the folder of the .md sources; ASSETS: the shipped files
// (orbit_p7.csv, planets2.csv, worldmap.png); OUT: the documents folder
// (manual/ruvosat.pdf, R_range.pdf, orbit2.pdf, orbit.pdf, rocket.pdf).
// Runs offscreen; exits 1 with a message naming the source line when a
// source asks for a figure or number the engine does not give.
#include "engine_facts.h"
#include "figures.h"
#include "markup.h"
#include "pdf.h"
#include "window_shots.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace ruvo::docs;

namespace {

struct Document {
    const char* source; // in SOURCES
    const char* output; // under OUT
};
const Document kDocuments[] = {{"ruvosat.md", "manual/ruvosat.pdf"},
                               {"R_range.md", "R_range.pdf"},
                               {"orbit2.md", "orbit2.pdf"},
                               {"orbit.md", "orbit.pdf"},
                               {"rocket.md", "rocket.pdf"}};

int fail(const QString& what) {
    std::fprintf(stderr, "make_docs: %s\n", qPrintable(what));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) return fail(QStringLiteral("usage: make_docs SOURCES ASSETS OUT"));
    const QString sources = args[1], assets = args[2], out = args[3];

    EngineFacts facts;
    QString error;
    if (!compute_facts(assets, facts, error)) return fail(error);
    QHash<QString, QImage> shots;
    if (!grab_windows(assets, shots, facts.tables, error)) return fail(error);
    const QHash<QString, QImage> figures = draw_figures(facts, assets);
    const int column = text_width_px();

    for (const Document& d : kDocuments) {
        const QString source_path = QDir(sources).filePath(QString::fromUtf8(d.source));
        QFile file(source_path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(source_path + QStringLiteral(": ") + file.errorString());
        const QString source = QString::fromUtf8(file.readAll());

        PdfDocument doc;
        doc.title = markup_title(source);
        MarkupHooks hooks;
        hooks.value = [&](const QString& key, QString& value, QString& why) {
            const auto it = facts.values.constFind(key);
            if (it == facts.values.cend()) {
                why = QStringLiteral("no engine value named {{%1}}").arg(key);
                return false;
            }
            value = *it;
            return true;
        };
        hooks.image = [&](const QString& kind, const QString& name, QString& resource, int& width,
                          QString& why) {
            const auto& from = kind == QStringLiteral("fig") ? figures : shots;
            const auto it = from.constFind(name);
            if (it == from.cend() || it->isNull()) {
                why = QStringLiteral("no %1 named %2").arg(kind, name);
                return false;
            }
            resource = kind + QStringLiteral(":") + name;
            doc.images[resource] = *it;
            // Figures fill most of the column; a window keeps its own size
            // (one pixel of the screen to one of the page) unless too wide.
            width = kind == QStringLiteral("fig") ? column * 72 / 100
                                                  : std::min(it->width() / kShotScale, column * 80 / 100);
            return true;
        };
        hooks.table = [&](const QString& name, QString& html, QString& why) {
            const auto it = facts.tables.constFind(name);
            if (it == facts.tables.cend()) {
                why = QStringLiteral("no table named %1").arg(name);
                return false;
            }
            html = *it;
            return true;
        };
        doc.html = markup_to_html(source, hooks, error);
        if (!error.isEmpty()) return fail(source_path + QStringLiteral(", ") + error);
        const QString target = QDir(out).filePath(QString::fromUtf8(d.output));
        if (!write_pdf(doc, target, error)) return fail(target + QStringLiteral(": ") + error);
    }
    return 0;
}
