// The durable note of an outside party's answer, written to the user's data folder (owner-only,
// never through a link, and flushed to disk, the folder too) before the answer is recorded in the
// database, and dropped once its record commits. Each entry names the database whose claim it
// answers and where that database was, the run that made the claim and the claim, and carries a
// checksum of itself, so an entry is recorded only in its own database at its own place (a copy is
// another database), by another run only once its claim can no longer be in flight, only when what
// it names agrees with its claim, and a `.part` left by a kill is recorded when it is whole. What
// cannot be read or recorded stays where it is, listed for a user until they record what was done.
#pragma once
#include "data/claims/OutsideActs.h"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

class Db;

namespace data::claims {

struct JournalEntry {
    QString file;           // where it is kept; empty: not written
    qint64 claimId = 0;
    ActKind kind = ActKind::ScanPay;
    QString number;         // the order or invoice number; may be empty
    QJsonObject payload;    // what the kind's recorder needs: the answer's own fields
    QString runId;          // the run that made the claim and wrote the entry
    QString database;       // the database the claim is in, as DatabaseIdentity names it; empty: an entry of before
};

// The database's own identity (数据库标识, made by the upgrade that adds it) and where it is now
// (DatabasePlace.h), "identity|place"; kept for the connection once read, so an answer is noted
// with it while the database is away.
QString DatabaseIdentity(Db& db);

// Writes the entry for this run and this database and flushes it (and the folder) to disk;
// returns its file. Throws when it cannot be written (a folder that is a symbolic link included).
QString WriteAnswerJournal(Db& db, qint64 claimId, ActKind kind, const QString& number, const QJsonObject& payload);
// The same for the entry as it stands, for the database `entry.database` names.
QString WriteAnswerJournal(const JournalEntry& entry);
// The record failed: why is kept beside the entry (listed for a user) until it is recorded; a link
// planted at its name is replaced, never written through.
void NoteAnswerNotRecorded(const QString& file, const QString& why);
// The record committed: the entry goes.
void DropAnswerJournal(const QString& file);

// What became of an entry a replay found.
enum class JournalStanding {
    Recordable,      // of this database, its claim no longer in flight or this run's: recorded now
    OtherDatabase,   // another database's: left untouched
    Elsewhere,       // this database's at another place (a copy's, or from before a move): listed for a user
    InFlight,        // its claim may still be in flight at another copy: left for later
    Unreadable,      // it cannot be read (torn, altered, of no known kind): listed for a user
    NotRecorded,     // its record failed: kept and listed for a user
    Disagrees,       // what it names (kind, objects, amount) is not what its claim asked: listed for a user
};
struct JournalFinding {
    QString file;
    JournalStanding standing = JournalStanding::Recordable;
    QString why;                        // for a user: what is wrong; of a recordable one, why its last record failed
    QString text;                       // what the file says, as far as it can be read
    std::optional<JournalEntry> entry;  // when it could be read
};
// Every entry in the folder and its standing now (nothing recorded); the claim's only, when given.
std::vector<JournalFinding> ReadAnswerJournal(Db& db, std::optional<qint64> claimId = std::nullopt);

struct JournalReplay {
    int recorded = 0;
    std::vector<JournalFinding> left;   // every entry still there, and why
};
// Records every recordable entry (the claim's only, when given), each in its own committed
// transaction, and drops each once recorded. A record that fails keeps its entry, listed, and the
// answer on its claim. Then the answers kept on claims are tried again (RecordKeptAnswers).
JournalReplay ReplayAnswerJournal(Db& db, std::optional<qint64> claimId = std::nullopt);
// The entries a user must look at: unreadable, recorded nowhere, not agreeing with their claim, or
// noted at another place of this database. Runs the replay first.
std::vector<JournalFinding> AnswersForAUser(Db& db);
// A user said this database was moved from where the entry (standing Elsewhere) was noted: that
// place's entries are recorded here from now on, by the next replay. False when the entry stands
// otherwise or the move was said already.
bool DeclareDatabaseMoved(Db& db, const JournalFinding& finding, const QString& by);
// A user recorded what was done about an entry listed for them: it is moved aside (into "已处理"
// beside it, owner-only) with who, when and what they recorded; never deleted.
void SetAsideAnswerJournal(const QString& file, const QString& by, const QString& what);

} // namespace data::claims
