#include "shell/Globals.h"

#include "data/claims/AnswerJournal.h"
#include "data/payments/ScanPayments.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/db/Db.h"
#include "shell/MDIForm1.h"
#include "shell/SchemaScripts.h"

QString gConnectionString;
QString gDbEdition;
QString gCompanyName;
QString gCompanyNameEn;
QString gReportTitlePrefix;

Session* Session::current_ = nullptr;

Session::Session()
{
    current_ = this;
    setLostConnectionHandler(ReopenConnection);
    data::claims::SetJournalRecorder(data::claims::ActKind::ScanPay, data::payments::RecordScanAnswerFromJournal);
}

Session::~Session()
{
    setLostConnectionHandler(nullptr);
    MDIForm1::destroyInstance();
    connection_.reset();
    currentUser() = CurrentUser();
    current_ = nullptr;
}

namespace {
// The shared connection opened anew from gConnectionString, its schema brought up to date.
void openShared(std::unique_ptr<Db>& connection)
{
    connection.reset();
    connection = Db::open(gConnectionString, 30);
    // A posting waiting for another workstation's locks gives up after this long.
    connection->setLockWait(int(InstallationLimit("LockWaitSeconds", 30)));
    upgradeSchema(*connection, shellSchemaScripts());
    // Outside parties' answers that a crash, a lost server or a lock time-out left unrecorded.
    data::claims::ReplayAnswerJournal(*connection);
}
} // namespace

bool Session::openConnection(const ErrorBox& box)
{
    const bool opened = RunHandler([] {
        if (!current_) throw DbError(DbError::kUnspecifiedFailure, "数据库连接未打开");
        openShared(current_->connection_);
    }, box);
    if (current_) current_->reopenDue_ = !opened;
    return opened;
}

bool OpenConnection() { return Session::openConnection(ErrorBox::whileConnecting("错误信息：", vb::vbInformation, "信息文本")); }

bool ReopenConnection() { return Session::openConnection(ErrorBox::whileConnecting(QString(), vb::vbOKOnly)); }

void CloseConnection()
{
    if (Session::current_ && Session::current_->connection_) Session::current_->connection_->close();
}

Db& db()
{
    // The server was away when the connection was lost: the first statement once it is back opens
    // the connection again, instead of failing as if it had never been opened.
    if (Session* s = Session::current_; s && s->reopenDue_ && !(s->connection_ && s->connection_->isOpen())) {
        try {
            openShared(s->connection_);
            s->reopenDue_ = false;
        } catch (const std::exception&) {
            s->connection_.reset();
        }
    }
    Db* conn = Session::current_ ? Session::current_->connection_.get() : nullptr;
    if (!conn || !conn->isOpen()) throw DbError(DbError::kUnspecifiedFailure, "数据库连接未打开");
    return *conn;
}
