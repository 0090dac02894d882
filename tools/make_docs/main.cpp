// make_docs: builds the teaching documents (the manual, the four
// explanations and the teacher's guide) from their sources in docs/, filling
// in every number and figure from the simulator's engine and the pictures of
// its real windows, and flying every example the documents ask a reader to
// try (examples.h).
//
//   make_docs SOURCES ASSETS OUT
// SOURCES: the folder of the .md sources; ASSETS: the shipped files
// (orbit_p7.csv, planets2.csv, worldmap.png); OUT: the documents folder
// (manual/ruvosat.pdf, R_range.pdf, orbit2.pdf, orbit.pdf, rocket.pdf,
// guide.pdf). Runs offscreen; exits 1 with a message naming the source and
// its line when a source asks for a figure or number the engine does not
// give, or when an example flies otherwise than its text says.
#include "engine_facts.h"
#include "examples.h"
#include "figures.h"
#include "lesson_facts.h"
#include "markup.h"
#include "pdf.h"
#include "window_shots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

using namespace ruvo::docs;

namespace {

struct Document {
    const char* source; // in SOURCES
    const char* output; // under OUT
    const char* called; // how another document names it
};
const Document kDocuments[] = {{"ruvosat.md", "manual/ruvosat.pdf", "使用説明書"},
                               {"R_range.md", "R_range.pdf", "解説「電波の届く範囲」"},
                               {"orbit2.md", "orbit2.pdf", "解説「発射の場所と向きから軌道面へ」"},
                               {"orbit.md", "orbit.pdf", "解説「軌道の形」"},
                               {"rocket.md", "rocket.pdf", "解説「ロケットの力学」"},
                               {"guide.md", "guide.pdf", "指導の手引き"}};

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

    // The sources, and the labelled headings that links may name.
    QHash<QString, QString> texts;
    QHash<QString, QString> titles; // "source.md#label" -> the heading's title
    for (const Document& d : kDocuments) {
        const QString source_path = QDir(sources).filePath(QString::fromUtf8(d.source));
        QFile file(source_path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(source_path + QStringLiteral(": ") + file.errorString());
        const QString text = QString::fromUtf8(file.readAll());
        texts[QString::fromUtf8(d.source)] = text;
        for (const Label& l : markup_labels(text))
            titles[QString::fromUtf8(d.source) + u'#' + l.name] = l.title;
    }

    EngineFacts facts;
    QString error;
    if (!compute_facts(assets, facts, error)) return fail(error);
    FlownExamples flown;
    if (!fly_examples(assets, examples(), flown, error)) return fail(error);
    QHash<QString, QStringList> table_examples;
    if (!compute_lesson_facts(flown, facts, table_examples, error)) return fail(error);
    QHash<QString, QImage> shots;
    if (!grab_windows(assets, shots, facts.tables, error)) return fail(error);
    const QHash<QString, QImage> figures = draw_figures(facts, assets);
    const int column = text_width_px();

    QSet<QString> used_examples;
    for (const Document& d : kDocuments) {
        const QString name = QString::fromUtf8(d.source);
        const QString& source = texts[name];
        const QString target = QDir(out).filePath(QString::fromUtf8(d.output));

        PdfDocument doc;
        doc.title = markup_title(source);
        MarkupHooks hooks;
        hooks.value = [&](const QString& key, QString& value, QString& why) {
            if (key.startsWith(QStringLiteral("ex."))) {
                used_examples.insert(key.section(u'.', 1, 1));
                return example_value(flown, key, value, why);
            }
            const auto it = facts.values.constFind(key);
            if (it == facts.values.cend()) {
                why = QStringLiteral("no engine value named {{%1}}").arg(key);
                return false;
            }
            value = *it;
            return true;
        };
        hooks.image = [&](const QString& kind, const QString& image, QString& resource, int& width,
                          QString& why) {
            const auto& from = kind == QStringLiteral("fig") ? figures : shots;
            const auto it = from.constFind(image);
            if (it == from.cend() || it->isNull()) {
                why = QStringLiteral("no %1 named %2").arg(kind, image);
                return false;
            }
            resource = kind + QStringLiteral(":") + image;
            doc.images[resource] = *it;
            // Figures fill most of the column; a window keeps its own size
            // (one pixel of the screen to one of the page, so that its texts
            // print as large as they show) unless wider than the column.
            width = kind == QStringLiteral("fig") ? column * 72 / 100
                                                  : std::min(it->width() / kShotScale, column);
            return true;
        };
        hooks.table = [&](const QString& table, QString& html, QString& why) {
            // A table of examples tells each of them: each must agree with it.
            for (const QString& id : table_examples.value(table)) {
                QString result;
                if (!example_value(flown, QStringLiteral("ex.%1.result").arg(id), result, why)) return false;
                used_examples.insert(id);
            }
            const auto it = facts.tables.constFind(table);
            if (it == facts.tables.cend()) {
                why = QStringLiteral("no table named %1").arg(table);
                return false;
            }
            html = *it;
            return true;
        };
        // {{ref:label}} in this document, {{ref:other.md#label}} in another:
        // the heading's title, linked to its place (another PDF by its path
        // from this one).
        hooks.ref = [&](const QString& ref, QString& text, QString& href, QString& why) {
            const QString key = ref.contains(u'#') ? ref : name + u'#' + ref;
            const auto it = titles.constFind(key);
            if (it == titles.cend()) {
                why = QStringLiteral("no heading labelled %1").arg(ref);
                return false;
            }
            const QString doc_name = key.section(u'#', 0, 0), label = key.section(u'#', 1);
            if (doc_name == name) {
                text = QStringLiteral("「%1」").arg(*it);
                href = u'#' + label;
                return true;
            }
            for (const Document& other : kDocuments)
                if (QString::fromUtf8(other.source) == doc_name) {
                    // A document's title is named as the document; a heading
                    // within it by both.
                    text = *it == markup_title(texts[doc_name])
                               ? QString::fromUtf8(other.called)
                               : QStringLiteral("%1の「%2」").arg(QString::fromUtf8(other.called), *it);
                    href = QFileInfo(target).dir().relativeFilePath(
                               QDir(out).filePath(QString::fromUtf8(other.output))) +
                           u'#' + label;
                }
            return true;
        };
        doc.html = markup_to_html(source, hooks, error);
        if (!error.isEmpty()) return fail(name + QStringLiteral(", ") + error);
        if (!write_pdf(doc, target, error)) return fail(target + QStringLiteral(": ") + error);
    }
    for (const Example& ex : examples())
        if (!used_examples.contains(QString::fromUtf8(ex.id)))
            return fail(QStringLiteral("example %1 is told by no document: take it out of example_table.cpp")
                            .arg(QString::fromUtf8(ex.id)));
    return 0;
}
