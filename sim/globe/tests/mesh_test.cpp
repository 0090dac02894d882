// The mesh file: the committed globe, and every way a file can be refused.
#include "sim/globe/mesh.h"

#include "base/testing/planted_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

using namespace ruvo::globe;

namespace {

QByteArray read_asset() {
    QFile f(QStringLiteral(RUVO_SOURCE_DIR "/assets/planets2.csv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A tetrahedron-like solid of four vertices and four triangles; `faces` may
// replace its face part.
QByteArray small_mesh(const QByteArray& faces = "4,0,0,0,0\n3,0,1,2,0\n3,0,2,3,0\n3,0,3,1,0\n3,1,3,2,0\n") {
    return QByteArray("4,0,0\n0,100,0\n0,-50,86.6\n75,-50,-43.3\n-75,-50,-43.3\n") + faces;
}

QByteArray vertices_only(int n) {
    QByteArray b = QByteArray::number(n) + ",0,0\n";
    for (int i = 0; i < n; ++i)
        b += "0,0,100\n";
    return b;
}

} // namespace

TEST(GlobeMeshTest, CommittedGlobeIsAClosedOutwardSphere) {
    GlobeMesh mesh;
    ASSERT_EQ(mesh.load_bytes(read_asset()), MeshStatus::Loaded) << mesh.problem().toStdString();
    EXPECT_EQ(mesh.vertex_count(), 614);
    EXPECT_EQ(mesh.face_count(), 648);
    for (const auto& v : mesh.vertices())
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 100, 1e-5);

    // Closed and consistently turned: every edge a -> b of one face is run
    // b -> a by exactly one other face.
    std::map<std::pair<int, int>, int> edges;
    int quads = 0, triangles = 0;
    for (const auto& f : mesh.faces()) {
        (f.corners == 4 ? quads : triangles)++;
        for (int k = 0; k < f.corners; ++k)
            ++edges[{f.v[k], f.v[(k + 1) % f.corners]}];
    }
    EXPECT_EQ(quads, 576);
    EXPECT_EQ(triangles, 72);
    for (const auto& [e, n] : edges) {
        EXPECT_EQ(n, 1) << e.first << "->" << e.second;
        EXPECT_EQ(edges.count({e.second, e.first}), 1u) << e.first << "->" << e.second << " has no twin";
    }

    // Every face's normal points away from the centre.
    for (const auto& f : mesh.faces()) {
        const auto& p1 = mesh.vertices()[f.v[0]];
        const auto& p2 = mesh.vertices()[f.v[1]];
        const auto& p3 = mesh.vertices()[f.v[2]];
        const double ax = p1.x - p2.x, ay = p1.y - p2.y, az = p1.z - p2.z;
        const double bx = p1.x - p3.x, by = p1.y - p3.y, bz = p1.z - p3.z;
        const double n[3] = {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
        EXPECT_GT(n[0] * p1.x + n[1] * p1.y + n[2] * p1.z, 0)
            << "face " << f.v[0] << "," << f.v[1] << "," << f.v[2];
    }
}

TEST(GlobeMeshTest, HeaderCountsAreRoundedAndTheTrailingItemsIgnored) {
    GlobeMesh mesh;
    // Counts 3.6 and 1.4 round to 4 and 1; the header's other items, a
    // triangle's fourth vertex number (99, outside the table) and what follows
    // the last face are not used.
    const QByteArray bytes = "3.6,7,8\n0,100,0\n0,-50,86.6\n75,-50,-43.3\n-75,-50,-43.3\n"
                             "1.4,1,2,3,4\n3,0,1,2,99\nrest,of,the,file\n";
    ASSERT_EQ(mesh.load_bytes(bytes), MeshStatus::Loaded) << mesh.problem().toStdString();
    EXPECT_EQ(mesh.vertex_count(), 4);
    ASSERT_EQ(mesh.face_count(), 1);
    EXPECT_EQ(mesh.faces()[0].corners, 3);
    EXPECT_EQ(mesh.vertices()[1].z, 86.6);
}

TEST(GlobeMeshTest, TheTablesHoldTwentyThousand) {
    QByteArray faces = "20000,0,0,0,0\n";
    for (int i = 0; i < 20000; ++i)
        faces += "3,0,1,2,0\n";
    GlobeMesh mesh;
    EXPECT_EQ(mesh.load_bytes(vertices_only(20000) + faces), MeshStatus::Loaded);
    EXPECT_EQ(mesh.vertex_count(), 20000);
    EXPECT_EQ(mesh.face_count(), 20000);
}

TEST(GlobeMeshTest, RefusedFilesLeaveNoMesh) {
    const struct {
        const char* name;
        QByteArray bytes;
        MeshStatus want;
    } cases[] = {
        {"empty", "", MeshStatus::Empty},
        {"blank lines", "  \r\n\r\n", MeshStatus::Empty},
        {"short vertex table", "4,0,0\n0,100,0\n0,-50,86.6\n", MeshStatus::Malformed},
        {"short header", "4,0\n", MeshStatus::Malformed},
        {"no face table", small_mesh(""), MeshStatus::Malformed},
        {"short face table", small_mesh("4,0,0,0,0\n3,0,1,2,0\n"), MeshStatus::Malformed},
        {"text in a vertex", "1,0,0\n0,abc,0\n1,0,0,0,0\n3,0,0,0,0\n", MeshStatus::Malformed},
        {"text in a face", small_mesh("1,0,0,0,0\n3,0,x,2,0\n"), MeshStatus::Malformed},
        {"no vertex", "0,0,0\n1,0,0,0,0\n3,0,0,0,0\n", MeshStatus::Malformed},
        {"negative vertex count", "-3,0,0\n", MeshStatus::Malformed},
        {"no face", small_mesh("0,0,0,0,0\n"), MeshStatus::Malformed},
        {"two corners", small_mesh("1,0,0,0,0\n2,0,1,2,3\n"), MeshStatus::Malformed},
        {"five corners", small_mesh("1,0,0,0,0\n5,0,1,2,3\n"), MeshStatus::Malformed},
        {"too many vertices", vertices_only(20001), MeshStatus::TooLarge},
        {"too many faces", small_mesh("20001,0,0,0,0\n3,0,1,2,0\n"), MeshStatus::TooLarge},
        {"huge count", "1e300,0,0\n", MeshStatus::Malformed},
        {"vertex number past the table", small_mesh("1,0,0,0,0\n3,0,1,4,0\n"), MeshStatus::BadVertex},
        {"negative vertex number", small_mesh("1,0,0,0,0\n4,0,1,2,-1\n"), MeshStatus::BadVertex},
    };
    for (const auto& c : cases) {
        GlobeMesh mesh;
        ASSERT_EQ(mesh.load_bytes(small_mesh()), MeshStatus::Loaded);
        EXPECT_EQ(mesh.load_bytes(c.bytes), c.want) << c.name;
        EXPECT_FALSE(mesh.loaded()) << c.name;
        EXPECT_EQ(mesh.vertex_count(), 0) << c.name;
        EXPECT_EQ(mesh.face_count(), 0) << c.name;
        EXPECT_TRUE(mesh.faces().empty()) << c.name;
        EXPECT_FALSE(mesh.problem().isEmpty()) << c.name;
        mesh.turn_and_test(15, 90); // nothing to turn, and no crash
    }
}

TEST(GlobeMeshTest, MissingOrEmptyFileIsTriedAgainARefusedOneIsNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("planets2.csv"));

    GlobeMesh mesh(path);
    EXPECT_FALSE(mesh.ensure_loaded());
    EXPECT_EQ(mesh.status(), MeshStatus::Missing);
    write(path, "");
    EXPECT_FALSE(mesh.ensure_loaded());
    EXPECT_EQ(mesh.status(), MeshStatus::Empty);
    write(path, small_mesh());
    EXPECT_TRUE(mesh.ensure_loaded());
    // Read once: the mesh stays when the file goes.
    QFile::remove(path);
    EXPECT_TRUE(mesh.ensure_loaded());
    EXPECT_EQ(mesh.vertex_count(), 4);

    GlobeMesh broken(path);
    write(path, small_mesh("1,0,0,0,0\n3,0,1,9,0\n"));
    EXPECT_FALSE(broken.ensure_loaded());
    EXPECT_EQ(broken.status(), MeshStatus::BadVertex);
    write(path, small_mesh());
    EXPECT_FALSE(broken.ensure_loaded());

    GlobeMesh folder(dir.path());
    EXPECT_FALSE(folder.ensure_loaded());
    EXPECT_EQ(folder.status(), MeshStatus::Unreadable);
}

// A pipe or a device is passed over at once (and looked at again at the next
// drawing, like a missing file); a file beyond any mesh's size is refused unread.
TEST(GlobeMeshTest, NoPipeNoDeviceNoHugeFile) {
    using ruvo::testing::Planted;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("planets2.csv"));
    for (Planted p : ruvo::testing::kAllPlanted) {
        ASSERT_TRUE(ruvo::testing::plant(p, path)) << ruvo::testing::planted_name(p);
        GlobeMesh mesh(path);
        EXPECT_FALSE(mesh.ensure_loaded());
        EXPECT_EQ(mesh.status(), p == Planted::Sparse100MB ? MeshStatus::TooLarge : MeshStatus::Unreadable)
            << ruvo::testing::planted_name(p);
    }
}
