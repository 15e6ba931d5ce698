// The program-wide values every screen reads: the shared connection, its string and edition, and
// the company names. The current user is in CurrentUser.h.
#pragma once
#include "platform/HandlerErrors.h"
#include "shell/CurrentUser.h"

#include <QString>
#include <memory>

class Db;

extern QString gConnectionString;
extern QString gDbEdition;
extern QString gCompanyName;
extern QString gCompanyNameEn;
// A text put before some report titles; nothing in the program sets it.
extern QString gReportTitlePrefix;

// Owns what the run holds of Qt: the shared connection and the main window. main() makes it right
// after the application object, so every exit closes them before the application ends; each
// database test makes its own. It also installs the re-opening of a lost connection.
class QTimer;

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    friend bool OpenConnection();
    friend bool ReopenConnection();
    friend void CloseConnection();
    friend Db& db();
    friend qint64 SharedConnectionGeneration();
    friend bool ReplayJournalWhenIdle();
    // Replaces the shared connection by a new one; a failure is shown in the box.
    static bool openConnection(const ErrorBox& box);

    static constexpr int kReplaySeconds = 60;
    static Session* current_;
    static qint64 generation_;
    std::unique_ptr<Db> connection_;
    std::unique_ptr<QTimer> replayTimer_;
};

// Opens a new shared connection from gConnectionString and brings its schema up to date; shows
// "错误信息：" and the reason on failure. The previous connection closes.
bool OpenConnection();
// Opens the shared connection anew after a lost connection; shows the reason on failure, false then.
bool ReopenConnection();
// Closes the shared connection (before a long batch, or at the end of the run).
void CloseConnection();

// What the replay timer does each minute: the journal's answers recorded on the shared connection,
// unless it is away or busy (a statement waits on it, a transaction is open), when the next tick
// tries again; then the screens' lists of claims are read again (ClaimListsReread.h). False when
// nothing was replayed.
bool ReplayJournalWhenIdle();

// The shared connection, for code that runs SQL. Throws DbError when none is open.
Db& db();
// Moves each time the shared connection is opened anew or closed: a connection kept open beside
// it (a report's worker) is opened again after that, so it never outlives a change of database.
qint64 SharedConnectionGeneration();
