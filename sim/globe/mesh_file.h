#pragma once
// The desktop's globe mesh: planets2.csv read from the working folder at the
// first drawing (sim/globe/mesh.h), with the file reading of base/files.h: a
// regular file of at most kMaxMeshFileBytes, valid UTF-8 taken as it is and
// anything else as Shift_JIS. A file the mesh gives up on is printed once as
// a warning naming the file.
#include "mesh.h"

#include <QString>

#include <memory>
#include <string>

namespace ruvo::globe {

class MeshFile : public MeshSource {
  public:
    // `path` relative to the current folder.
    explicit MeshFile(QString path = QStringLiteral("planets2.csv"));

    // Missing: no such file; Unreadable: a folder, a pipe or device, no
    // permission; TooLarge: beyond kMaxMeshFileBytes, left unread.
    MeshStatus read(std::string& bytes, std::string& problem) override;
    void warn(const std::string& problem) override;

    const QString& path() const { return path_; }

  private:
    QString path_;
};

// A mesh that reads `path` at its first drawing.
GlobeMesh file_mesh(QString path = QStringLiteral("planets2.csv"));

} // namespace ruvo::globe
