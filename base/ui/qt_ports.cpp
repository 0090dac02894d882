#include "qt_ports.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>

namespace ruvo {

void QtMessages::show_box(const std::string& utf8_text, MsgIcon icon, const std::string& utf8_title) {
    const QString text = QString::fromStdString(utf8_text);
    const QString title = QString::fromStdString(utf8_title);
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
    // A parent not shown yet (the parameter window during the update notice
    // at the start) is not given the box: the box would make the window's
    // native window early, and the window manager would then centre the
    // window instead of taking the place the program gives it.
    QWidget* parent = parent_ && parent_->isVisible() ? parent_ : nullptr;
    QMessageBox box(qicon, title, text, QMessageBox::Ok, parent);
    // Centred over the window the student is using (the thrust window,
    // 実験記録, the trace window), which is the one that speaks; Qt centres
    // it over the parent, the parameter window. The box stays the parent's
    // child: the active window may be one that goes away while the box is
    // open (a splash window).
    const QWidget* over = QApplication::activeWindow();
    if (over && over != parent && over->isVisible()) {
        box.adjustSize();
        const QRect frame = over->frameGeometry();
        QRect r(QPoint(), box.size());
        r.moveCenter(frame.center());
        if (const QScreen* screen = over->screen()) {
            const QRect room = screen->availableGeometry();
            r.moveLeft(std::clamp(r.left(), room.left(), std::max(room.left(), room.right() - r.width())));
            r.moveTop(std::clamp(r.top(), room.top(), std::max(room.top(), room.bottom() - r.height())));
        }
        box.move(r.topLeft());
    }
    box.exec();
}

QString QtLauncher::resolve(const QString& program) {
    if (program.contains(u'/')) return QFileInfo(program).isExecutable() ? program : QString();
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(program);
    if (QFileInfo(beside).isExecutable() && QFileInfo(beside).isFile()) return beside;
    return QStandardPaths::findExecutable(program);
}

bool QtLauncher::start_program(const std::string& program, const std::vector<std::string>& utf8_args,
                               WindowState) {
    // The window state is the started program's own affair on this desktop.
    const QString path = resolve(QString::fromStdString(program));
    QStringList args;
    for (const std::string& arg : utf8_args)
        args.push_back(QString::fromStdString(arg));
    if (path.isEmpty()) return false;
    return QProcess::startDetached(path, args);
}

} // namespace ruvo
