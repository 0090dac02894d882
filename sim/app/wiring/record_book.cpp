#include "record_book.h"

#include "sim/params/ui/frm_parameter.h"
#include "sim/record/ui/frm_record.h"

#include "base/ui/window_places.h"

#include <QImage>

namespace ruvo::app {

RecordBook::RecordBook(params::FrmParameter& parameter, const QString& log_path, Messages* messages)
    : parameter_(parameter), messages_(messages), log_(log_path) {
    parameter_.on_record = [this] { open_window(); };
}

RecordBook::~RecordBook() {
    parameter_.on_record = nullptr;
    // The window shows this log: it goes first.
    delete window_.data();
}

Messages& RecordBook::messages() {
    return messages_ ? *messages_ : parameter_.messages();
}

void RecordBook::keep(record::RunRecord& run) {
    if (run.id != 0) {
        // The run is in the log already (its burn ended): what the user did
        // to it since, in this window or another program's, is read first.
        const record::LogResult now = log_.load();
        if (!now.notice.isEmpty())
            messages().show(now.notice, MsgIcon::Exclamation, QStringLiteral("実験記録"));
        const record::RunRecord* kept = log_.find(run.id);
        if (kept)
            run.name = kept->name;
        else if (now.ok && now.aside.isEmpty())
            return; // deleted by the user: not brought back
    }
    const std::int64_t id = run.id;
    // A new run is named after the number the log gives it.
    const record::LogResult r = log_.put(run);
    if (!r.ok) run.id = id; // not written: the next hand-out adds the run afresh
    if (!r.notice.isEmpty()) messages().show(r.notice, MsgIcon::Exclamation, QStringLiteral("実験記録"));
    if (window_) window_->reload();
}

record::FrmRecord* RecordBook::open_window() {
    if (window_) {
        window_->raise();
        window_->activateWindow();
        return window_;
    }
    auto* w =
        new record::FrmRecord(log_, messages(), QImage(QStringLiteral(":/ruvo/worldmap.png")), &parameter_);
    w->setWindowFlag(Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    window_ = w;
    // Beside the parameter window, clear of it.
    place_window_beside(*w, parameter_, {Side::Right, Side::Left, Side::Below, Side::Above}, {&parameter_});
    w->show();
    w->reload();
    return w;
}

} // namespace ruvo::app
