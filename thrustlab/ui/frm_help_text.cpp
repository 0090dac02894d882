#include "frm_help_text.h"

#include "base/files.h"
#include "base/items.h"
#include "base/textcode.h"
#include "base/ui/look.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ruvo::lab {

FrmHelpText::FrmHelpText(QWidget* parent) : QWidget(parent) {
    resize(700, 640);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The manual lines its columns up with blanks: a fixed-pitch face.
    text_->setFont(gothic_font(10, false));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
}

bool FrmHelpText::load(const QString& path) {
    QByteArray bytes;
    if (read_file(path, bytes, kMaxManualBytes) != kFileOk) return false;
    text_->setPlainText(decode_text(bytes));
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - 使用説明書"));
    return true;
}

bool show_help_text(const QString& path) {
    auto* window = new FrmHelpText;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->load(path)) {
        delete window;
        return false;
    }
    window->show();
    return true;
}

} // namespace ruvo::lab
