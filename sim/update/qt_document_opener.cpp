/*
 * Opens an address through the desktop's default handler, returning whether the desktop accepted
 * it.
 */
#include "qt_document_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace ruvo::sim::update {

bool QtDocumentOpener::open(const QString& address) { return QDesktopServices::openUrl(QUrl(address)); }

} // namespace ruvo::sim::update
