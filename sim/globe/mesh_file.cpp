/*
 * Supplies the globe mesh's file from disk: read() fetches at most kMaxMeshFileBytes through
 * read_file, turns its outcome into a MeshStatus with a description, and decodes the bytes to
 * text. GlobeMesh calls read() from ensure_loaded() and warn() when it gives up, and file_mesh()
 * builds such a mesh.
 */
#include "mesh_file.h"

#include "base/files.h"
#include "base/items.h"
#include "base/qt_text.h"
#include "base/textcode.h"

#include <QDebug>

#include <utility>

namespace ruvo::globe {

MeshFile::MeshFile(QString path) : path_(std::move(path)) {}

MeshStatus MeshFile::read(std::string& bytes, std::string& problem) {
    QByteArray raw;
    bool too_large = false;
    const int rc = read_file(path_, raw, kMaxMeshFileBytes, &too_large);
    // Checked before the return code, so an oversized file reports TooLarge whatever code
    // read_file returns with it.
    if (too_large) {
        problem = "the file is larger than " + std::to_string(kMaxMeshFileBytes) + " bytes";
        return MeshStatus::TooLarge;
    }
    if (rc == kErrNotFound) {
        problem = "the file is missing";
        return MeshStatus::Missing;
    }
    if (rc != kFileOk) {
        problem = "the file cannot be read (error " + std::to_string(rc) + ")";
        return MeshStatus::Unreadable;
    }
    // As every file is read: valid UTF-8 as it is, anything else as Shift_JIS.
    bytes = decode_text(raw).toStdString();
    return MeshStatus::Loaded;
}

void MeshFile::warn(const std::string& problem) {
    qWarning().noquote() << path_ + QStringLiteral(": no globe is drawn: ") + to_qstring(problem);
}

GlobeMesh file_mesh(QString path) {
    return GlobeMesh(std::make_unique<MeshFile>(std::move(path)));
}

} // namespace ruvo::globe
