/*
 * Runs each request on the experiment log on a worker thread and hands its answer back through
 * this object's event loop. The constructor starts thread_ with worker_ moved onto it. post()
 * queues a work function to worker_, which runs it against the one ExperimentLog and queues the
 * returned answer back to this object, where pending_ is counted down. Each public request builds
 * such a work function, and answer_to() wraps its answer so that it is skipped once its context
 * object is destroyed. wait() and the destructor drain the queue by blocking on an empty call to
 * worker_.
 */
#include "log_keeper.h"

#include <QCoreApplication>

#include <algorithm>

namespace ruvo::record {

namespace {

// An answer for `context`: dropped once the context is gone (a window
// closed before its answer came); always given without one.
template <typename Call>
std::function<void()> answer_to(const QPointer<QObject>& context, bool has_context, Call call) {
    // has_context is kept apart from the QPointer because a null QPointer cannot tell a context
    // never given from one since destroyed; with has_context false, call always runs.
    return [context, has_context, call = std::move(call)]() mutable {
        if (has_context && !context) return;
        call();
    };
}

// A failed LogResult carrying `why` as its notice, for errors raised by the export writers rather
// than by the log.
LogResult failure(const QString& why) {
    LogResult r;
    r.ok = false;
    r.notice = why;
    return r;
}

} // namespace

LogKeeper::LogKeeper(const QString& path, const QString& old_json)
    : path_(path), log_(std::make_unique<ExperimentLog>(path, old_json)) {
    thread_.setObjectName(QStringLiteral("experiment log"));
    // worker_ is made without a parent, which moveToThread requires; calls queued to it then run
    // on thread_'s event loop.
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    thread_.start();
}

LogKeeper::~LogKeeper() {
    // Every request made so far is carried out; their answers, posted to
    // this object, go with it.
    QMetaObject::invokeMethod(
        worker_, [] {}, Qt::BlockingQueuedConnection);
    // The thread is quit only after the blocking call has returned, so calls queued before it have
    // already run; worker_ is deleted only after wait(), once its thread has stopped.
    thread_.quit();
    thread_.wait();
    delete worker_;
}

void LogKeeper::post(std::function<std::function<void()>(ExperimentLog& log)> work) {
    // The matching decrement runs in the answer lambda on this object's thread, so pending_ is
    // touched by one thread only.
    ++pending_;
    QMetaObject::invokeMethod(
        worker_,
        [this, work = std::move(work)] {
            std::function<void()> answer = work(*log_);
            // The decrement runs even when the answer is empty (no callback, or one dropped for
            // its context), so wait() sees every request finish.
            QMetaObject::invokeMethod(
                this,
                [this, answer = std::move(answer)] {
                    --pending_;
                    if (answer) answer();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void LogKeeper::keep(RunRecord& run, Done done) {
    // last_ticket_ counts down from 0, so tickets are -1, -2 and so on. Writing the ticket into
    // the caller's run lets the same run carry it to its second hand-out; a positive id skips the
    // ticket path.
    if (run.id == 0) run.id = --last_ticket_;
    // Copied now, so changes the window makes to its run later do not reach the worker.
    auto copy = std::make_shared<RunRecord>(run);
    post([this, copy, done = std::move(done)](ExperimentLog& log) -> std::function<void()> {
        LogResult r;
        if (copy->id < 0) {
            const std::int64_t ticket = copy->id;
            if (const auto it = tickets_.find(ticket); it != tickets_.end()) {
                // Kept before: replaced, unless the user deleted it meanwhile.
                copy->id = it->second;
                bool found = false;
                r = log.replace(*copy, found);
            } else {
                // Id 0 has put() number the run; e.g. ticket -1 puts row 7, tickets_[-1] becomes
                // 7, and the next hand-out with -1 replaces row 7. A failed put records no ticket.
                copy->id = 0;
                r = log.put(*copy);
                if (r.ok) tickets_[ticket] = copy->id;
            }
        } else {
            r = log.put(*copy);
        }
        // keep()'s answer is not wrapped by answer_to: it comes as long as the keeper lives. An
        // empty function makes post() only count down.
        if (!done) return {};
        return [r, done] { done(r); };
    });
}

void LogKeeper::load(QObject* context, RunsDone done) {
    post([context = QPointer<QObject>(context), has = context != nullptr,
          done = std::move(done)](ExperimentLog& log) {
        const LogResult r = log.load();
        // Held by shared_ptr, so copying the answer (std::function copies its callable) never
        // copies the runs, and the callback can take the vector by move.
        auto runs = std::make_shared<std::vector<RunRecord>>(log.runs());
        return answer_to(context, has, [r, runs, done] { done(r, std::move(*runs)); });
    });
}

void LogKeeper::rename(std::int64_t id, const QString& name, QObject* context, Done done) {
    post([id, name, context = QPointer<QObject>(context), has = context != nullptr,
          done = std::move(done)](ExperimentLog& log) {
        const LogResult r = log.rename(id, name);
        return answer_to(context, has, [r, done] { done(r); });
    });
}

void LogKeeper::remove(const std::vector<std::int64_t>& ids, QObject* context, Done done) {
    post([ids, context = QPointer<QObject>(context), has = context != nullptr,
          done = std::move(done)](ExperimentLog& log) {
        const LogResult r = log.remove(ids);
        return answer_to(context, has, [r, done] { done(r); });
    });
}

void LogKeeper::chart_runs(const std::vector<std::int64_t>& ids, std::size_t max_runs, std::size_t max_points,
                           QObject* context, RunsDone done) {
    // min() keeps the end iterator inside ids: 5 ids with max_runs 3 read ids[0], ids[1] and
    // ids[2].
    std::vector<std::int64_t> first(
        ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(max_runs, ids.size())));
    post([first = std::move(first), max_points, context = QPointer<QObject>(context),
          has = context != nullptr, done = std::move(done)](ExperimentLog& log) {
        auto runs = std::make_shared<std::vector<RunRecord>>();
        // Each run is thinned as it arrives, so only its thinned series is kept in runs.
        const LogResult r = log.read_runs(first, [&](RunRecord&& run) {
            run.series = thinned(run.series, max_points);
            runs->push_back(std::move(run));
            return true;
        });
        return answer_to(context, has, [r, runs, done] { done(r, std::move(*runs)); });
    });
}

void LogKeeper::export_json(const std::vector<std::int64_t>& ids, const QString& path, QObject* context,
                            Done done) {
    post([ids, path, context = QPointer<QObject>(context), has = context != nullptr,
          done = std::move(done)](ExperimentLog& log) {
        LogResult r;
        // The next number of what is saved: the log's for the whole log, one
        // past the highest saved for some runs (as a log of only those).
        std::int64_t next = 1;
        if (ids.empty()) {
            // Reloaded so that next_id() and log_source see the current whole log; a failed load
            // skips the write and answers with the load's result.
            r = log.load();
            next = log.next_id();
        } else {
            // E.g. ids {3, 9, 4} give next = 10.
            next = *std::max_element(ids.begin(), ids.end()) + 1;
        }
        QString why;
        if (r.ok && !write_log_json(path, next, log_source(log, ids), why)) r = failure(why);
        return answer_to(context, has, [r, done] { done(r); });
    });
}

void LogKeeper::export_csv(const std::vector<std::int64_t>& ids, const QString& path, QObject* context,
                           Done done) {
    post([ids, path, context = QPointer<QObject>(context), has = context != nullptr,
          done = std::move(done)](ExperimentLog& log) {
        LogResult r;
        QString why;
        // Unlike export_json, nothing is loaded first.
        if (!write_csv_files(path, log_source(log, ids), why)) r = failure(why);
        return answer_to(context, has, [r, done] { done(r); });
    });
}

void LogKeeper::wait() {
    // Each pass blocks until the worker has run everything queued so far, then delivers the
    // answers queued to this object; answers that make new requests raise pending_ again, so the
    // loop repeats.
    while (pending_ > 0) {
        QMetaObject::invokeMethod(
            worker_, [] {}, Qt::BlockingQueuedConnection);
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

} // namespace ruvo::record
