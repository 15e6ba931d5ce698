#include "shell/ReportRun.h"

#include "platform/db/Db.h"
#include "platform/db/EngineInterrupt.h"
#include "shell/Globals.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace reports {

// The thread a run's work goes to, with the connection it keeps from one run to the next: Qt lets
// a connection be used only on the thread that opened it. One job at a time, since run() waits
// for each.
class ReportWorker {
public:
    ReportWorker() : thread_([this] { serve(); }) {}
    ~ReportWorker()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    ReportWorker(const ReportWorker&) = delete;
    ReportWorker& operator=(const ReportWorker&) = delete;

    void post(std::function<void()> job)
    {
        {
            std::lock_guard lock(mutex_);
            job_ = std::move(job);
            busy_ = true;
        }
        wake_.notify_all();
    }
    // Until the job has returned and what it held is gone.
    void wait()
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !busy_; });
    }

    // On the worker's thread only, from here on.
    // Whether the kept connection serves `target` as the shared connection now stands.
    bool keeps(const QString& target, qint64 generation) const
    {
        return kept_ && target == target_ && generation == generation_ && kept_->isOpen();
    }
    Db& connection(const QString& target, qint64 generation)
    {
        if (!keeps(target, generation)) {
            drop();
            kept_ = Db::open(target, 30);
            target_ = target;
            generation_ = generation;
        }
        return *kept_;
    }
    void drop()
    {
        if (!kept_) return;
        try {
            kept_->close();
        } catch (...) {
            // Closed or not, it is not used again.
        }
        kept_.reset();
    }

private:
    void serve()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return job_ || stopping_; });
                if (!job_) break;
                job = std::move(job_);
                job_ = nullptr;
            }
            job();
            job = nullptr;
            {
                std::lock_guard lock(mutex_);
                busy_ = false;
            }
            wake_.notify_all();
        }
        drop();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::function<void()> job_;
    bool stopping_ = false;
    bool busy_ = false;
    std::unique_ptr<Db> kept_;
    QString target_;
    qint64 generation_ = 0;
    std::thread thread_;   // last, so that it starts once the rest is made
};

namespace {
std::atomic<int> gRunsWaitForCancel{0};

void waitForCancel(const QueryCancel& cancel)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!cancel.cancelled() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
} // namespace

ReportRunsWaitForCancel::ReportRunsWaitForCancel() { ++gRunsWaitForCancel; }
ReportRunsWaitForCancel::~ReportRunsWaitForCancel() { --gRunsWaitForCancel; }

namespace {
std::atomic<bool> gCountStatements{false};
std::atomic<qint64> gFailAtStatement{0};
std::atomic<qint64> gStatementsSent{0};

// The counting of a ReportRunStatements, on the run's connection for as long as the work runs.
class StatementTrap {
public:
    StatementTrap(Db& db, const QString& target) : db_(db)
    {
        if (!gCountStatements) return;
        gStatementsSent = 0;
        const qint64 failAt = gFailAtStatement;
        QVariant backend;
        if (failAt > 0 && db.engine() == Db::Engine::PostgreSQL) backend = db.scalar("SELECT pg_backend_pid()");
        db.setBeforeStatement([failAt, backend, target] {
            if (++gStatementsSent != failAt) return;
            if (!backend.isValid()) throw DbError(DbError::kStatementFailure, QStringLiteral("读取失败"));
            // Waits until the backend has gone, so that the statement meets a closed connection.
            Db::open(target)->scalar("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)", {backend});
        });
        installed_ = true;
    }
    ~StatementTrap()
    {
        if (installed_) db_.setBeforeStatement({});
    }
    StatementTrap(const StatementTrap&) = delete;
    StatementTrap& operator=(const StatementTrap&) = delete;

private:
    Db& db_;
    bool installed_ = false;
};
} // namespace

ReportRunStatements::ReportRunStatements()
{
    gStatementsSent = 0;
    gFailAtStatement = 0;
    gCountStatements = true;
}
ReportRunStatements::~ReportRunStatements()
{
    gCountStatements = false;
    gFailAtStatement = 0;
}
void ReportRunStatements::failAt(qint64 statement) { gFailAtStatement = statement; }
qint64 ReportRunStatements::lastRunSent() const { return gStatementsSent; }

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

bool ReportRun::refusesClose(QCloseEvent& event)
{
    if (!cancelIfRunning()) return false;
    event.ignore();
    return true;
}

void ReportRun::cancel()
{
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

bool ReportRun::run(const std::function<void(Db&, ReportProgress&)>& work, const std::function<void()>& meanwhile)
{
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
    const qint64 generation = SharedConnectionGeneration();
    std::shared_ptr<QueryCancel> cancel = cancel_;
    if (!worker_) worker_ = std::make_unique<ReportWorker>();
    ReportWorker& worker = *worker_;
    worker.post([=, &work, &worker] {
        try {
            // A kept connection whose server went away is seen at the snapshot's start: the
            // run goes on on a new one.
            const bool kept = worker.keeps(target, generation);
            Db* db = &worker.connection(target, generation);
            try {
                db->beginSnapshot();
            } catch (const DbError&) {
                if (!kept) throw;
                worker.drop();
                db = &worker.connection(target, generation);
                db->beginSnapshot();
            }
            EngineInterrupt interrupt(*db, *cancel);
            ReportProgress progress(show, *cancel);
            try {
                if (gRunsWaitForCancel.load() > 0) waitForCancel(*cancel);
                progress.check();
                {
                    const StatementTrap trap(*db, target);
                    work(*db, progress);
                }
                progress.check();
            } catch (...) {
                db->rollback();
                throw;
            }
            db->rollback();
        } catch (const ReportRunCancelled&) {
            outcome->cancelled = true;
        } catch (...) {
            if (cancel->cancelled()) outcome->cancelled = true;   // the interrupted statement's error
            else outcome->error = std::current_exception();
        }
        // What a failed or cancelled run leaves of its connection is not trusted again.
        if (outcome->cancelled || outcome->error) worker.drop();
        outcome->done = true;
        QMetaObject::invokeMethod(waiting.data(), "quit", Qt::QueuedConnection);
    });
    if (meanwhile) meanwhile();
    // The quit may arrive before the loop runs; the check covers that.
    if (!outcome->done) loop.exec();
    worker.wait();
    QCoreApplication::sendPostedEvents(&context);
    running_ = false;
    if (button_) button_->setText(caption);
    const QString ended = outcome->error ? kReportRunFailed : outcome->cancelled ? kReportRunCancelled : QString();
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
