#pragma once
// Things found in place of a program's file by tests of its reader: a named
// pipe nobody writes, a link to an endless device, a huge file that takes no
// room. Each returns false when it could not be made.
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

namespace ruvo::testing {

enum class Planted { Fifo, DevZero, Sparse100MB };

inline const char* planted_name(Planted p) {
    switch (p) {
    case Planted::Fifo:
        return "a named pipe";
    case Planted::DevZero:
        return "a link to /dev/zero";
    case Planted::Sparse100MB:
        return "a sparse file of 100 MB";
    }
    return "";
}

inline bool plant(Planted p, const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    QFile::remove(path);
    switch (p) {
    case Planted::Fifo:
        return ::mkfifo(native.constData(), 0644) == 0;
    case Planted::DevZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Planted::Sparse100MB: {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.close();
        return ::truncate(native.constData(), 100'000'000) == 0;
    }
    }
    return false;
}

inline constexpr Planted kAllPlanted[] = {Planted::Fifo, Planted::DevZero, Planted::Sparse100MB};

} // namespace ruvo::testing
