/*
 * Builds a read-only, unwrapped text view that fills its window with no margins, and a free
 * function that opens one such window per call, fills it from the decoded bytes and titles it
 * after the file's name.
 */
#include "frm_help_text.h"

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

void FrmHelpText::set_text(const QString& path, const QByteArray& bytes) {
    text_->setPlainText(decode_text(bytes));
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - 使用説明書"));
}

void show_help_text(const QString& path, const QByteArray& bytes) {
    auto* window = new FrmHelpText;
    // The window has no parent, so deletion on close is what frees each window show_help_text
    // opens.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->set_text(path, bytes);
    window->show();
}

} // namespace ruvo::lab
