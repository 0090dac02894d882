#include "mesh_file.h"

#include "base/files.h"
#include "base/items.h"
#include "base/qt_text.h"
#include "base/textcode.h"

#include <QDebug>
#include <QStringDecoder>

#include <utility>

namespace ruvo::globe {

MeshFile::MeshFile(QString path) : path_(std::move(path)) {}

MeshStatus MeshFile::read(std::string& bytes, std::string& problem) {
    QByteArray raw;
    bool too_large = false;
    const int rc = read_file(path_, raw, kMaxMeshFileBytes, &too_large);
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
    // Valid UTF-8 goes as it is (the mesh drops a byte-order mark); anything
    // else is Shift_JIS, decoded here.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = utf8(raw);
    bytes = utf8.hasError() ? decode_text(raw).toStdString() : raw.toStdString();
    return MeshStatus::Loaded;
}

void MeshFile::warn(const std::string& problem) {
    qWarning().noquote() << path_ + QStringLiteral(": no globe is drawn: ") + to_qstring(problem);
}

GlobeMesh file_mesh(QString path) {
    return GlobeMesh(std::make_unique<MeshFile>(std::move(path)));
}

} // namespace ruvo::globe
