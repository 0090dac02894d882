// The update check: any bytes become the download index dim.csv in a
// temporary folder, checked in mode 0, 1 and 2 (with a local data file of a
// known date), and the same bytes are split as a date by DT_split.
#include "base/testing/recorders.h"
#include "sim/update/tarvek.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    if (!dir.isValid()) __builtin_trap();
    static const bool made = [] {
        for (const char* name : {"comet.csv", "TLE_comp.txt"}) {
            QFile f(QDir(dir.path()).filePath(QString::fromLatin1(name)));
            if (!f.open(QIODevice::WriteOnly)) __builtin_trap();
        }
        return true;
    }();
    (void)made;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ruvo::update;
    if (size == 0) return 0;
    const std::int16_t mode = static_cast<std::int16_t>(data[0] % 4); // 3: a refused mode
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    const QString index = QDir(folder().path()).filePath(kIndexFile);
    {
        QFile f(index);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) __builtin_trap();
    }
    ruvo::testing::RecordingMessages msg;
    std::int16_t result = -1;
    Tarvek(mode, kProgramKey, result, msg, folder().path(), QStringLiteral("2.8"));
    if (mode == 3 && result != kTarvekBadMode) __builtin_trap();
    QFile::remove(index);

    QString text = QString::fromUtf8(bytes);
    std::vector<std::int16_t> parts(7);
    std::int16_t status = -1;
    DT_split(static_cast<std::int16_t>(3 + data[0] % 4), text, parts, status);
    if (status != 0 && status != 1) __builtin_trap();
    return 0;
}
