#pragma once
// Documents opened by the program itself: a local PDF in a viewer window of
// its own (frmDocument), a web address through the desktop's handler.
#include "frm_document.h"
#include "sim/update/documents.h"

#include "base/ui/qt_ports.h"

#include <QList>
#include <QPointer>

namespace ruvo::update {

class QtDocumentOpener : public DocumentOpener {
  public:
    // `anchor` (the parameter window) is the window the viewers open beside,
    // so that its buttons stay in reach; with none, or while it is hidden,
    // they open near the screen's top left.
    explicit QtDocumentOpener(QWidget* anchor = nullptr) : anchor_(anchor), own_messages_(anchor) {}
    // The windows stay open; they no longer report to this opener.
    ~QtDocumentOpener() override;
    QtDocumentOpener(const QtDocumentOpener&) = delete;
    QtDocumentOpener& operator=(const QtDocumentOpener&) = delete;

    // A local file: what check_local_document() says of it, and no window
    // unless Opened. Then a new viewer window is shown at once, not modal,
    // reads the document in the background and stays until the user closes
    // it; should the document turn out unreadable, the window closes and
    // the message open_documents() gives for Unreadable is shown through
    // set_messages() (by default a box over the anchor).
    OpenResult open(const QString& address) override;
    void set_messages(Messages* messages) { messages_ = messages ? messages : &own_messages_; }

    // The viewer windows opened so far that are still open, oldest first.
    QList<FrmDocument*> windows() const;

  private:
    QPointer<QWidget> anchor_;
    QList<QPointer<FrmDocument>> windows_;
    QtMessages own_messages_;
    Messages* messages_ = &own_messages_;
};

} // namespace ruvo::update
