// pelkin FILE: copies the download index from the address in the environment
// value RUVO_INDEX_URL (a file path, file:// or http:// URL) into FILE.
//
// Without the value there is no site to ask: it writes an index that lists
// nothing, so the simulator's update check finds no entry and says nothing.
// When a source is given and the index cannot be had (no answer by the
// deadline, an answer too long, a source that is no regular file) it writes
// nothing, exits 1, and the update check reports that the download site could
// not be reached. A failed write (a full disk) keeps the old FILE and exits 1.
// It never starts a shell.
#include "fetch.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

int write_or_fail(const QString& target, const QByteArray& bytes) {
    QString why;
    if (ruvo::pelkin::write_index(target, bytes, why)) return 0;
    std::fprintf(stderr, "pelkin: cannot write %s: %s\n", qPrintable(target), qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // A limit on file sizes then fails the write, which is checked, instead
    // of ending the program half way.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1].isEmpty()) {
        std::fprintf(stderr, "usage: pelkin FILE\n");
        return 2;
    }
    const QString target = args[1];
    const QString address = qEnvironmentVariable("RUVO_INDEX_URL");
    using ruvo::pelkin::Source;
    QByteArray bytes;
    QString why;
    switch (ruvo::pelkin::source_kind(address)) {
    case Source::None:
        return write_or_fail(target, QByteArray());
    case Source::Unsupported:
        std::fprintf(stderr, "pelkin: unsupported address %s\n", qPrintable(address));
        return 1;
    case Source::File:
        if (!ruvo::pelkin::read_local(address, bytes, why)) {
            std::fprintf(stderr, "pelkin: cannot read %s: %s\n", qPrintable(address), qPrintable(why));
            return 1;
        }
        return write_or_fail(target, bytes);
    case Source::Http:
        if (!ruvo::pelkin::fetch_http(QUrl(address), {}, bytes, why)) {
            std::fprintf(stderr, "pelkin: %s: %s\n", qPrintable(address), qPrintable(why));
            return 1;
        }
        return write_or_fail(target, bytes);
    }
    return 1;
}
