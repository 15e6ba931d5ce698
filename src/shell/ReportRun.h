// A report's reads, run in a worker thread on a connection of its own inside one snapshot, while
// the window stays live: the run's button reads "取消" and stops the run, the window shows the
// step and the rows read. The work writes only TEMP tables; the snapshot is rolled back at the end,
// so nothing it made outlives the run. Grids are filled afterwards on the window's thread.
// The worker thread and its connection stay from one run to the next (an open costs SQLite a
// fresh read of the schema); the connection is opened again when the target or the shared
// connection changed, and after a run that failed or was cancelled.
#pragma once
#include "platform/HandlerErrors.h"
#include "platform/db/ReadOnlyQuery.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class Db;
class QAbstractButton;
class QCloseEvent;

namespace reports {

class ReportWorker;

// The status-bar panel of the report screens' progress messages.
inline constexpr int kReportMessagePanel = 7;

// Thrown inside the work when the run is cancelled between two statements.
struct ReportRunCancelled {};

// What a run that did not finish leaves where its progress was shown, so that no running text
// stays after a failure or a cancel.
inline const QString kReportRunFailed = QStringLiteral("统计失败");
inline const QString kReportRunCancelled = QStringLiteral("统计已取消");

// A failed run's box that first runs `clear` (the figures of an earlier run, a running text), so
// that nothing stale stands beside it, then what the box ran before showing already.
ErrorBox ClearingBeforeBox(ErrorBox box, std::function<void()> clear);

// While one stands (tests of a screen's cancel), each run's work waits before it starts until the
// run is cancelled or five seconds have passed, as a long read would: the cancel then always lands
// inside the run, however fast its connection and reads.
class ReportRunsWaitForCancel {
public:
    ReportRunsWaitForCancel();
    ~ReportRunsWaitForCancel();
    ReportRunsWaitForCancel(const ReportRunsWaitForCancel&) = delete;
    ReportRunsWaitForCancel& operator=(const ReportRunsWaitForCancel&) = delete;
};

// While one stands (tests of a screen's failed run), each run counts the statements its work sends
// and, once failAt is given, fails the one of that number (from 1) as a lost connection would: on
// PostgreSQL the server ends the run's connection just before the statement goes, on SQLite the
// statement throws.
class ReportRunStatements {
public:
    ReportRunStatements();
    ~ReportRunStatements();
    ReportRunStatements(const ReportRunStatements&) = delete;
    ReportRunStatements& operator=(const ReportRunStatements&) = delete;

    void failAt(qint64 statement);
    // The statements the last run's work sent, a failed one included.
    qint64 lastRunSent() const;
};

// What the work tells the window; each call also ends the work when the run was cancelled.
class ReportProgress {
public:
    explicit ReportProgress(std::function<void(const QString&)> show, const QueryCancel& cancel)
        : show_(std::move(show)), cancel_(cancel) {}
    void step(const QString& text);
    void rows(qint64 count);
    void check() const;
    // What cancels the run, for readers that check it between records.
    const QueryCancel& cancelToken() const { return cancel_; }

private:
    std::function<void(const QString&)> show_;
    const QueryCancel& cancel_;
    QString step_;
};

class ReportRun {
public:
    // showProgress gets the texts for the status panel or bar (on the window's thread), and an
    // empty text when the run finished. A run that failed or was cancelled ends with
    // kReportRunFailed or kReportRunCancelled before its failure is thrown: given to showProgress,
    // or with showEnd (for a screen that shows its running text elsewhere) given to showEnd while
    // showProgress gets the empty text.
    ReportRun(QAbstractButton* button, std::function<void(const QString&)> showProgress,
              std::function<void(const QString&)> showEnd = {});
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    bool running() const { return running_; }
    // The run's button's click: while a run is under way, cancels it and returns true.
    bool cancelIfRunning();
    void cancel();
    // A window's close while the run reads: cancels the run and refuses the close (true), so the
    // reads stop before the window goes.
    bool refusesClose(QCloseEvent& event);

    // Runs the work and waits for it, the window's events going on. False when the run was
    // cancelled or another run of this object is under way; the work's failure is thrown here.
    // `meanwhile`, when given, runs on the window's thread while the worker works (freeing what an
    // earlier run left, say).
    bool run(const std::function<void(Db&, ReportProgress&)>& work, const std::function<void()>& meanwhile = {});

    // Runs one read of rows under the step's name and shows how many came; none when the run was
    // cancelled.
    template <class Read>
    auto read(const QString& step, Read readRows) -> std::optional<std::invoke_result_t<Read, Db&>>
    {
        std::optional<std::invoke_result_t<Read, Db&>> rows;
        const bool done = run([&](Db& db, ReportProgress& progress) {
            if (!step.isEmpty()) progress.step(step);
            rows = readRows(db);
            progress.rows(qint64(rows->size()));
        });
        if (!done) rows.reset();
        return rows;
    }

    // Where the run connects; the program's connection string unless set.
    void setConnectionString(const QString& s) { connectionString_ = s; }

private:
    QAbstractButton* button_;
    std::function<void(const QString&)> showProgress_;
    std::function<void(const QString&)> showEnd_;
    QString connectionString_;
    bool running_ = false;
    std::shared_ptr<QueryCancel> cancel_;
    std::unique_ptr<ReportWorker> worker_;
};

} // namespace reports
