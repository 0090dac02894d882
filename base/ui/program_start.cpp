/*
 * Makes Qt's texts and default locale Japanese, then enters the working folder.
 * begin_windowed_program runs these in that order, so the boxes that report folder problems
 * already have Japanese buttons.
 */
#include "program_start.h"

#include "../working_folder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace ruvo {

bool install_qt_japanese(QCoreApplication& app) {
    // Sizes and dates in the file dialogs the Japanese way too (677 バイト).
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Owned by the application so it lasts as long as translations are used; when loading or
    // installing fails it is deleted at once.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"), folder) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    // Only the running program's file name prefixes the warning.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    std::fprintf(
        stderr,
        "%s: Qt's Japanese texts (qtbase_ja.qm in %s) cannot be loaded; Qt's own texts stay English\n",
        qPrintable(program), qPrintable(folder));
    return false;
}

QString begin_windowed_program(QCoreApplication& app, Messages* messages) {
    // The result is ignored: a missing catalogue does not stop the start.
    install_qt_japanese(app);
    return enter_working_folder(messages);
}

} // namespace ruvo
