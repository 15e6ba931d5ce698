#include "data/claims/AnswerJournal.h"

#include "data/claims/AnswerAgreement.h"
#include "data/claims/DatabasePlace.h"
#include "data/claims/Lifecycle.h"
#include "platform/NumberedError.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/SmallFile.h"
#include "platform/RunIdentity.h"
#include "platform/db/Db.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QMutex>
#include <QUuid>

#include <cstdio>

namespace data::claims {

namespace {

constexpr qint64 kMaxEntryBytes = 1 << 20;
const QString kPart = QStringLiteral(".part");

QString journalFolder() { return QDir(privateDataFolder()).filePath(QStringLiteral("外部应答")); }

// A symbolic link in place of the folder would send answers where another user reads them.
bool folderIsALink() { return QFileInfo(journalFolder()).isSymLink(); }

// An entry names its database as its identity and the place it was at, "identity|{place}";
// entries of before places were named carry the identity alone.
struct NamedDatabase {
    QString identity;
    QString place;   // empty: not named
};
NamedDatabase namedDatabase(const QString& database)
{
    const qsizetype at = database.indexOf(QStringLiteral("|{"));
    if (at < 0) return {database, QString()};
    return {database.left(at), database.mid(at + 1)};
}

// The checksum of an entry's own fields (every field but "sum"), as compact JSON.
QString sumOf(QJsonObject o)
{
    o.remove(QStringLiteral("sum"));
    return QString::fromLatin1(QCryptographicHash::hash(QJsonDocument(o).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256).toHex());
}

std::optional<ActKind> kindOf(const QString& text)
{
    for (const ActKind k : {ActKind::ScanPay, ActKind::TaxExport, ActKind::TaxDevice, ActKind::EInvoice})
        if (ActKindText(k) == text) return k;
    return std::nullopt;
}

// Connections are told apart by their names, never reused within a process.
QHash<QString, QString>& identities()
{
    static QHash<QString, QString> known;
    return known;
}
QMutex& identitiesLock()
{
    static QMutex m;
    return m;
}

// Why an entry's record failed, kept beside it until it is recorded: a user is shown it meanwhile.
QString whyFile(const QString& file) { return file + QStringLiteral(".why"); }

QString failureOf(const QString& file)
{
    if (QFileInfo(whyFile(file)).isSymLink()) return {};   // planted: what it points to is not shown
    QFile f(whyFile(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.read(2000));
}

QString said(const QByteArray& bytes) { return QString::fromUtf8(bytes.left(2000)); }

// The entry of one file, or why it cannot be read. A `.part` not whole yet may still be being
// written: one younger than the heartbeat is passed over.
std::optional<JournalFinding> readFile(const QFileInfo& info)
{
    JournalFinding f;
    f.file = info.filePath();
    f.why = failureOf(f.file);
    const bool part = info.fileName().endsWith(kPart);
    const auto unreadable = [&](const QString& why) -> std::optional<JournalFinding> {
        if (part && info.lastModified().secsTo(QDateTime::currentDateTime()) < kHeartbeatSeconds) return std::nullopt;
        f.standing = JournalStanding::Unreadable;
        f.why = why;
        return f;
    };
    if (info.isSymLink()) return unreadable(QStringLiteral("应答记录文件是符号链接，未读取"));
    if (info.size() > kMaxEntryBytes) return unreadable(QStringLiteral("应答记录文件过大，未读取"));
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) return unreadable(QStringLiteral("应答记录文件无法打开"));
    const QByteArray bytes = file.readAll();
    f.text = said(bytes);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return unreadable(QStringLiteral("应答记录文件不完整或已损坏"));
    const QJsonObject o = doc.object();
    const bool summed = o.contains(QStringLiteral("sum"));
    // Entries written before the checksum are read as they are; a `.part` only when whole.
    if ((summed || part) && o.value(QStringLiteral("sum")).toString() != sumOf(o))
        return unreadable(QStringLiteral("应答记录文件校验不符（不完整或已被改动）"));
    JournalEntry e;
    e.file = f.file;
    e.claimId = o.value(QStringLiteral("claim")).toString().toLongLong();
    const std::optional<ActKind> kind = kindOf(o.value(QStringLiteral("kind")).toString());
    if (e.claimId <= 0) return unreadable(QStringLiteral("应答记录文件未写明认领"));
    if (!kind) return unreadable(QStringLiteral("应答记录文件的类别无法识别"));
    e.kind = *kind;
    e.number = o.value(QStringLiteral("number")).toString();
    e.payload = o.value(QStringLiteral("payload")).toObject();
    e.runId = o.value(QStringLiteral("run")).toString();
    e.database = o.value(QStringLiteral("db")).toString();
    f.entry = std::move(e);
    return f;
}

// Where the entry stands for this database now.
void judge(Db& db, JournalFinding& f, const QString& database)
{
    const JournalEntry& e = *f.entry;
    const NamedDatabase theirs = namedDatabase(e.database), mine = namedDatabase(database);
    if (!e.database.isEmpty() && theirs.identity != mine.identity) {
        f.standing = JournalStanding::OtherDatabase;
        return;
    }
    // Of this database at another place: a copy's, or this one's before it was moved.
    if (!theirs.place.isEmpty() && !SamePlace(theirs.place, mine.place) && !MovedHere(db, theirs.place, mine.place)) {
        f.standing = JournalStanding::Elsewhere;
        f.why = QStringLiteral("本数据库在别处（%1）时记下的应答，本数据库现在是%2：应由那里的数据库记录；"
                               "若本数据库是从那里迁来的，请确认数据库已迁移")
                    .arg(PlaceText(theirs.place), PlaceText(mine.place));
        return;
    }
    std::optional<ActClaim> claim;
    try {
        claim = ClaimById(db, e.claimId);
    } catch (const NumberedError& error) {
        f.standing = JournalStanding::NotRecorded;
        f.why = error.description();
        return;
    }
    // Of before databases were named: left unless the claim is its run's, here.
    const bool ours = claim && claim->holder.runId == e.runId;
    if (e.database.isEmpty() && !ours) {
        f.standing = JournalStanding::OtherDatabase;
        return;
    }
    if (!claim || !ours) {
        f.standing = JournalStanding::NotRecorded;
        f.why = !claim ? QStringLiteral("本数据库中没有认领%1").arg(e.claimId)
                       : QStringLiteral("认领%1不是该应答的%2认领").arg(e.claimId).arg(ActKindText(e.kind));
        return;
    }
    if (const QString why = DisagreementWithClaim(db, *claim, e); !why.isEmpty()) {
        f.standing = JournalStanding::Disagrees;
        f.why = why;
        return;
    }
    // Another copy may be recording it right now, or still using it.
    f.standing = e.runId != ThisRunId() && claim->inFlight ? JournalStanding::InFlight : JournalStanding::Recordable;
}

} // namespace

QString DatabaseIdentity(Db& db)
{
    {
        QMutexLocker lock(&identitiesLock());
        if (const auto it = identities().constFind(db.connectionName()); it != identities().constEnd()) return *it;
    }
    const QVariant id = db.scalar(QStringLiteral("SELECT 标识 FROM 数据库标识 WHERE 序号 = 1"));
    if (!id.isValid() || id.isNull() || id.toString().isEmpty()) throw NumberedError(5, QStringLiteral("数据库没有标识（数据库标识）"));
    const QString named = id.toString() + QLatin1Char('|') + DatabasePlace(db);
    QMutexLocker lock(&identitiesLock());
    identities().insert(db.connectionName(), named);
    return named;
}

QString WriteAnswerJournal(Db& db, qint64 claimId, ActKind kind, const QString& number, const QJsonObject& payload)
{
    JournalEntry e;
    e.claimId = claimId;
    e.kind = kind;
    e.number = number;
    e.payload = payload;
    e.database = DatabaseIdentity(db);
    return WriteAnswerJournal(e);
}

QString WriteAnswerJournal(const JournalEntry& entry)
{
    const qint64 claimId = entry.claimId;
    if (entry.database.isEmpty()) throw std::runtime_error("应答记录未写明数据库");
    const QString folder = journalFolder();
    if (folderIsALink()) throw std::runtime_error(QStringLiteral("应答记录文件夹是符号链接，未写入：%1").arg(folder).toStdString());
    QString error;
    if (!MakePrivateFolder(folder, &error))
        throw std::runtime_error(QStringLiteral("不能建立应答记录文件夹%1：%2").arg(folder, error).toStdString());
    QJsonObject o;
    o.insert(QStringLiteral("claim"), QString::number(claimId));
    o.insert(QStringLiteral("db"), entry.database);
    o.insert(QStringLiteral("run"), ThisRunId());
    o.insert(QStringLiteral("kind"), ActKindText(entry.kind));
    o.insert(QStringLiteral("number"), entry.number);
    o.insert(QStringLiteral("payload"), entry.payload);
    o.insert(QStringLiteral("sum"), sumOf(o));
    // Entries are read back in name order: the run's own count keeps two entries written within
    // one millisecond in the order they were written.
    static QAtomicInteger<quint32> entriesWritten;
    const QString name = QStringLiteral("%1-%2-%3-%4.json")
                             .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz")))
                             .arg(entriesWritten.fetchAndAddRelaxed(1), 8, 10, QLatin1Char('0'))
                             .arg(claimId)
                             .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    const QString path = QDir(folder).filePath(name);
    // Whole on disk under the partial name first: a kill before the rename leaves a `.part` the
    // replay records when whole.
    const QString part = path + kPart;
    if (!WritePrivateFile(part, QJsonDocument(o).toJson(QJsonDocument::Compact), &error, PrivateWrite::Synced))
        throw std::runtime_error(QStringLiteral("不能写入应答记录文件%1：%2").arg(part, error).toStdString());
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0 || !SyncFolder(folder)) {
        if (!QFile::exists(path)) QFile::remove(part);
        throw std::runtime_error(QStringLiteral("不能写入应答记录文件：%1").arg(path).toStdString());
    }
    return path;
}

void NoteAnswerNotRecorded(const QString& file, const QString& why)
{
    if (file.isEmpty() || folderIsALink()) return;
    ReplacePrivateFile(whyFile(file), why.toUtf8(), nullptr, PrivateWrite::Synced);
}

void DropAnswerJournal(const QString& file)
{
    if (file.isEmpty()) return;
    QFile::remove(whyFile(file));
    QFile::remove(file);
    SyncFolder(QFileInfo(file).absolutePath());
}

std::vector<JournalFinding> ReadAnswerJournal(Db& db, std::optional<qint64> claimId)
{
    std::vector<JournalFinding> out;
    if (folderIsALink()) {
        out.push_back({journalFolder(), JournalStanding::Unreadable, QStringLiteral("应答记录文件夹是符号链接，未读取"), QString(), std::nullopt});
        return out;
    }
    const QString database = DatabaseIdentity(db);   // known to the connection from now on
    const QDir dir(journalFolder());
    if (!dir.exists()) return out;
    MakePrivateFolder(dir.path());   // one made before journals were private is narrowed to its owner
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.json"), QStringLiteral("*.json") + kPart}, QDir::Files, QDir::Name)) {
        std::optional<JournalFinding> f = readFile(info);
        if (!f) continue;
        if (f->entry && claimId && f->entry->claimId != *claimId) continue;
        if (f->entry) judge(db, *f, database);
        out.push_back(std::move(*f));
    }
    return out;
}

JournalReplay ReplayAnswerJournal(Db& db, std::optional<qint64> claimId)
{
    JournalReplay replay;
    std::vector<qint64> tried;
    for (JournalFinding& f : ReadAnswerJournal(db, claimId)) {
        if (f.standing == JournalStanding::Recordable) {
            tried.push_back(f.entry->claimId);
            try {
                RecordJournalledAnswer(db, *f.entry, true);
                DropAnswerJournal(f.file);
                ++replay.recorded;
                continue;
            } catch (const std::exception& e) {
                // Kept for the next time, and named to a user meanwhile.
                f.standing = JournalStanding::NotRecorded;
                f.why = QStringLiteral("应答未能记入数据库：") + QString::fromUtf8(e.what());
                NoteAnswerNotRecorded(f.file, f.why);
            }
        }
        replay.left.push_back(std::move(f));
    }
    // And what any workstation's failed record left on its claim.
    replay.recorded += RecordKeptAnswers(db, claimId, tried);
    return replay;
}

std::vector<JournalFinding> AnswersForAUser(Db& db)
{
    std::vector<JournalFinding> out;
    for (JournalFinding& f : ReplayAnswerJournal(db).left)
        if (f.standing != JournalStanding::OtherDatabase && f.standing != JournalStanding::InFlight) out.push_back(std::move(f));
    return out;
}

bool DeclareDatabaseMoved(Db& db, const JournalFinding& finding, const QString& by)
{
    if (!finding.entry || finding.standing != JournalStanding::Elsewhere) return false;
    return DeclareMovedHere(db, namedDatabase(finding.entry->database).place, namedDatabase(DatabaseIdentity(db)).place, by);
}

void SetAsideAnswerJournal(const QString& file, const QString& by, const QString& what)
{
    const QFileInfo info(file);
    const QString aside = QDir(info.absolutePath()).filePath(QStringLiteral("已处理"));
    QString error;
    if (!MakePrivateFolder(aside, &error)) throw std::runtime_error(QStringLiteral("不能建立文件夹%1：%2").arg(aside, error).toStdString());
    const QString moved = QDir(aside).filePath(info.fileName());
    if (!QFile::rename(file, moved)) throw std::runtime_error(QStringLiteral("不能移动应答记录文件：%1").arg(file).toStdString());
    if (QFile::exists(whyFile(file))) QFile::rename(whyFile(file), whyFile(moved));
    // What was recorded before stays: the note grows a line for each record of a user.
    const QString notePath = moved + QStringLiteral(".处理说明.txt");
    QByteArray note;
    if (!QFileInfo(notePath).isSymLink())
        if (const std::optional<QByteArray> before = ReadSmallFile(notePath)) note = *before;
    note += QStringLiteral("%1 %2：%3\n").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), by, what).toUtf8();
    if (!ReplacePrivateFile(notePath, note, &error, PrivateWrite::Synced))
        throw std::runtime_error(QStringLiteral("不能写入处理说明%1：%2").arg(notePath, error).toStdString());
    SyncFolder(info.absolutePath());
}

} // namespace data::claims
