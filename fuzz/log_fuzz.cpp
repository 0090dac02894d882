// The experiment log's JSON (an export, the old ruvo_log.json): any bytes
// are read as a log by its structure; a log that reads is written again and
// must read to the same runs, and its CSV is made.
#include "sim/record/experiment_log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::int64_t next_id = 0;
    QString why;
    const auto runs = ruvo::record::parse_log(bytes, why, &next_id);
    if (!runs) return 0;
    if (next_id < 1) __builtin_trap();
    const QByteArray again = ruvo::record::log_bytes(*runs, next_id);
    std::int64_t next_again = 0;
    const auto reread = ruvo::record::parse_log(again, why, &next_again);
    if (!reread || reread->size() != runs->size() || next_again != next_id) __builtin_trap();
    for (std::size_t i = 0; i < runs->size(); ++i) {
        const auto& a = (*runs)[i];
        const auto& b = (*reread)[i];
        if (a.id != b.id || a.name != b.name || a.series.time != b.series.time ||
            a.series.powered != b.series.powered || a.burnout.has_value() != b.burnout.has_value())
            __builtin_trap();
    }
    (void)ruvo::record::csv_bytes(*runs);
    return 0;
}
