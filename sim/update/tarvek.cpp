#include "tarvek.h"

#include "base/items.h"
#include "base/numfmt.h"
#include "base/qt_text.h"
#include "version.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace ruvo::update {

namespace {

const QString kInfo = QStringLiteral("information");

bool is_separator(QChar c) {
    return c == u'/' || c == u'-' || c == u' ' || c == u':';
}

// The date and time of the last change of a local data file, year first. A
// missing file gives an empty text, which the split then refuses (result 7),
// so the check reports it instead of failing.
QString file_date_text(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QString();
    return info.lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

std::int32_t ymd(const std::vector<std::int16_t>& parts) {
    return std::int32_t{parts[1]} * 10000 + std::int32_t{parts[2]} * 100 + std::int32_t{parts[3]};
}

} // namespace

void DT_split(std::int16_t count, QString& text, std::vector<std::int16_t>& parts, std::int16_t& status) {
    const int upper = static_cast<int>(parts.size()) - 1;
    if (count < 3 || count > 6 || text.isEmpty() || upper < count) {
        status = 1;
        return;
    }
    status = 0;
    text += u' ';
    QString collector;
    int index = 1;
    for (const QChar c : text) {
        if (!is_separator(c)) {
            collector += c;
            continue;
        }
        if (collector.isEmpty()) continue;
        const auto v = parse_number(collector);
        if (!v) {
            status = 1;
            return;
        }
        // To the nearest integer, a half to the even neighbour. A number too
        // large for 16 bits cannot be a date part: the text is refused.
        const double r = std::nearbyint(*v);
        if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max()) {
            status = 1;
            return;
        }
        parts[index] = static_cast<std::int16_t>(r);
        ++index;
        collector.clear();
        if (index > count) break;
    }
    if (index <= count) status = 1;
}

void Tarvek(std::int16_t mode, const QString& key, std::int16_t& result, Messages& msg, const QString& folder,
            const QString& version) {
    const QDir dir(folder);
    const QString running = version.isEmpty() ? version_major_minor() : version;
    std::vector<std::int16_t> file_date(7, 0);   // FileDateParts: [1..6] year .. second
    std::vector<std::int16_t> latest_date(4, 0); // LatestDateParts: [1..3] year, month, day

    result = kTarvekDone;
    if (mode == 1 || mode == 2) {
        QString text = file_date_text(
            dir.filePath(mode == 1 ? QStringLiteral("comet.csv") : QStringLiteral("TLE_comp.txt")));
        std::int16_t st = 0;
        DT_split(6, text, file_date, st);
        if (st != 0) {
            msg.show(QStringLiteral("ﾌｧｲﾙ更新日付が不正です。"), MsgIcon::Information, kInfo);
            result = kTarvekBadFileDate;
            return;
        }
    } else if (mode != 0) {
        msg.show(QStringLiteral("処理区分が不正です。"), MsgIcon::Information, kInfo);
        result = kTarvekBadMode;
        return;
    }

    QString version_found;
    QString date_text;

    // Step 8: the data date of the index against the local file's.
    auto compare_dates = [&] {
        if (mode != 1 && mode != 2) return;
        bool bad = false;
        if (date_text.isEmpty()) {
            msg.show(QStringLiteral("軌道要素の更新日付が検索できません。"), MsgIcon::Information, kInfo);
            bad = true;
        } else {
            std::int16_t st = 0;
            DT_split(3, date_text, latest_date, st);
            if (st != 0) {
                msg.show(QStringLiteral("軌道要素の更新日付が不正です。"), MsgIcon::Information, kInfo);
                bad = true;
            }
        }
        if (bad) {
            for (int i = 1; i <= 3; ++i)
                file_date[i] = latest_date[i] = 0;
        }
        if (ymd(file_date) < ymd(latest_date)) result = kTarvekNewerData;
    };

    const QString index_path = dir.filePath(kIndexFile);
    ItemReader reader;
    const int err = reader.open(index_path, kMaxIndexFileBytes);
    if (err != kFileOk) {
        // The index is left where it is on this path.
        if (err == kErrNotFound || err == kErrPermission) {
            msg.show(QStringLiteral("ﾀﾞｳﾝﾛｰﾄﾞｻｲﾄへのｱｸｾｽができません。\r\nﾀﾞｳﾝﾛｰﾄﾞを中止します。"),
                     MsgIcon::Information, kInfo);
            result = kTarvekNoIndex;
            compare_dates();
            return;
        }
        msg.show(QStringLiteral("ｴﾗｰが発生しました。(ｺｰﾄﾞ ") + QString::number(err) + u')', MsgIcon::Critical,
                 QStringLiteral("error"));
        result = kTarvekOpenError;
        return;
    }

    // Records of (key, value). A key left alone at the end of the file reads
    // with an empty value: a truncated index then names no version or date.
    while (!reader.eof()) {
        QString k, v;
        reader.next(k);
        if (!reader.eof()) reader.next(v);
        if (mode == 1 && k == QStringLiteral("太陽系の準惑星・小惑星・彗星の軌道要素")) date_text = v;
        if (mode == 2 && k.contains(QStringLiteral("人工衛星の軌道要素(TLE)"))) date_text = v;
        if (k == key && v.size() <= kMaxVersionText) version_found = v;
    }
    QFile::remove(index_path); // a failure to delete is of no consequence

    // A plain text comparison: any other text, 2.80 included, is news.
    if (!version_found.isEmpty() && version_found != running)
        msg.show(QStringLiteral("新しいﾊﾞｰｼﾞｮﾝ(") + version_found + QStringLiteral(")があります。"),
                 MsgIcon::Information, kInfo);
    compare_dates();
}

} // namespace ruvo::update
