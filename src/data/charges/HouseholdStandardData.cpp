/*
 * Loads WYDJ rows into HouseholdStandardRow values and writes them back. The listing reads put
 * their SQL together from one shared column list and one of two catalogue joins, and pass through
 * one row reader, so column list and reader must change together. Which row is in force is decided
 * in C++ by HoldsOver, not by the SQL order. CarryRoomRecord opens its own transaction; the other
 * writes are single statements that leave any grouping to the caller. Amounts go through
 * HouseholdStandardAmount before they are stored.
 */
#include "data/charges/HouseholdStandardData.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

namespace data::charges {

namespace {

// The aliases x and k exist only once one of the joins below is appended. Each piece ends in a
// space so that the next can follow directly.
const QString kStandardColumns = QStringLiteral(
    "SELECT w.ID, w.ZH_ID, w.ZL_ID, w.StDate, w.DH, w.JE, w.BZ, w.Histroy, w.WenHao, w.TZ_ID, w.类型, w.计算方式, "
    "w.分等标准, w.银行划转, x.XM, k.科目名称, k.科目代号 FROM WYDJ w ");
// The inner join drops a row whose item code is not in SETUPSFXM; a missing ledger account only
// leaves the account columns Null.
const QString kCatalogueJoin = QStringLiteral("INNER JOIN SETUPSFXM x ON w.DH = x.DH "
                                              "LEFT JOIN 财务科目 k ON x.对应科目 = k.科目代号 ");
// Keeps rows whose item is not in the catalogue, with Null for its name and account. The reads
// that pick, lock or edit a row use this one, so that such a row is still found.
const QString kOptionalCatalogueJoin = QStringLiteral("LEFT JOIN SETUPSFXM x ON w.DH = x.DH "
                                                      "LEFT JOIN 财务科目 k ON x.对应科目 = k.科目代号 ");

// Null becomes an absent value instead of 0, so that "no lease" or "no room row" cannot be taken
// for a key.
std::optional<qint64> standardsOptionalKey(const Row& r, const QString& column)
{
    return r.isNull(column) ? std::nullopt : std::optional<qint64>(r.toLongLong(column));
}

HouseholdStandardRow standardsReadRow(const Row& r)
{
    HouseholdStandardRow s;
    s.id = r.toLongLong("ID");
    s.householdId = r.toLongLong("ZH_ID");
    s.leaseId = standardsOptionalKey(r, "ZL_ID");
    s.startDate = StandardStartOf(r);
    s.itemCode = r.text("DH");
    s.amount = OptionalAmount(r, "WYDJ", "JE");
    s.standardAmount = OptionalAmount(r, "WYDJ", "BZ");
    s.superseded = r.toInt("Histroy") != 0;
    s.documentNumber = r.text("WenHao");
    s.roomStandardId = standardsOptionalKey(r, "TZ_ID");
    // Stays unset on Null, which keeps "no kind" apart from a stored 0.
    if (!r.isNull("类型")) s.kind = r.toInt("类型");
    s.calculation = r.text("计算方式");
    s.gradeCode = r.text("分等标准");
    s.bankDebit = r.toInt("银行划转") != 0;
    s.itemName = r.text("XM");
    s.accountName = r.text("科目名称");
    s.accountCode = r.text("科目代号");
    return s;
}

std::vector<HouseholdStandardRow> standardsReadRows(const Rows& rows)
{
    std::vector<HouseholdStandardRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(standardsReadRow(r));
    return out;
}

} // namespace

std::vector<HouseholdStandardRow> CurrentStandardsOfHousehold(Db& db, qint64 householdId)
{
    // In SQL a Null Histroy does not equal 0, so such rows are left out here, while
    // OwnStandardsOfHousehold takes them as current.
    return standardsReadRows(db.query(kStandardColumns + kCatalogueJoin +
                                            "WHERE w.ZH_ID = ? AND w.Histroy = 0 ORDER BY w.DH, w.ID",
                                        {householdId}));
}

std::vector<HouseholdStandardRow> AllStandardsOfHousehold(Db& db, qint64 householdId)
{
    return standardsReadRows(db.query(kStandardColumns + kCatalogueJoin +
                                            "WHERE w.ZH_ID = ? ORDER BY w.DH, w.StDate, w.ID",
                                        {householdId}));
}

// A strict order: with both starts 2024-03-01, ID 9 holds over ID 5 and not the reverse. An
// invalid date sorts before every valid one, so an undated row yields to any dated row.
bool HoldsOver(const QDate& start, qint64 id, const QDate& otherStart, qint64 otherId)
{
    if (start != otherStart) return start > otherStart;
    return id > otherId;
}

QDate StandardStartOf(const Row& row, const QString& column) { return StandardStartOfText(row.text(column)); }

// Only the first ten characters count, so "2024-03-01 00:00:00" gives 2024-03-01. Text that does
// not parse gives an invalid date.
QDate StandardStartOfText(const QString& stDate) { return QDate::fromString(stDate.left(10), "yyyy-MM-dd"); }

// One pass that keeps the best row so far, so the order of the rows does not matter. The pointer
// goes into the caller's rows: they must outlive it, and a temporary must not be passed.
const Row* HoldingRow(const Rows& rows)
{
    const Row* holding = nullptr;
    for (const Row& r : rows)
        if (!holding || HoldsOver(StandardStartOf(r), r.toLongLong("ID"), StandardStartOf(*holding),
                                  holding->toLongLong("ID")))
            holding = &r;
    return holding;
}

std::optional<HouseholdStandardRow> StandardInForce(Db& db, qint64 householdId, const QString& itemCode,
                                                    const QString& month)
{
    // StDate is stored "yyyy-MM-dd"; its first seven characters without the dash are its month.
    const Rows rows = db.query(kStandardColumns + kOptionalCatalogueJoin +
                                   "WHERE w.ZH_ID = ? AND w.DH = ? AND w.StDate IS NOT NULL "
                                   "AND substr(w.StDate, 1, 4) || substr(w.StDate, 6, 2) <= ?",
                               {householdId, itemCode, month});
    // Both sides of the month test are six digits, so comparing texts compares months: a start of
    // 2024-03-15 becomes "202403" and counts for the whole of month "202403".
    const Row* holding = HoldingRow(rows);
    if (!holding) return std::nullopt;
    return standardsReadRow(*holding);
}

// The result does not tell a missing row or an empty JE from a stored 0; callers that need the
// difference use StandardInForce.
Money AmountInForce(Db& db, qint64 householdId, const QString& itemCode, const QString& month)
{
    const auto row = StandardInForce(db, householdId, itemCode, month);
    return row && row->amount ? *row->amount : Money();
}

// The household is found by 说明 = 新进户, a narrower test than that of CarryRoomRecord, which accepts
// any text but 迁出. If several households of the room match, the rows of all of them are
// superseded.
void SupersedeStandardsOfRoomHousehold(Db& db, qint64 roomId, const QString& itemCode)
{
    db.exec("UPDATE WYDJ SET Histroy = 1 WHERE DH = ? AND Histroy = 0 "
            "AND ZH_ID IN (SELECT ZH_ID FROM 业主表 WHERE S_ID = ? AND 说明 = ?)",
            {itemCode, roomId, QStringLiteral("新进户")});
}

int SupersedeHouseholdStandards(Db& db, qint64 householdId, const QString& itemCode)
{
    return db.exec("UPDATE WYDJ SET Histroy = 1 WHERE ZH_ID = ? AND DH = ? AND Histroy = 0", {householdId, itemCode});
}

qint64 AddHouseholdStandard(Db& db, const HouseholdStandardRow& r)
{
    const auto amount = [](const std::optional<Money>& m) {
        return m ? HouseholdStandardAmount(*m).toVariant() : QVariant();
    };
    // Values are bound by position, here JE before BZ, while the other writes put BZ first. The
    // record's ID, bank debit flag and catalogue names are not written; SetBankDebit sets the
    // flag.
    return db.insert("INSERT INTO WYDJ (ZH_ID, ZL_ID, StDate, DH, JE, BZ, Histroy, WenHao, TZ_ID, 类型, 计算方式, 分等标准) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {r.householdId, r.leaseId ? QVariant(*r.leaseId) : QVariant(),
                      r.startDate.isValid() ? QVariant(r.startDate.toString("yyyy-MM-dd")) : QVariant(),
                      textOrNull(r.itemCode), amount(r.amount), amount(r.standardAmount), r.superseded ? 1 : 0,
                      textOrNull(r.documentNumber), r.roomStandardId ? QVariant(*r.roomStandardId) : QVariant(),
                      r.kind ? QVariant(*r.kind) : QVariant(), textOrNull(r.calculation), textOrNull(r.gradeCode)});
}

bool CollectedByBankDebit(Db& db, qint64 householdId, const QString& itemCode)
{
    return db.scalar("SELECT count(*) FROM WYDJ WHERE ZH_ID = ? AND DH = ? AND 银行划转 = 1", {householdId, itemCode})
               .toInt() > 0;
}

int SetBankDebit(Db& db, qint64 standardId, bool collected)
{
    return db.exec("UPDATE WYDJ SET 银行划转 = ? WHERE ID = ?", {collected ? 1 : 0, standardId});
}

Money HouseholdStandardAmount(Money amount)
{
    // For example 12.345 is stored as 12.35 and -12.345 as -12.35.
    return AmountAtColumnScale(amount, 2);
}

// The start should be a valid date: unlike AddHouseholdStandard, nothing here turns an invalid one
// into Null.
qint64 InsertHouseholdStandard(Db& db, qint64 householdId, const QDate& start, const QString& itemCode,
                               const std::optional<Money>& amount, qint64 roomStandardId)
{
    const QVariant stored = amount ? HouseholdStandardAmount(*amount).toVariant() : QVariant();
    return db.insert("INSERT INTO WYDJ (ZH_ID, StDate, DH, BZ, JE, TZ_ID) VALUES (?, ?, ?, ?, ?, ?)",
                     {householdId, start.toString("yyyy-MM-dd"), itemCode, stored, stored, roomStandardId});
}

void SetStandardStartDate(Db& db, qint64 standardId, const QDate& date)
{
    db.exec("UPDATE WYDJ SET StDate = ? WHERE ID = ?", {date.toString("yyyy-MM-dd"), standardId});
}

int SetGradedStandardOfHouseholdItem(Db& db, qint64 householdId, const QString& itemCode, const QString& gradeCode)
{
    return db.exec("UPDATE WYDJ SET 分等标准 = ? WHERE ZH_ID = ? AND DH = ?",
                     {textOrNull(gradeCode), householdId, itemCode});
}

std::vector<HouseholdStandardRow> OwnStandardsOfHousehold(Db& db, qint64 householdId, bool withHistory)
{
    // The parentheses matter: AND binds tighter than OR, so without them rows of other households
    // with a Null Histroy would come in.
    const QString current = withHistory ? QString() : QStringLiteral("AND (w.Histroy = 0 OR w.Histroy IS NULL) ");
    return standardsReadRows(db.query(kStandardColumns + kOptionalCatalogueJoin + "WHERE w.ZH_ID = ? AND w.ZL_ID IS NULL "
                                          + current + "ORDER BY w.DH, w.StDate, w.ID",
                                      {householdId}));
}

std::vector<HouseholdStandardRow> CurrentRowsOfHousehold(Db& db, qint64 householdId)
{
    return standardsReadRows(db.query(kStandardColumns + kOptionalCatalogueJoin +
                                          "WHERE w.ZH_ID = ? AND w.Histroy = 0 ORDER BY w.DH, w.StDate, w.ID",
                                      {householdId}));
}

std::optional<HouseholdStandardRow> LockHouseholdStandard(Db& db, qint64 id)
{
    // The lock comes before the read, so the values returned cannot be changed by another writer
    // until the caller's transaction ends.
    if (locks::LockRowsForWrite(db, QStringLiteral("WYDJ"), QStringLiteral("ID"), {id}).empty()) return std::nullopt;
    const auto row = db.queryOne(kStandardColumns + kOptionalCatalogueJoin + "WHERE w.ID = ?", {id});
    if (!row) return std::nullopt;
    return standardsReadRow(*row);
}

int SupersedeHouseholdStandard(Db& db, qint64 id) { return db.exec("UPDATE WYDJ SET Histroy = 1 WHERE ID = ?", {id}); }

int RewriteHouseholdStandard(Db& db, const HouseholdStandardRow& r)
{
    const auto amount = [](const std::optional<Money>& m) {
        return m ? HouseholdStandardAmount(*m).toVariant() : QVariant();
    };
    QString sql = QStringLiteral("UPDATE WYDJ SET StDate = ?, BZ = ?, JE = ?, WenHao = ?, 类型 = ?");
    QVariantList params{r.startDate.isValid() ? QVariant(r.startDate.toString("yyyy-MM-dd")) : QVariant(),
                        amount(r.standardAmount), amount(r.amount), textOrNull(r.documentNumber),
                        r.kind ? QVariant(*r.kind) : QVariant()};
    // An unset kind does not equal 1, so the stored 计算方式 is then left as it is, not cleared.
    if (r.kind == 1) {
        sql += QStringLiteral(", 计算方式 = ?");
        params << textOrNull(r.calculation);
    }
    // An absent room row leaves the stored TZ_ID in place; this method cannot clear it.
    if (r.roomStandardId) {
        sql += QStringLiteral(", TZ_ID = ?");
        params << *r.roomStandardId;
    }
    // The ID must be added last, after the optional values, because its placeholder closes the
    // statement.
    params << r.id;
    return db.exec(sql + QStringLiteral(" WHERE ID = ?"), params);
}

int DeleteHouseholdStandardRow(Db& db, qint64 id) { return db.exec("DELETE FROM WYDJ WHERE ID = ?", {id}); }

// Rows of every household count, superseded ones too.
bool RoomRecordNamedByOthers(Db& db, qint64 roomRecordId, qint64 exceptId)
{
    return db.scalar("SELECT count(*) FROM WYDJ WHERE TZ_ID = ? AND ID <> ?", {roomRecordId, exceptId}).toInt() > 0;
}

bool HasCurrentOwnStandard(Db& db, qint64 householdId, const QString& itemCode)
{
    return db.scalar("SELECT count(*) FROM WYDJ WHERE ZH_ID = ? AND ZL_ID IS NULL AND DH = ? "
                     "AND (Histroy = 0 OR Histroy IS NULL)",
                     {householdId, itemCode})
               .toInt() > 0;
}

CarryAnswer CarryRoomRecord(Db& db, const RoomRecordCarry& c)
{
    CarryAnswer answer;
    Transaction t(db);
    // Taken before any lookup, so that two carries for one room run one after the other. Otherwise
    // both could find the same current row and each add a successor.
    locks::LockRowsForWrite(db, QStringLiteral("室表"), QStringLiteral("S_ID"), {c.roomId});
    const QVariant date = c.date.isValid() ? QVariant(c.date.toString("yyyy-MM-dd")) : QVariant();
    const QString today = c.today.toString("yyyy-MM-dd");
    if (!c.isNew) {
        const QVariant id = db.scalar("SELECT ID FROM WYDJ WHERE TZ_ID = ? ORDER BY ID LIMIT 1", {c.roomRecordId});
        // Both early returns come before the first write, so leaving without a commit loses
        // nothing.
        if (!id.isValid() || id.isNull()) return answer;
        db.exec("UPDATE WYDJ SET StDate = ?, BZ = ?, JE = ?, WenHao = ?, interacted = 0, updatedate = ? WHERE ID = ?",
                {date, HouseholdStandardAmount(c.standardAmount).toVariant(),
                 HouseholdStandardAmount(c.amount).toVariant(), textOrNull(c.documentNumber), today, id});
        t.commit();
        answer.outcome = CarryOutcome::Corrected;
        answer.standardId = id.toLongLong();
        return answer;
    }
    // A household whose 说明 is Null fails the <> test too and is passed over.
    const QVariant household = db.scalar("SELECT ZH_ID FROM 业主表 WHERE S_ID = ? AND 说明 <> ? ORDER BY ZH_ID LIMIT 1",
                                         {c.roomId, QStringLiteral("迁出")});
    if (!household.isValid() || household.isNull()) return answer;
    const qint64 householdId = household.toLongLong();
    bool past = false;
    const QVariant current = db.scalar("SELECT ID FROM WYDJ WHERE ZH_ID = ? AND DH = ? AND Histroy = 0 ORDER BY ID LIMIT 1",
                                       {householdId, c.itemCode});
    if (current.isValid() && !current.isNull()) {
        answer.supersededId = current.toLongLong();
        SupersedeHouseholdStandard(db, answer.supersededId);
    } else {
        // Reached only without a current row; where there is one, the successor's date is not
        // compared. The CASE puts undated rows last, because databases differ in where they sort
        // Null.
        const auto latest = db.queryOne("SELECT StDate FROM WYDJ WHERE ZH_ID = ? AND DH = ? "
                                        "ORDER BY CASE WHEN StDate IS NULL THEN 1 ELSE 0 END, StDate DESC, ID DESC LIMIT 1",
                                        {householdId, c.itemCode});
        // Compared as "yyyymmdd" texts: an empty date is before every date.
        const auto day = [](const QDate& d) { return d.isValid() ? d.toString("yyyyMMdd") : QString(); };
        // With a latest row of 2024-05-01, a carry dated 2024-02-01 is past, since "20240201" is
        // less than "20240501"; one of the same day is not. A carry without a date is past any
        // dated row.
        if (latest) past = day(c.date) < day(StandardStartOf(*latest));
    }
    HouseholdStandardRow row;
    row.householdId = householdId;
    row.startDate = c.date;
    row.itemCode = c.itemCode;
    row.standardAmount = c.standardAmount;
    row.amount = c.amount;
    row.documentNumber = c.documentNumber;
    row.roomStandardId = c.roomRecordId;
    // A zero amount leaves the item without a current row but still ends the charge, as
    // StandardInForce reads superseded rows too. After 50 from 2024-01-01 and 0 from 2024-06-01,
    // AmountInForce gives 50 for "202405" and 0 for "202406".
    row.superseded = past || c.amount.isZero();
    answer.standardId = AddHouseholdStandard(db, row);
    // AddHouseholdStandard does not write these two columns, so they are set here, within the same
    // transaction.
    db.exec("UPDATE WYDJ SET interacted = 0, updatedate = ? WHERE ID = ?", {today, answer.standardId});
    t.commit();
    // A row stored as superseded only because its amount is 0 is still reported as Added.
    answer.outcome = past ? CarryOutcome::AddedPast : CarryOutcome::Added;
    return answer;
}

} // namespace data::charges
