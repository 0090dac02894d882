/*
 * Joins the file layer to the item parser: a file is read under its cap, decoded into text and
 * handed to ItemText, and records go back out quoted and encoded as Shift_JIS.
 */
#include "items.h"

#include "textcode.h"

namespace ruvo {

int ItemReader::open(const QString& path, qint64 max_bytes, bool* too_large) {
    QByteArray bytes;
    const int rc = read_file(path, bytes, max_bytes, too_large);
    // Runs even when the read failed, whose bytes read_file left empty, so the reader then holds
    // no items instead of an earlier file's.
    open_bytes(bytes);
    return rc;
}

void ItemReader::open_bytes(const QByteArray& bytes) {
    items_ = ItemText(decode_text(bytes).toStdString());
}

int ItemReader::next(QString& item) {
    std::string text;
    const bool got = items_.next(text);
    item = QString::fromStdString(text);
    return got ? kFileOk : kErrPastEnd;
}

QByteArray quoted_record(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i) line += u',';
        line += u'"';
        QString f = fields[i];
        f.remove(u'"');
        line += f;
        line += u'"';
    }
    line += QStringLiteral("\r\n");
    return encode_sjis(line);
}

} // namespace ruvo
