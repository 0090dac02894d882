#pragma once
// Documents opened by the program itself: a local PDF in a viewer window of
// its own (frmDocument), a web address through the desktop's handler.
#include "frm_document.h"
#include "sim/update/documents.h"

#include <QList>
#include <QPointer>

namespace ruvo::update {

class QtDocumentOpener : public DocumentOpener {
  public:
    // `anchor` (the parameter window) is the window the viewers open beside,
    // so that its buttons stay in reach; with none, or while it is hidden,
    // they open near the screen's top left.
    explicit QtDocumentOpener(QWidget* anchor = nullptr) : anchor_(anchor) {}

    // A missing file: Missing. A file the viewer cannot read: Unreadable, and
    // no window. Otherwise a new viewer window is shown, not modal, and stays
    // until the user closes it.
    OpenResult open(const QString& address) override;

    // The viewer windows opened so far that are still open, oldest first.
    QList<FrmDocument*> windows() const;

  private:
    QPointer<QWidget> anchor_;
    QList<QPointer<FrmDocument>> windows_;
};

} // namespace ruvo::update
