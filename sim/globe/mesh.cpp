#include "mesh.h"

#include "base/items.h"
#include "base/numfmt.h"
#include "base/qt_text.h"
#include "sim/geometry/angles.h"

#include <QDebug>

#include <cmath>
#include <utility>

namespace ruvo::globe {

GlobeMesh::GlobeMesh(QString path) : path_(std::move(path)) {}

MeshStatus GlobeMesh::refuse(MeshStatus why, QString text) {
    vertex_count_ = 0;
    face_count_ = 0;
    vertices_.clear();
    turned_.clear();
    faces_.clear();
    visible_.clear();
    status_ = why;
    problem_ = std::move(text);
    return why;
}

namespace {

// Reads the next item as a number; false at the end of the file or on an item
// that is not a number.
bool next_number(ItemReader& in, double& out) {
    QString item;
    if (in.next(item) != kFileOk) return false;
    const auto v = parse_number(item);
    if (!v) return false;
    out = *v;
    return true;
}

// A count or vertex number: the value rounded to the nearest integer, halves
// to even; false when it does not fit an int.
bool to_int(double v, std::int64_t& out) {
    const double r = std::nearbyint(v);
    if (!(r > -2147483648.0 && r < 2147483648.0)) return false;
    out = static_cast<std::int64_t>(r);
    return true;
}

} // namespace

MeshStatus GlobeMesh::load_bytes(const QByteArray& bytes) {
    ItemReader in;
    in.open_bytes(bytes);
    if (in.eof()) return refuse(MeshStatus::Empty, QStringLiteral("the file holds no number"));

    auto where = [&] { return QStringLiteral(" (line %1)").arg(in.line()); };
    double v[5];
    auto read = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (!next_number(in, v[i])) return false;
        return true;
    };

    std::int64_t nv = 0;
    if (!read(3) || !to_int(v[0], nv))
        return refuse(MeshStatus::Malformed,
                      QStringLiteral("the vertex header is not three numbers") + where());
    if (nv < 1) return refuse(MeshStatus::Malformed, QStringLiteral("the vertex count is below 1") + where());
    if (nv > kMaxMeshVertices)
        return refuse(MeshStatus::TooLarge,
                      QStringLiteral("%1 vertices, more than %2").arg(nv).arg(kMaxMeshVertices));

    std::vector<MeshVertex> verts(static_cast<size_t>(nv));
    for (auto& p : verts) {
        if (!read(3))
            return refuse(MeshStatus::Malformed, QStringLiteral("a vertex is not three numbers") + where());
        p = {v[0], v[1], v[2]};
    }

    std::int64_t nf = 0;
    if (!read(5) || !to_int(v[0], nf))
        return refuse(MeshStatus::Malformed, QStringLiteral("the face header is not five numbers") + where());
    if (nf < 1) return refuse(MeshStatus::Malformed, QStringLiteral("the face count is below 1") + where());
    if (nf > kMaxMeshFaces)
        return refuse(MeshStatus::TooLarge,
                      QStringLiteral("%1 faces, more than %2").arg(nf).arg(kMaxMeshFaces));

    std::vector<MeshFace> faces(static_cast<size_t>(nf));
    for (auto& f : faces) {
        std::int64_t n = 0;
        if (!read(5) || !to_int(v[0], n) || (n != 3 && n != 4))
            return refuse(MeshStatus::Malformed,
                          QStringLiteral("a face is not a corner count of 3 or 4 and four vertex numbers") +
                              where());
        f.corners = static_cast<int>(n);
        // A triangle's fourth vertex number is ignored: it is kept as 0.
        for (int k = 0; k < f.corners; ++k) {
            std::int64_t idx = -1;
            if (!to_int(v[k + 1], idx) || idx < 0 || idx >= nv)
                return refuse(
                    MeshStatus::BadVertex,
                    QStringLiteral("a face names vertex %1, outside 0 to %2").arg(v[k + 1]).arg(nv - 1) +
                        where());
            f.v[static_cast<size_t>(k)] = static_cast<std::int32_t>(idx);
        }
    }
    // What follows the last face is not read.

    vertices_ = std::move(verts);
    faces_ = std::move(faces);
    turned_.assign(vertices_.size(), MeshVertex{});
    visible_.assign(faces_.size(), 0);
    vertex_count_ = static_cast<int>(nv);
    face_count_ = static_cast<int>(nf);
    status_ = MeshStatus::Loaded;
    problem_.clear();
    return status_;
}

bool GlobeMesh::ensure_loaded() {
    if (loaded()) return true;
    switch (status_) {
    case MeshStatus::Malformed:
    case MeshStatus::TooLarge:
    case MeshStatus::BadVertex:
        return false; // refused once, not parsed again
    default:
        break;
    }
    QByteArray bytes;
    bool too_large = false;
    const int rc = read_file(path_, bytes, kMaxMeshFileBytes, &too_large);
    const MeshStatus before = status_;
    if (too_large) {
        refuse(MeshStatus::TooLarge,
               QStringLiteral("the file is larger than %1 bytes").arg(kMaxMeshFileBytes));
    } else if (rc == kErrNotFound) {
        refuse(MeshStatus::Missing, QStringLiteral("the file is missing"));
    } else if (rc != kFileOk) {
        refuse(MeshStatus::Unreadable, QStringLiteral("the file cannot be read (error %1)").arg(rc));
    } else {
        load_bytes(bytes);
    }
    if (!loaded() && (status_ != before || !warned_)) {
        qWarning().noquote() << path_ + QStringLiteral(": no globe is drawn: ") + problem_;
        warned_ = true;
    }
    return loaded();
}

bool face_visible(const MeshVertex& p1, const MeshVertex& p2, const MeshVertex& p3) {
    const double ax = p1.x - p2.x, ay = p1.y - p2.y;
    const double bx = p1.x - p3.x, by = p1.y - p3.y;
    // Z of (P1 - P2) x (P1 - P3). A normal of length 0 has Z = 0 and so counts
    // as visible too, as does an edge-on face.
    const double nz = ax * by - ay * bx;
    return nz >= 0;
}

void GlobeMesh::turn_and_test(double vlat, double vlon) {
    // Ry(-vlon), then Rx(vlat), with each angle's cosine and sine taken once.
    const double cy = std::cos(geo::rad(-vlon)), sy = std::sin(geo::rad(-vlon));
    const double cx = std::cos(geo::rad(vlat)), sx = std::sin(geo::rad(vlat));
    const size_t nv = static_cast<size_t>(vertex_count_);
    for (size_t i = 0; i < nv; ++i) {
        const MeshVertex& p = vertices_[i];
        const double x1 = p.z * sy + p.x * cy, y1 = p.y, z1 = p.z * cy - p.x * sy;
        turned_[i] = {x1, y1 * cx - z1 * sx, y1 * sx + z1 * cx};
    }
    const size_t nf = static_cast<size_t>(face_count_);
    for (size_t i = 0; i < nf; ++i) {
        const MeshFace& f = faces_[i];
        visible_[i] = face_visible(turned_[static_cast<size_t>(f.v[0])], turned_[static_cast<size_t>(f.v[1])],
                                   turned_[static_cast<size_t>(f.v[2])]);
    }
}

} // namespace ruvo::globe
