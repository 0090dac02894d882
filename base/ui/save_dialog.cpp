#include "save_dialog.h"

#include "../program_files.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTreeView>

namespace ruvo {

namespace {

class SaveDialog : public QFileDialog {
  public:
    SaveDialog(QWidget* parent, const QString& title, const QStringList& guarded)
        : QFileDialog(parent, title), guarded_(guarded) {}

    void accept() override {
        // Before Qt's own overwrite question: a Yes there must never reach
        // the presets.
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && is_program_file(files.first(), guarded_)) {
            QMessageBox::warning(this, windowTitle(), program_file_refusal(files.first()));
            return;
        }
        QFileDialog::accept();
    }

  private:
    QStringList guarded_;
};

} // namespace

QString save_start_folder() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QFileInfo(docs).isDir()) return docs;
    return QDir::homePath();
}

QString program_file_refusal(const QString& path) {
    return QStringLiteral("%1 はプログラムが読み込むファイルです。上書きできません。\n"
                          "別の名前か別のフォルダに保存してください。")
        .arg(QDir::toNativeSeparators(path));
}

QString ask_save_file(QWidget* parent, const QString& title, const QString& filter, const QString& suggested,
                      const QStringList& guarded) {
    SaveDialog dialog(parent, title, guarded);
    // Qt's own dialog everywhere, so that the refusal above and Qt's
    // Japanese texts hold on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setNameFilter(filter);
    dialog.setDirectory(save_start_folder());
    dialog.selectFile(suggested);
    if (auto* view = dialog.findChild<QTreeView*>()) {
        // The name takes the room left; size, type and date are never cut.
        QHeaderView* head = view->header();
        head->setStretchLastSection(false);
        head->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < head->count(); ++c)
            head->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 480)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

} // namespace ruvo
