#pragma once
// Documents opened by the desktop's default handler for their address.
#include "documents.h"

namespace ruvo::sim::update {

class QtDocumentOpener : public DocumentOpener {
public:
    bool open(const QString& address) override;
};

} // namespace ruvo::sim::update
