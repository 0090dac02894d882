// The mesh file: the committed globe, and every way a file can be refused.
#include "sim/globe/mesh.h"

#include "base/testing/planted_files.h"
#include "base/textcode.h"
#include "sim/globe/mesh_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace ruvo::globe;

namespace {

std::string read_asset() {
    QFile f(QStringLiteral(RUVO_SOURCE_DIR "/assets/planets2.csv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

void write(const QString& path, std::string_view bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A tetrahedron-like solid of four vertices and four triangles; `faces` may
// replace its face part.
std::string small_mesh(const std::string& faces = "4,0,0,0,0\n3,0,1,2,0\n3,0,2,3,0\n3,0,3,1,0\n3,1,3,2,0\n") {
    return "4,0,0\n0,100,0\n0,-50,86.6\n75,-50,-43.3\n-75,-50,-43.3\n" + faces;
}

std::string vertices_only(int n) {
    std::string b = std::to_string(n) + ",0,0\n";
    for (int i = 0; i < n; ++i)
        b += "0,0,100\n";
    return b;
}

} // namespace

TEST(GlobeMeshTest, CommittedGlobeIsAClosedOutwardSphere) {
    GlobeMesh mesh;
    ASSERT_EQ(mesh.load_bytes(read_asset()), MeshStatus::Loaded) << mesh.problem();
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
    const std::string bytes = "3.6,7,8\n0,100,0\n0,-50,86.6\n75,-50,-43.3\n-75,-50,-43.3\n"
                              "1.4,1,2,3,4\n3,0,1,2,99\nrest,of,the,file\n";
    ASSERT_EQ(mesh.load_bytes(bytes), MeshStatus::Loaded) << mesh.problem();
    EXPECT_EQ(mesh.vertex_count(), 4);
    ASSERT_EQ(mesh.face_count(), 1);
    EXPECT_EQ(mesh.faces()[0].corners, 3);
    EXPECT_EQ(mesh.vertices()[1].z, 86.6);
}

TEST(GlobeMeshTest, TheTablesHoldTwentyThousand) {
    std::string faces = "20000,0,0,0,0\n";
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
        std::string bytes;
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
        EXPECT_FALSE(mesh.problem().empty()) << c.name;
        mesh.turn_and_test(15, 90); // nothing to turn, and no crash
    }
}

TEST(GlobeMeshTest, MissingOrEmptyFileIsTriedAgainARefusedOneIsNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("planets2.csv"));

    GlobeMesh mesh = file_mesh(path);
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

    GlobeMesh broken = file_mesh(path);
    write(path, small_mesh("1,0,0,0,0\n3,0,1,9,0\n"));
    EXPECT_FALSE(broken.ensure_loaded());
    EXPECT_EQ(broken.status(), MeshStatus::BadVertex);
    write(path, small_mesh());
    EXPECT_FALSE(broken.ensure_loaded());

    GlobeMesh folder = file_mesh(dir.path());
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
        GlobeMesh mesh = file_mesh(path);
        EXPECT_FALSE(mesh.ensure_loaded());
        EXPECT_EQ(mesh.status(), p == Planted::Sparse100MB ? MeshStatus::TooLarge : MeshStatus::Unreadable)
            << ruvo::testing::planted_name(p);
    }
}

// The reason of a refused face names the vertex number as the file has it,
// written as the desktop's messages write a number (six significant digits,
// halves up, exponent form from 1e6): the same text as Qt's "%1".arg().
TEST(GlobeMeshTest, ABadVertexIsNamedAsWritten) {
    const double numbers[] = {4, -1, -0.7, 3.5, 99999.25, 1234567.5, 2147483648.0, 1e10, -4.5e-7 - 1};
    for (double v : numbers) {
        const std::string faces = "1,0,0,0,0\n3,0,1," + QString::number(v, 'g', 17).toStdString() + ",0\n";
        GlobeMesh mesh;
        ASSERT_EQ(mesh.load_bytes(small_mesh(faces)), MeshStatus::BadVertex) << v;
        EXPECT_EQ(mesh.problem(),
                  QStringLiteral("a face names vertex %1, outside 0 to 3 (line 7)").arg(v).toStdString());
    }
}

// What a mesh tells its source: a refusal once per new reason, however often
// it is drawn; a file refused for its content is not asked for again. Without
// a source nothing is read and nothing told.
TEST(GlobeMeshTest, ASourceIsAskedAgainOnlyForAMissingOrEmptyFile) {
    struct Script : MeshSource {
        std::vector<std::pair<MeshStatus, std::string>> answers; // one per read, the last repeated
        size_t reads = 0;
        std::vector<std::string> told;
        MeshStatus read(std::string& bytes, std::string& problem) override {
            const auto& [status, text] = answers[std::min(reads++, answers.size() - 1)];
            (status == MeshStatus::Loaded ? bytes : problem) = text;
            return status;
        }
        void warn(const std::string& problem) override { told.push_back(problem); }
    };
    auto mesh_of = [](std::vector<std::pair<MeshStatus, std::string>> answers, Script*& script) {
        auto source = std::make_unique<Script>();
        source->answers = std::move(answers);
        script = source.get();
        return GlobeMesh(std::move(source));
    };

    Script* missing = nullptr;
    GlobeMesh later = mesh_of({{MeshStatus::Missing, "gone"},
                               {MeshStatus::Missing, "gone"},
                               {MeshStatus::Loaded, ""},
                               {MeshStatus::Loaded, small_mesh()}},
                              missing);
    EXPECT_FALSE(later.ensure_loaded());
    EXPECT_FALSE(later.ensure_loaded());
    EXPECT_FALSE(later.ensure_loaded()); // an empty file now
    EXPECT_EQ(later.status(), MeshStatus::Empty);
    EXPECT_TRUE(later.ensure_loaded());
    EXPECT_TRUE(later.ensure_loaded());
    EXPECT_EQ(missing->reads, 4u);
    EXPECT_EQ(missing->told, (std::vector<std::string>{"gone", "the file holds no number"}));

    Script* broken = nullptr;
    GlobeMesh refused = mesh_of({{MeshStatus::Loaded, small_mesh("1,0,0,0,0\n2,0,1,2,3\n")}}, broken);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(refused.ensure_loaded());
    EXPECT_EQ(broken->reads, 1u);
    EXPECT_EQ(broken->told.size(), 1u);
    EXPECT_EQ(refused.status(), MeshStatus::Malformed);

    GlobeMesh bytes_only;
    EXPECT_FALSE(bytes_only.ensure_loaded());
    EXPECT_EQ(bytes_only.status(), MeshStatus::NotLoaded);
    ASSERT_EQ(bytes_only.load_bytes(small_mesh()), MeshStatus::Loaded);
    EXPECT_TRUE(bytes_only.ensure_loaded());
}

// The file's text: a byte-order mark before UTF-8 is not an item, and a file
// that is not UTF-8 is read as Shift_JIS, full-width digits and all.
TEST(GlobeMeshTest, TheFileIsReadInEitherTextCode) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("planets2.csv"));
    const QString fullwidth = QString::fromStdString(small_mesh()).replace(u'4', QStringLiteral("４"));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + QByteArray::fromStdString(small_mesh())},
        {"UTF-8, full-width digits", fullwidth.toUtf8()},
        {"Shift_JIS, full-width digits", ruvo::encode_sjis(fullwidth)},
    };
    for (const auto& c : cases) {
        write(path, c.bytes.toStdString());
        GlobeMesh mesh = file_mesh(path);
        EXPECT_TRUE(mesh.ensure_loaded()) << c.name << ": " << mesh.problem();
        EXPECT_EQ(mesh.vertex_count(), 4) << c.name;
    }
}
