#pragma once
// The wire-frame globe's mesh: a polyhedron on a sphere of radius 100 read
// once from planets2.csv, and the working tables that every drawing turns and
// tests in place.
//
// File: numbers separated by commas or line ends, read value by value:
//   N, ignored, ignored                 the vertex count
//   N records  X, Y, Z                  Earth frame, globe radius 100
//   F, ignored x4                       the face count
//   F records  n, v1, v2, v3, v4        n = 3 or 4 corners, counter-clockwise
//                                       seen from outside; v4 ignored when n = 3
//
// Standard C++ only: the mesh takes the file's bytes. Where they come from is
// its MeshSource's business (the desktop's file reader, sim/globe/mesh_file.h);
// a mesh without a source holds what load_bytes() was given.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo::globe {

constexpr int kMaxMeshVertices = 20000;
constexpr int kMaxMeshFaces = 20000;
// The largest mesh file read, bytes. A full table is 20000 vertex lines of
// three numbers and 20000 face lines of five, some 2 MB written plainly (the
// shipped globe is 30 KB); a larger file is refused unread (TooLarge).
constexpr std::int64_t kMaxMeshFileBytes = 4 * 1024 * 1024;

struct MeshVertex {
    double x = 0, y = 0, z = 0;
};

struct MeshFace {
    int corners = 0;                 // 3 or 4
    std::array<std::int32_t, 4> v{}; // vertex numbers, counted from 0
};

enum class MeshStatus {
    NotLoaded, // no load tried yet
    Loaded,
    Missing,    // no such file: tried again at the next drawing
    Empty,      // a file without a single item: tried again at the next drawing
    Unreadable, // a folder, a pipe or device, no permission: tried again at the next drawing
    Malformed,  // an item that is not a number, a count below 1, a corner count
                // other than 3 or 4, or the file ends before the last face
    TooLarge,   // more than 20000 vertices or faces, or a file beyond kMaxMeshFileBytes
    BadVertex,  // a face names a vertex that is not in the table
};

// Where a mesh takes its file from at the first drawing.
class MeshSource {
  public:
    virtual ~MeshSource() = default;
    // The whole file into `bytes`: Loaded. Otherwise Missing, Empty,
    // Unreadable or TooLarge, with a plain description in `problem`.
    virtual MeshStatus read(std::string& bytes, std::string& problem) = 0;
    // Told when the mesh gives up on a file: `problem` is its reason
    // (problem()). Once for each new reason, so a file missing at every
    // drawing is told once.
    virtual void warn(const std::string& problem) = 0;
};

class GlobeMesh {
  public:
    // `source` is read at the first drawing; without one, the mesh holds what
    // load_bytes() is given.
    explicit GlobeMesh(std::unique_ptr<MeshSource> source = nullptr);

    // Loads the source's file unless a mesh is held already. A missing or
    // empty file is tried again at every call (cheap: one failed open); a file
    // that exists but is refused (malformed, too large, a bad vertex number)
    // is not read again for the life of the program, so that a broken file is
    // not parsed again on every coast tick. Either way no globe is drawn. The
    // reason goes to the source's warn() once and is kept in status() /
    // problem(). Without a source: loaded().
    bool ensure_loaded();

    // Takes a whole mesh file's bytes, UTF-8 (a leading byte-order mark
    // dropped); all-or-nothing: a refused file leaves no vertex and no face
    // behind.
    MeshStatus load_bytes(std::string_view bytes);

    bool loaded() const { return vertex_count_ > 0; }
    MeshStatus status() const { return status_; }
    // A plain description of the last refusal (empty when loaded).
    const std::string& problem() const { return problem_; }

    int vertex_count() const { return vertex_count_; }
    int face_count() const { return face_count_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<MeshFace>& faces() const { return faces_; }

    // Turns every vertex into the view frame of a view point at (vlat, vlon)
    // degrees, Ry(-vlon) then Rx(vlat), and marks each face visible or not.
    // Works in the tables sized at load: allocates nothing.
    void turn_and_test(double vlat, double vlon);
    const std::vector<MeshVertex>& turned() const { return turned_; }
    // 1 when the face looks toward the viewer (or is edge-on or degenerate).
    const std::vector<std::uint8_t>& visible() const { return visible_; }

  private:
    MeshStatus refuse(MeshStatus why, std::string text);

    std::unique_ptr<MeshSource> source_;
    MeshStatus status_ = MeshStatus::NotLoaded;
    std::string problem_;
    bool warned_ = false;
    int vertex_count_ = 0;
    int face_count_ = 0;
    std::vector<MeshVertex> vertices_;
    std::vector<MeshVertex> turned_;
    std::vector<MeshFace> faces_;
    std::vector<std::uint8_t> visible_;
};

// True when the face (P1 - P2) x (P1 - P3) of three turned corners faces the
// viewer: its normal's Z is >= 0, or the normal has length 0 (corners on one
// line, or coinciding).
bool face_visible(const MeshVertex& p1, const MeshVertex& p2, const MeshVertex& p3);

} // namespace ruvo::globe
