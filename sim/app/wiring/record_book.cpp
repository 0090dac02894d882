/*
 * Joins the experiment log's keeper to the parameter window. The constructor takes over the record
 * button and finds the old log in the new log's folder. keep() hands each run to the keeper; its
 * callback shows any notice and reloads the log window if it is open. open_window() makes that
 * window once and raises it while it stays open.
 */
#include "record_book.h"

#include "sim/params/ui/frm_parameter.h"
#include "sim/record/ui/frm_record.h"

#include "base/ui/window_places.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace ruvo::app {

RecordBook::RecordBook(params::FrmParameter& parameter, const QString& log_path, Messages* messages)
    : parameter_(parameter), messages_(messages),
      keeper_(log_path, QFileInfo(log_path).dir().filePath(record::kOldLogFileName)) {
    parameter_.on_record = [this] { open_window(); };
}

RecordBook::~RecordBook() {
    // Cleared so that a later click calls nothing in a destroyed book.
    parameter_.on_record = nullptr;
    // The window shows this log: it goes first.
    delete window_.data();
}

Messages& RecordBook::messages() {
    return messages_ ? *messages_ : parameter_.messages();
}

void RecordBook::keep(record::RunRecord& run) {
    keeper_.keep(run, [this](const record::LogResult& r) {
        if (!r.notice.isEmpty()) messages().show(r.notice, r.icon, QStringLiteral("実験記録"));
        if (window_) window_->reload();
    });
}

record::FrmRecord* RecordBook::open_window() {
    if (window_) {
        window_->raise();
        window_->activateWindow();
        return window_;
    }
    auto* w = new record::FrmRecord(keeper_, messages(), QImage(QStringLiteral(":/ruvo/worldmap.png")),
                                    &parameter_);
    w->setWindowFlag(Qt::Window);
    // Closing deletes the window, which nulls the QPointer, so the next click builds a fresh one.
    w->setAttribute(Qt::WA_DeleteOnClose);
    window_ = w;
    // Beside the parameter window, clear of it.
    place_window_beside(*w, parameter_, {Side::Right, Side::Left, Side::Below, Side::Above}, {&parameter_});
    w->show();
    w->reload();
    return w;
}

} // namespace ruvo::app
