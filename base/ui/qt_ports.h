#pragma once
// The Qt implementations of the Messages and Launcher ports.
#include "../ports.h"

#include <QString>

class QWidget;

namespace ruvo {

// A QMessageBox with the icon, the title and an OK button, modal, a child of
// `parent` once that is shown, and centred over the program's active window
// (the one the student acts in), else over `parent`.
class QtMessages : public Messages {
  public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void set_parent(QWidget* parent) { parent_ = parent; }

  protected:
    void show_box(const std::string& text, MsgIcon icon, const std::string& title) override;

  private:
    QWidget* parent_;
};

// QProcess::startDetached with an argument list; no shell is involved.
class QtLauncher : public Launcher {
  public:
    // Where `program` is found: a path as given, else beside the running
    // program, else on PATH; empty when nowhere.
    static QString resolve(const QString& program);

  protected:
    bool start_program(const std::string& program, const std::vector<std::string>& args,
                       WindowState state) override;
};

} // namespace ruvo
