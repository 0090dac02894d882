// ruvo: the flight engine of the simulator on the command line.
#include "commands.h"
#include "ui/chart_file_writer.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    // `ruvo plot` draws its charts with Qt Widgets, offscreen: no display is
    // needed and no window shows. The other commands stay with Qt Core.
    if (argc > 1 && std::strcmp(argv[1], "plot") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        ruvo::cli::ChartFileWriter charts(ruvo::cli::find_world_map());
        ruvo::cli::CliIo io{std::cout, std::cerr, &charts};
        return ruvo::cli::run_cli(QCoreApplication::arguments().mid(1), io);
    }
    QCoreApplication app(argc, argv);
    ruvo::cli::CliIo io{std::cout, std::cerr};
    return ruvo::cli::run_cli(QCoreApplication::arguments().mid(1), io);
}
