// The item reader over any bytes, and the leading-number value of each item.
#include "base/items.h"
#include "base/numfmt.h"
#include "base/qt_text.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ruvo::ItemReader reader;
    reader.open_bytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QString item;
    // Every call either gives an item or says the end: no loop without progress.
    for (std::size_t n = 0; n <= size + 1 && !reader.eof(); ++n) {
        if (reader.next(item) != ruvo::kFileOk) __builtin_trap();
        (void)ruvo::leading_value(item);
    }
    if (!reader.eof() || reader.next(item) != ruvo::kErrPastEnd) __builtin_trap();
    return 0;
}
