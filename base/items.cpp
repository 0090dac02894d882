#include "items.h"

#include "textcode.h"

namespace ruvo {

int ItemReader::open(const QString& path, qint64 max_bytes, bool* too_large) {
    QByteArray bytes;
    const int rc = read_file(path, bytes, max_bytes, too_large);
    open_bytes(bytes);
    return rc;
}

void ItemReader::open_bytes(const QByteArray& bytes) {
    text_ = decode_text(bytes);
    pos_ = 0;
    line_ = 1;
    item_line_ = 0;
    pending_empty_ = false;
}

namespace {
bool blank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool line_end(QChar c) {
    return c == u'\r' || c == u'\n';
}
} // namespace

// Skips blanks and whole blank lines up to the first character of an item.
void ItemReader::skip_blank_lines() {
    const qsizetype n = text_.size();
    for (;;) {
        qsizetype p = pos_;
        while (p < n && blank(text_[p]))
            ++p;
        if (p < n && line_end(text_[p])) {
            if (text_[p] == u'\r' && p + 1 < n && text_[p + 1] == u'\n') ++p;
            pos_ = p + 1;
            ++line_;
            continue;
        }
        return;
    }
}

bool ItemReader::eof() {
    if (pending_empty_) return false;
    skip_blank_lines();
    return pos_ >= text_.size();
}

int ItemReader::next(QString& item) {
    item.clear();
    if (pending_empty_) {
        pending_empty_ = false;
        return kFileOk;
    }
    if (eof()) return kErrPastEnd;
    const qsizetype n = text_.size();
    qsizetype p = pos_;
    while (p < n && blank(text_[p]))
        ++p;
    item_line_ = line_;
    if (text_[p] == u'"') {
        const qsizetype close = text_.indexOf(u'"', p + 1);
        const qsizetype stop = close < 0 ? n : close;
        item = text_.mid(p + 1, stop - p - 1);
        // A line end inside the quotes still counts as a line.
        line_ += static_cast<int>(item.count(u'\n'));
        p = close < 0 ? n : close + 1;
        while (p < n && text_[p] != u',' && !line_end(text_[p]))
            ++p;
    } else {
        const qsizetype start = p;
        while (p < n && text_[p] != u',' && !line_end(text_[p]))
            ++p;
        item = text_.mid(start, p - start).trimmed();
    }
    if (p < n && text_[p] == u',') {
        ++p;
        // A comma followed by the end of the line (or file) owes an empty item.
        qsizetype q = p;
        while (q < n && blank(text_[q]))
            ++q;
        if (q >= n || line_end(text_[q])) {
            pending_empty_ = true;
            p = q;
        }
    }
    if (p < n && line_end(text_[p])) {
        if (text_[p] == u'\r' && p + 1 < n && text_[p + 1] == u'\n') ++p;
        ++p;
        ++line_;
    }
    pos_ = p;
    return kFileOk;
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
