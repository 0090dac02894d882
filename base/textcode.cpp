/*
 * Reads file bytes as text, trying UTF-8 first and falling back to CP932, and writes text as
 * CP932. Both directions go through convert, which keeps converting past bad input by emitting a
 * replacement and skipping ahead.
 */
#include "textcode.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace ruvo {
namespace {

// Runs iconv over the whole input; an input sequence it cannot convert is
// replaced by `bad` and skipped (one byte, or one UTF-8 character).
QByteArray convert(const char* to, const char* from, const QByteArray& in, const QByteArray& bad,
                   bool utf8_input) {
    QByteArray out;
    iconv_t cd = iconv_open(to, from);
    // An encoding name iconv does not know gives an empty result, with no error reported.
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    out.reserve(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t left = static_cast<size_t>(in.size());
    char buf[4096];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        size_t rc = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, static_cast<qsizetype>(dst - buf));
        // A result other than -1 means all input was converted; on E2BIG the full buffer has just
        // been appended, so the loop simply calls again.
        if (rc != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: skip the offending input.
        size_t skip = 1;
        if (utf8_input) {
            const auto lead = static_cast<unsigned char>(*src);
            // The lead byte gives the UTF-8 sequence length, so 0xE3 skips 3 bytes; a stray
            // continuation byte skips 1, and the clamp keeps src within the input.
            skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (skip > left) skip = left;
        }
        src += skip;
        left -= skip;
        out.append(bad);
        // Resets the shift state so the skipped sequence leaves nothing half-converted.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buf;
    size_t room = sizeof buf;
    // A call with no input flushes any closing shift sequence into buf.
    iconv(cd, nullptr, nullptr, &dst, &room);
    out.append(buf, static_cast<qsizetype>(dst - buf));
    iconv_close(cd);
    return out;
}

} // namespace

QString decode_text(const QByteArray& bytes) {
    // Stateless makes an incomplete sequence at the end count as an error instead of being held
    // back.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    // Each unconvertible byte becomes one UTF-8 replacement character.
    return QString::fromUtf8(convert("UTF-8", "CP932", bytes, QByteArray("\xEF\xBF\xBD"), false));
}

QByteArray encode_sjis(const QString& text) {
    // With utf8_input set, an unmappable character is skipped whole, giving one "?" per character.
    return convert("CP932", "UTF-8", text.toUtf8(), QByteArray("?"), true);
}

} // namespace ruvo
