#include "qt_ports.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

namespace ruvo {

void QtMessages::show(const QString& text, MsgIcon icon, const QString& title) {
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case MsgIcon::None:
        qicon = QMessageBox::NoIcon;
        break;
    case MsgIcon::Critical:
        qicon = QMessageBox::Critical;
        break;
    case MsgIcon::Question:
        qicon = QMessageBox::Question;
        break;
    case MsgIcon::Exclamation:
        qicon = QMessageBox::Warning;
        break;
    case MsgIcon::Information:
        qicon = QMessageBox::Information;
        break;
    }
    // Over the window the student is using (the thrust window, 実験記録, the
    // trace window), which is the one that speaks; the given parent when no
    // window of the program is active.
    QWidget* over = QApplication::activeWindow();
    if (!over || !over->isVisible()) over = parent_;
    QMessageBox box(qicon, title, text, QMessageBox::Ok, over);
    box.exec();
}

QString QtLauncher::resolve(const QString& program) {
    if (program.contains(u'/')) return QFileInfo(program).isExecutable() ? program : QString();
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(program);
    if (QFileInfo(beside).isExecutable() && QFileInfo(beside).isFile()) return beside;
    return QStandardPaths::findExecutable(program);
}

bool QtLauncher::start(const QString& program, const QStringList& args, WindowState) {
    // The window state is the started program's own affair on this desktop.
    const QString path = resolve(program);
    if (path.isEmpty()) return false;
    return QProcess::startDetached(path, args);
}

} // namespace ruvo
