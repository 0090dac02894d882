// ruvo_sat: the simulator.
#include "sim/state/sim_state.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ruvo::sim::SimState state;
    ruvo::sim::set_constants(state);
    QLabel window(QStringLiteral("Ruvo SAT (parameter)"));
    window.setWindowTitle(QStringLiteral("Ruvo SAT (parameter)"));
    window.resize(288, 496);
    window.show();
    return app.exec();
}
