#pragma once
// The help text window of vexaro: a plain text file (vexaro.txt) shown
// read-only in a window of the program, with the file's name in the caption.
#include <QWidget>

class QPlainTextEdit;

namespace ruvo::lab {

// The largest manual shown: the shipped one is some 7 KB, and a pipe, a device
// or a huge file in its place must neither hold the window nor fill memory.
inline constexpr qint64 kMaxManualBytes = 1024 * 1024;

class FrmHelpText : public QWidget {
    Q_OBJECT
  public:
    explicit FrmHelpText(QWidget* parent = nullptr);

    // Shows the text of the file `path` (UTF-8, or Shift_JIS as Japanese
    // Windows saves it), with the file's name in the caption.
    void set_text(const QString& path, const QByteArray& bytes);

  private:
    QPlainTextEdit* text_ = nullptr;
};

// Shows the text read from `path` in a new help text window, deleted when
// closed.
void show_help_text(const QString& path, const QByteArray& bytes);

} // namespace ruvo::lab
