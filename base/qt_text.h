#pragma once
// The edge between Qt's texts and the core's UTF-8 ones: the number patterns
// and the number test on QString, for windows and files. Each converts once
// and leaves the work to base/numfmt.h.
#include "numfmt.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

inline QString to_qstring(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QStringList to_qstring_list(const std::vector<std::string>& utf8) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(utf8.size()));
    for (const std::string& text : utf8)
        list.push_back(to_qstring(text));
    return list;
}

// format_number as a QString.
inline QString qformat_number(double value, std::string_view pattern) {
    return to_qstring(format_number(value, pattern));
}

inline std::optional<double> parse_number(QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    return parse_number(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}
inline bool is_number(QStringView text) {
    return parse_number(text).has_value();
}
inline double leading_value(QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    return leading_value(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

} // namespace ruvo
