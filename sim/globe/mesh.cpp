#include "mesh.h"

#include "base/item_text.h"
#include "base/numfmt.h"
#include "sim/geometry/angles.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ruvo::globe {

GlobeMesh::GlobeMesh(std::unique_ptr<MeshSource> source) : source_(std::move(source)) {}

MeshStatus GlobeMesh::refuse(MeshStatus why, std::string text) {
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
bool next_number(ItemText& in, double& out) {
    std::string item;
    if (!in.next(item)) return false;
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

// A number of a message: six significant digits, a half rounded up on the
// value's exact decimal digits, trailing zeros dropped, in exponent form
// ("1e+10", "4.5e-07") below 1e-4 and from 1e6 on; 0 without a sign.
std::string message_number(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return "0";
    // Every decimal digit of a double: 767 significant digits at most, so
    // this rounds nothing.
    char exact[800];
    std::snprintf(exact, sizeof exact, "%.780e", std::fabs(v));
    std::string digits(1, exact[0]);
    digits.append(exact + 2, 6); // d.dddddd...: the first seven digits
    int exp = std::atoi(std::strchr(exact, 'e') + 1);
    const bool up = digits[6] >= '5';
    digits.resize(6);
    if (up) {
        int i = 5;
        for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i)
            digits[static_cast<size_t>(i)] = '0';
        if (i < 0) {
            digits = "1" + digits.substr(0, 5);
            ++exp;
        } else {
            ++digits[static_cast<size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = v < 0 ? "-" : "";
    if (exp < -4 || exp >= 6) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        out += e;
    } else if (exp < 0) {
        out += "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    } else if (digits.size() <= static_cast<size_t>(exp) + 1) {
        out += digits + std::string(static_cast<size_t>(exp) + 1 - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<size_t>(exp) + 1) + "." +
               digits.substr(static_cast<size_t>(exp) + 1);
    }
    return out;
}

} // namespace

MeshStatus GlobeMesh::load_bytes(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    ItemText in{std::string(bytes)};
    if (in.eof()) return refuse(MeshStatus::Empty, "the file holds no number");

    auto where = [&] { return " (line " + std::to_string(in.line()) + ")"; };
    double v[5];
    auto read = [&](int n) {
        for (int i = 0; i < n; ++i)
            if (!next_number(in, v[i])) return false;
        return true;
    };

    std::int64_t nv = 0;
    if (!read(3) || !to_int(v[0], nv))
        return refuse(MeshStatus::Malformed, "the vertex header is not three numbers" + where());
    if (nv < 1) return refuse(MeshStatus::Malformed, "the vertex count is below 1" + where());
    if (nv > kMaxMeshVertices)
        return refuse(MeshStatus::TooLarge,
                      std::to_string(nv) + " vertices, more than " + std::to_string(kMaxMeshVertices));

    std::vector<MeshVertex> verts(static_cast<size_t>(nv));
    for (auto& p : verts) {
        if (!read(3)) return refuse(MeshStatus::Malformed, "a vertex is not three numbers" + where());
        p = {v[0], v[1], v[2]};
    }

    std::int64_t nf = 0;
    if (!read(5) || !to_int(v[0], nf))
        return refuse(MeshStatus::Malformed, "the face header is not five numbers" + where());
    if (nf < 1) return refuse(MeshStatus::Malformed, "the face count is below 1" + where());
    if (nf > kMaxMeshFaces)
        return refuse(MeshStatus::TooLarge,
                      std::to_string(nf) + " faces, more than " + std::to_string(kMaxMeshFaces));

    std::vector<MeshFace> faces(static_cast<size_t>(nf));
    for (auto& f : faces) {
        std::int64_t n = 0;
        if (!read(5) || !to_int(v[0], n) || (n != 3 && n != 4))
            return refuse(MeshStatus::Malformed,
                          "a face is not a corner count of 3 or 4 and four vertex numbers" + where());
        f.corners = static_cast<int>(n);
        // A triangle's fourth vertex number is ignored: it is kept as 0.
        for (int k = 0; k < f.corners; ++k) {
            std::int64_t idx = -1;
            if (!to_int(v[k + 1], idx) || idx < 0 || idx >= nv)
                return refuse(MeshStatus::BadVertex, "a face names vertex " + message_number(v[k + 1]) +
                                                         ", outside 0 to " + std::to_string(nv - 1) +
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
    if (!source_) return false;
    switch (status_) {
    case MeshStatus::Malformed:
    case MeshStatus::TooLarge:
    case MeshStatus::BadVertex:
        return false; // refused once, not parsed again
    default:
        break;
    }
    std::string bytes, problem;
    const MeshStatus before = status_;
    const MeshStatus read = source_->read(bytes, problem);
    if (read == MeshStatus::Loaded)
        load_bytes(bytes);
    else
        refuse(read, std::move(problem));
    if (!loaded() && (status_ != before || !warned_)) {
        source_->warn(problem_);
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
