#pragma once
// The documents behind help and explan, and the version box.
#include "base/ports.h"

#include <QStringList>

namespace ruvo::sim::update {

// The one address under which the documents are published; every document
// address is this followed by the document's path.
inline const QString kDocumentBase = QStringLiteral("https://velistra.example.org/ruvo/");

// help: the user's manual.
QStringList help_addresses();
// explan: the four explanatory documents, in the order they are opened.
QStringList explan_addresses();

// Opens a document address with the desktop's viewer, without waiting.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    virtual bool open(const QString& address) = 0;
};

// Opens each address in turn. One that the desktop could not hand to a viewer
// is named in an information box, so that the user can open it by hand.
void open_documents(const QStringList& addresses, DocumentOpener& opener, Messages& msg);

// The version box: "Ruvo SAT (衛星軌道ｼﾐｭﾚｰｼｮﾝ) 2.80" and two notice lines,
// joined by CR LF.
QString version_text();
void show_version(Messages& msg);

} // namespace ruvo::sim::update
