#pragma once
// The Qt implementations of the Messages and Launcher ports.
#include "../ports.h"

class QWidget;

namespace ruvo {

// A QMessageBox with the icon, the title and an OK button, modal, a child of
// `parent` once that is shown, and centred over the program's active window
// (the one the student acts in), else over `parent`.
class QtMessages : public Messages {
  public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void set_parent(QWidget* parent) { parent_ = parent; }
    void show(const QString& text, MsgIcon icon, const QString& title) override;

  private:
    QWidget* parent_;
};

// QProcess::startDetached with an argument list; no shell is involved.
class QtLauncher : public Launcher {
  public:
    bool start(const QString& program, const QStringList& args, WindowState state) override;
    // Where `program` is found: a path as given, else beside the running
    // program, else on PATH; empty when nowhere.
    static QString resolve(const QString& program);
};

} // namespace ruvo
