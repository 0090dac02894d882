/*
 * Splits text at a delimiter into the first n non-empty words, stored in items from index 1 on.
 * Status is 0 only when n words are found.
 */
#include "it_split.h"

namespace ruvo::lab {

void IT_split(std::int16_t n, const QString& text, const QString& delimiter, QStringList& items,
              std::int16_t& status) {
    status = 1;
    if (n <= 0 || text.isEmpty() || delimiter.isEmpty() || items.size() <= n) return;

    // The added delimiter ends the last word, so "a b" is walked as "a b " and stores "a", then
    // "b".
    const QString walked = text + delimiter;
    const qsizetype step = delimiter.size();
    QString current;
    int stored = 0;
    for (qsizetype pos = 0; pos < walked.size() && stored < n; pos += step) {
        const QStringView piece = QStringView(walked).mid(pos, step);
        if (piece != delimiter) {
            current += piece;
        } else if (!current.isEmpty()) {
            items[++stored] = current;
            current.clear();
        }
    }
    status = stored == n ? 0 : 1;
}

} // namespace ruvo::lab
