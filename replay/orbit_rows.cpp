/*
 * Turns the decoded items of a trajectory file into table rows, and turns the reading's error
 * numbers into the text of the error box.
 */
#include "orbit_rows.h"

#include "base/item_text.h"
#include "base/numfmt.h"

namespace ruvo::replay {

int read_orbit_rows(ReplayState& st, ItemText& items) {
    st.RowCount = 0;
    std::string item;
    // The header: read and not used.
    for (int c = 1; c <= kFileColumns; ++c)
        if (!items.next(item)) return kErrPastEnd;
    while (!items.eof()) {
        // The limit is checked before the count grows, so row 1000 is still read and the next row
        // returns 9 with RowCount left at 1000.
        if (st.RowCount + 1 > kMaxRows) return kErrSubscript;
        ++st.RowCount;
        ReplayRow& row = st.ReplayRows[st.RowCount];
        for (int c = 1; c <= kFileColumns; ++c) {
            if (!items.next(item)) return kErrPastEnd;
            row[c] = leading_value(item);
        }
    }
    return kFileOk;
}

std::string failure_text(int error) {
    if (error == kErrNotFound) return "軌道ﾃﾞｰﾀ･ﾌｧｲﾙが見つかりません。";
    return "ｴﾗｰが発生しました。(ｺｰﾄﾞ " + std::to_string(error) + ")";
}

} // namespace ruvo::replay
