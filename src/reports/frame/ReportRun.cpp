/*
 * Runs a report's database work on a worker thread while the window's thread waits in a nested
 * event loop and keeps handling events. Progress texts are queued to the window's thread, and a
 * shared QueryCancel carries a cancel request the other way. The worker leaves its result in
 * Outcome, which is read after the join. Button, progress display and running state are then
 * restored before an error is rethrown to the caller.
 */
#include "reports/frame/ReportRun.h"

#include "platform/db/Db.h"
#include "platform/db/EngineInterrupt.h"
#include "shell/Globals.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <thread>

namespace reports {

// The box's earlier callback is moved into the new one, so it still runs, after clear.
ErrorBox ClearingBeforeBox(ErrorBox box, std::function<void()> clear)
{
    box.beforeShowing = [clear = std::move(clear), before = std::move(box.beforeShowing)] {
        clear();
        if (before) before();
    };
    return box;
}

void ReportProgress::check() const
{
    if (cancel_.cancelled()) throw ReportRunCancelled{};
}

// The text is kept because rows() puts it in front of its row count.
void ReportProgress::step(const QString& text)
{
    check();
    step_ = text;
    if (show_) show_(text);
}

void ReportProgress::rows(qint64 count)
{
    check();
    if (show_) show_(QStringLiteral("%1 已读 %2 行").arg(step_).arg(count));
}

ReportRun::ReportRun(QAbstractButton* button, std::function<void(const QString&)> showProgress,
                     std::function<void(const QString&)> showEnd)
    : button_(button), showProgress_(std::move(showProgress)), showEnd_(std::move(showEnd))
{
}

ReportRun::~ReportRun() { cancel(); }

bool ReportRun::cancelIfRunning()
{
    if (!running_) return false;
    cancel();
    return true;
}

// A close during a run only requests the cancel and keeps the window open; the close has to be
// asked for again once the run has ended.
bool ReportRun::refusesClose(QCloseEvent& event)
{
    if (!cancelIfRunning()) return false;
    event.ignore();
    return true;
}

void ReportRun::cancel()
{
    // Null until the first run. Each run makes its own object, so a cancel that comes after a run
    // has ended doesn't touch the next one.
    if (cancel_) cancel_->cancel();
}

namespace {
// What the worker hands back to the window's thread.
struct Outcome {
    std::exception_ptr error;
    bool cancelled = false;
    std::atomic<bool> done{false};
};
} // namespace

bool ReportRun::run(const std::function<void(Db&, ReportProgress&)>& work)
{
    // The nested loop still delivers clicks, so run() can be entered again while it waits. That
    // call returns false, as a cancelled run does.
    if (running_) return false;
    running_ = true;
    cancel_ = std::make_shared<QueryCancel>();
    const QString caption = button_ ? button_->text() : QString();
    if (button_) button_->setText(QStringLiteral("取消"));

    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    auto outcome = std::make_shared<Outcome>();
    // Progress texts travel to the window's thread; a text arriving after the run ended is dropped.
    QObject context;
    QPointer<QObject> alive(&context);
    auto show = [this, alive](const QString& text) {
        QMetaObject::invokeMethod(
            alive.data(), [this, alive, text] { if (alive && showProgress_) showProgress_(text); }, Qt::QueuedConnection);
    };
    const QString target = connectionString_.isEmpty() ? gConnectionString : connectionString_;
    std::shared_ptr<QueryCancel> cancel = cancel_;
    // The work is captured by reference, which holds because run() joins the worker before it
    // returns.
    std::thread worker([=, &work] {
        try {
            std::unique_ptr<Db> db = Db::open(target, 30);
            {
                EngineInterrupt interrupt(*db, *cancel);
                ReportProgress progress(show, *cancel);
                progress.check();
                db->beginSnapshot();
                try {
                    work(*db, progress);
                    progress.check();
                } catch (...) {
                    db->rollback();
                    throw;
                }
                // The snapshot is rolled back after success too, so the work can't rely on its
                // changes being committed. The block's end then destroys the interrupt before the
                // connection closes.
                db->rollback();
            }
            db->close();
        } catch (const ReportRunCancelled&) {
            outcome->cancelled = true;
        } catch (...) {
            if (cancel->cancelled()) outcome->cancelled = true;   // the interrupted statement's error
            else outcome->error = std::current_exception();
        }
        // Set before the quit is posted: a waiting thread that still reads false gets the quit
        // inside exec().
        outcome->done = true;
        QMetaObject::invokeMethod(waiting.data(), "quit", Qt::QueuedConnection);
    });
    // The quit may arrive before the loop runs; the check covers that.
    if (!outcome->done) loop.exec();
    worker.join();
    // Delivers the progress texts still queued for the context, so none can overwrite the end text
    // shown below.
    QCoreApplication::sendPostedEvents(&context);
    running_ = false;
    if (button_) button_->setText(caption);
    const QString ended = outcome->error ? kReportRunFailed : outcome->cancelled ? kReportRunCancelled : QString();
    // Without a separate end display, the progress display takes the end text, which is empty
    // after success and so clears it.
    if (!showEnd_) {
        if (showProgress_) showProgress_(ended);
    } else {
        if (showProgress_) showProgress_(QString());
        if (!ended.isEmpty()) showEnd_(ended);
    }
    if (outcome->error) std::rethrow_exception(outcome->error);
    return !outcome->cancelled;
}

} // namespace reports
