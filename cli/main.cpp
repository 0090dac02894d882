// ruvo: the flight engine of the simulator on the command line.
#include "commands.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ruvo::cli::CliIo io{std::cout, std::cerr};
    return ruvo::cli::run_cli(QCoreApplication::arguments().mid(1), io);
}
