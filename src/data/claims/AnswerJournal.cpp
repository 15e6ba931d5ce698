#include "data/claims/AnswerJournal.h"

#include "platform/Paths.h"
#include "platform/RunIdentity.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QUuid>

#include <unistd.h>

namespace data::claims {

namespace {

QHash<int, JournalRecorder>& recorders()
{
    static QHash<int, JournalRecorder> r;
    return r;
}

QString journalFolder() { return QDir(privateDataFolder()).filePath(QStringLiteral("外部应答")); }

constexpr qint64 kMaxEntryBytes = 1 << 20;

void recordOnClaim(Db& db, const JournalEntry& e)
{
    Transaction transaction(db);
    ActAnswer answer;
    answer.number = e.number;
    if (const QString amount = e.payload.value(QStringLiteral("amount")).toString(); !amount.isEmpty())
        answer.amount = Money::parse(amount);   // nullopt when it is not an amount
    answer.at = e.payload.value(QStringLiteral("at")).toString();
    if (!RecordAnswer(db, e.claimId, answer, false, QStringLiteral("应答记录于重新连接后"))) {
        // The claim was answered meanwhile with another number (entered by hand at a desk): the
        // service's own answer is a second invoice, listed apart as unapplied until it is settled.
        const std::optional<ActClaim> claim = ClaimById(db, e.claimId);
        if (claim && !e.number.isEmpty() && claim->answerNumber != e.number) {
            const qint64 apart = std::get<qint64>(ClaimObjects(db, {e.kind, {}, claim->holder, 0}));
            RecordAnswer(db, apart, answer, false,
                         QStringLiteral("认领%1已录入%2，本应答于重新连接后补记").arg(e.claimId).arg(claim->answerNumber));
        }
    }
    transaction.commit();
}

} // namespace

QString WriteAnswerJournal(qint64 claimId, ActKind kind, const QString& number, const QJsonObject& payload)
{
    QDir().mkpath(journalFolder());
    QJsonObject o;
    o.insert(QStringLiteral("claim"), QString::number(claimId));
    // The claim was made by this run: an entry is recorded only on the claim its run made, never
    // on a claim of that id in another database.
    o.insert(QStringLiteral("run"), ThisRunId());
    o.insert(QStringLiteral("kind"), ActKindText(kind));
    o.insert(QStringLiteral("number"), number);
    o.insert(QStringLiteral("payload"), payload);
    const QString name = QStringLiteral("%1-%2-%3.json")
                             .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz")))
                             .arg(claimId)
                             .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    const QString path = QDir(journalFolder()).filePath(name);
    const QString part = path + QStringLiteral(".part");
    QFile f(part);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("不能写入应答记录文件：%1").arg(part).toStdString());
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
    const bool written = f.write(bytes) == bytes.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    if (!written || !QFile::rename(part, path)) {
        QFile::remove(part);
        throw std::runtime_error(QStringLiteral("不能写入应答记录文件：%1").arg(path).toStdString());
    }
    return path;
}

void DropAnswerJournal(const QString& file)
{
    if (!file.isEmpty()) QFile::remove(file);
}

std::vector<JournalEntry> PendingAnswerJournal()
{
    std::vector<JournalEntry> out;
    const QDir dir(journalFolder());
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        if (info.size() > kMaxEntryBytes) continue;
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        const qint64 claimId = o.value(QStringLiteral("claim")).toString().toLongLong();
        if (claimId <= 0) continue;
        JournalEntry e;
        e.file = info.filePath();
        e.claimId = claimId;
        const QString kind = o.value(QStringLiteral("kind")).toString();
        for (const ActKind k : {ActKind::ScanPay, ActKind::TaxExport, ActKind::TaxDevice, ActKind::EInvoice})
            if (ActKindText(k) == kind) e.kind = k;
        e.number = o.value(QStringLiteral("number")).toString();
        e.payload = o.value(QStringLiteral("payload")).toObject();
        e.runId = o.value(QStringLiteral("run")).toString();
        out.push_back(std::move(e));
    }
    return out;
}

void SetJournalRecorder(ActKind kind, JournalRecorder recorder) { recorders().insert(int(kind), std::move(recorder)); }

int ReplayAnswerJournal(Db& db)
{
    int recorded = 0;
    for (const JournalEntry& e : PendingAnswerJournal()) {
        // Left for the database its claim is in.
        const std::optional<ActClaim> claim = ClaimById(db, e.claimId);
        if (!claim || claim->kind != e.kind || claim->holder.runId != e.runId) continue;
        try {
            const JournalRecorder r = recorders().value(int(e.kind));
            if (r) r(db, e);
            else recordOnClaim(db, e);
        } catch (const std::exception&) {
            continue;   // kept for the next connection
        }
        DropAnswerJournal(e.file);
        ++recorded;
    }
    return recorded;
}

} // namespace data::claims
