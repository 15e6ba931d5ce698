// The durable note of an outside party's answer, written to the data folder (and flushed to disk)
// before the answer is recorded in the database, and dropped once its record commits. What a
// crash, a lost server or a lock time-out left here is recorded on the next connection, once.
#pragma once
#include "data/claims/OutsideActs.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <vector>

class Db;

namespace data::claims {

struct JournalEntry {
    QString file;           // where it is kept
    qint64 claimId = 0;
    ActKind kind = ActKind::ScanPay;
    QString number;         // the order or invoice number; may be empty
    QJsonObject payload;    // what the kind's recorder needs
    QString runId;          // the run that made the claim and wrote the entry
};

// Writes the entry and flushes it to disk; returns its file. Throws when it cannot be written.
QString WriteAnswerJournal(qint64 claimId, ActKind kind, const QString& number, const QJsonObject& payload);
// The record committed: the entry goes.
void DropAnswerJournal(const QString& file);
// Entries left, oldest first; unreadable ones are left where they are and not listed.
std::vector<JournalEntry> PendingAnswerJournal();

// Records one entry in the database in its own committed transaction; a second call for an entry
// already recorded writes nothing. Throws when the database refuses.
using JournalRecorder = std::function<void(Db& db, const JournalEntry& entry)>;
// The kind's recorder; without one, the answer is recorded on its claim as unapplied.
void SetJournalRecorder(ActKind kind, JournalRecorder recorder);

// Records every entry left whose claim, made by the entry's run, is in this database, and drops
// each that was recorded; returns how many. An entry whose recording fails stays for the next time.
int ReplayAnswerJournal(Db& db);

} // namespace data::claims
