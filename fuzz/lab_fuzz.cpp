// vexaro's outside input: IT_split over any text, count and delimiter, and
// the command line of launch mass and elevation.
#include "base/testing/recorders.h"
#include "thrustlab/command_line.h"
#include "thrustlab/it_split.h"
#include "thrustlab/lab_state.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ruvo::lab;
    if (size < 2) return 0;
    // Byte 0: the item count (-8..23); byte 1: the delimiter's length (0..3);
    // then the delimiter and the text.
    const std::int16_t n = static_cast<std::int16_t>(data[0] % 32) - 8;
    const std::size_t dlen = std::min<std::size_t>(data[1] % 4, size - 2);
    const QString delimiter =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(dlen));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2 + dlen),
                                           static_cast<qsizetype>(size - 2 - dlen));

    QStringList items;
    for (int i = 0; i < 12; ++i)
        items << QString();
    std::int16_t status = -1;
    IT_split(n, text, delimiter, items, status);
    if (status != 0 && status != 1) __builtin_trap();
    if (items.size() != 12) __builtin_trap();

    LabState s;
    ruvo::testing::RecordingMessages messages;
    const StartMode mode = read_command_line(s, text, messages);
    if ((mode == StartMode::Refused) != (messages.shown.size() == 1)) __builtin_trap();
    if (mode != StartMode::Refused && s.ElevationFrom > s.ElevationTo) __builtin_trap();
    double mass = 0, elevation = 0;
    const QStringList words = command_text(text.split(u' ')).split(u' ');
    (void)check_mass_elevation(words.value(0), words.value(1), mass, elevation);
    return 0;
}
