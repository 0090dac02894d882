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

    // Reads the file (UTF-8, or Shift_JIS as Japanese Windows saves it);
    // false when it cannot be read.
    bool load(const QString& path);

    QPlainTextEdit* text() const { return text_; }

  private:
    QPlainTextEdit* text_ = nullptr;
};

// Opens `path` in a new help text window, shown and deleted when closed;
// false (and no window) when the file cannot be read.
bool show_help_text(const QString& path);

} // namespace ruvo::lab
