#include "shell/Globals.h"

#include "data/claims/AnswerJournal.h"
#include "data/claims/ClaimWatch.h"
#include "data/claims/HeldRowGuard.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/db/Db.h"
#include "platform/db/HeldRowRefused.h"
#include "shell/ClaimListsReread.h"
#include "shell/MDIForm1.h"
#include "shell/SchemaScripts.h"

#include <QTimer>

QString gConnectionString;
QString gDbEdition;
QString gCompanyName;
QString gCompanyNameEn;
QString gReportTitlePrefix;

Session* Session::current_ = nullptr;
qint64 Session::generation_ = 0;

Session::Session()
{
    current_ = this;
    setLostConnectionHandler(ReopenConnection);
    // An answer left because its claim was still in flight at another copy is recorded once it
    // can be, while this program runs.
    replayTimer_ = std::make_unique<QTimer>();
    replayTimer_->setInterval(kReplaySeconds * 1000);
    QObject::connect(replayTimer_.get(), &QTimer::timeout, ReplayJournalWhenIdle);
    replayTimer_->start();
    setHeldRowDescriber([](const HeldRowRefused& refused) -> NumberedError { return data::claims::RefusalOfHeldRow(db(), refused); });
    data::claims::SetClaimsChangedListener(ListsOfClaimsChanged);
}

Session::~Session()
{
    setLostConnectionHandler(nullptr);
    replayTimer_.reset();
    setHeldRowDescriber(nullptr);
    data::claims::SetClaimsChangedListener(nullptr);
    MDIForm1::destroyInstance();
    connection_.reset();
    ++generation_;
    currentUser() = CurrentUser();
    current_ = nullptr;
}

bool Session::openConnection(const ErrorBox& box)
{
    return RunHandler([] {
        if (!current_) throw DbError(DbError::kUnspecifiedFailure, "数据库连接未打开");
        ++generation_;
        current_->connection_.reset();
        current_->connection_ = Db::open(gConnectionString, 30);
        // A posting waiting for another workstation's locks gives up after this long.
        current_->connection_->setLockWait(int(InstallationLimit("LockWaitSeconds", 30)));
        upgradeSchema(*current_->connection_, shellSchemaScripts());
        // Outside parties' answers that a crash, a lost server or a lock time-out left unrecorded.
        data::claims::ReplayAnswerJournal(*current_->connection_);
    }, box);
}

bool ReplayJournalWhenIdle()
{
    Db* conn = Session::current_ ? Session::current_->connection_.get() : nullptr;
    if (!conn || !conn->isOpen() || conn->busy()) return false;
    try {
        data::claims::ReplayAnswerJournal(*conn);
    } catch (const std::exception&) {
        return false;   // tried again at the next tick or connection
    }
    // Claims turn 不明 with time, and other workstations post and end theirs: what the lists of
    // claims show is read again each tick.
    ReadListsOfClaimsAgain();
    return true;
}

bool OpenConnection() { return Session::openConnection(ErrorBox::whileConnecting("错误信息：", vb::vbInformation, "信息文本")); }

bool ReopenConnection() { return Session::openConnection(ErrorBox::whileConnecting(QString(), vb::vbOKOnly)); }

void CloseConnection()
{
    ++Session::generation_;
    if (Session::current_ && Session::current_->connection_) Session::current_->connection_->close();
}

qint64 SharedConnectionGeneration() { return Session::generation_; }

Db& db()
{
    Db* conn = Session::current_ ? Session::current_->connection_.get() : nullptr;
    if (!conn || !conn->isOpen()) throw DbError(DbError::kUnspecifiedFailure, "数据库连接未打开");
    return *conn;
}
